#pragma once
// "Today" and "now" come from the program's clock, never the database's.
// Tests inject a fixed clock.

#include <QDate>
#include <QDateTime>

namespace kestrova {

class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const;
    QDate today() const { return now().date(); }

    static const Clock& system();
};

class FixedClock : public Clock {
public:
    explicit FixedClock(QDateTime at) : at_(std::move(at)) {}
    QDateTime now() const override { return at_; }
    void set(QDateTime at) { at_ = std::move(at); }

private:
    QDateTime at_;
};

}  // namespace kestrova
