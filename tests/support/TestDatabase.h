#pragma once
// Fresh databases for tests, on SQLite always and on PostgreSQL when
// KESTROVA_TEST_PG holds a connection string ("host=… port=… user=… dbname=…").

#include "store/Database.h"
#include "support/TempDir.h"

#include <QString>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace kestrova::test {

enum class Engine { Sqlite, Postgres };

// The engines this run covers.
std::vector<Engine> Engines();
std::string EngineName(Engine engine);
// How gtest shows an engine parameter.
void PrintTo(Engine engine, std::ostream* out);

// gtest name generator for tests parameterised by engine.
struct EngineParamName {
    template <class ParamInfo>
    std::string operator()(const ParamInfo& info) const { return EngineName(info.param); }
};

PgSettings PgFromEnvironment();

// A new, empty database on one engine; dropped (server) or deleted (file)
// when the object goes.
class ScratchDatabase {
public:
    explicit ScratchDatabase(Engine engine);
    ~ScratchDatabase();

    Engine engine() const { return engine_; }
    // Opens another connection to the same database (as another workstation would).
    std::unique_ptr<Database> connect() const;
    // Arguments that let a helper process reach this database.
    QStringList workerArguments() const;

private:
    Engine engine_;
    TempDir dir_;
    QString sqlitePath_;
    PgSettings pg_;
};

// A scratch database with the schema created, and its first connection.
struct SchemaDatabase {
    explicit SchemaDatabase(Engine engine);
    ScratchDatabase scratch;
    std::unique_ptr<Database> db;
};

// The server settings of worker arguments naming a server database.
PgSettings PgFromWorkerArguments(const QStringList& arguments);

// Opens a database named by worker arguments (see workerArguments).
std::unique_ptr<Database> ConnectFromArguments(const QStringList& arguments);

}  // namespace kestrova::test
