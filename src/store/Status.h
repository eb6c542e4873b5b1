#pragma once
// Outcome of a store operation: success, or the message to show the user.
// `retryable` marks failures that another workstation caused (a duplicate
// note number, a serialisation failure); a save may run again after them.

#include <QString>
#include <optional>
#include <utility>

namespace kestrova {

struct Status {
    bool ok = true;
    QString message;
    bool retryable = false;

    static Status success() { return {}; }
    static Status failure(QString text, bool retry = false) { return {false, std::move(text), retry}; }
    explicit operator bool() const { return ok; }
};

template <typename T>
class Result {
public:
    Result(T value) : value_(std::move(value)) {}  // NOLINT(google-explicit-constructor)
    Result(Status failed) : status_(std::move(failed)) {}  // NOLINT(google-explicit-constructor)

    bool ok() const { return value_.has_value(); }
    explicit operator bool() const { return ok(); }
    const Status& status() const { return status_; }
    QString message() const { return status_.message; }
    T& value() { return *value_; }
    const T& value() const { return *value_; }
    T& operator*() { return *value_; }
    T* operator->() { return &*value_; }

private:
    std::optional<T> value_;
    Status status_;
};

}  // namespace kestrova
