#pragma once
// Tests that run once per engine of this run, each on a fresh database
// with the whole schema.

#include "support/TestDatabase.h"

#include <gtest/gtest.h>
#include <memory>

namespace kestrova::test {

class EngineTest : public ::testing::TestWithParam<Engine> {
protected:
    void SetUp() override { fixture_ = std::make_unique<SchemaDatabase>(GetParam()); }
    void TearDown() override { fixture_.reset(); }

    Database& db() { return *fixture_->db; }
    ScratchDatabase& scratch() { return fixture_->scratch; }

private:
    std::unique_ptr<SchemaDatabase> fixture_;
};

}  // namespace kestrova::test

#define KESTROVA_ON_EVERY_ENGINE(Suite)                                                         \
    INSTANTIATE_TEST_SUITE_P(Engines, Suite, ::testing::ValuesIn(::kestrova::test::Engines()), \
                             ::kestrova::test::EngineParamName())
