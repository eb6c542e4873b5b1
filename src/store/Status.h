#pragma once
// Outcome of a store operation: success, or the message to show the user.
// `retryable` marks failures that another workstation caused (a duplicate
// note number, a serialisation failure); a save may run again after them.
// `duplicate` marks a refused unique key; `fromDatabase` a message that is
// the database's own text, which a window must not show as it is.
// Neither may be ignored: a caller handles the outcome or discards it
// explicitly, saying why.

#include <QString>
#include <QtGlobal>
#include <optional>
#include <utility>

namespace kestrova {

struct Success;

struct [[nodiscard]] Status {
    bool ok = true;
    QString message;
    bool retryable = false;
    bool duplicate = false;
    bool fromDatabase = false;

    static Success success();
    static Status failure(QString text, bool retry = false) { return {false, std::move(text), retry}; }
    explicit operator bool() const { return ok; }
};

// A success known as such where it is written, so that building a failed
// Result from it is caught by the compiler.
struct [[nodiscard]] Success : Status {};

inline Success Status::success() { return {}; }

// A value, or the failure that kept it from being made.
template <typename T>
class [[nodiscard]] Result {
public:
    Result(T value) : value_(std::move(value)) {}  // NOLINT(google-explicit-constructor)
    // Only a failure makes a Result without a value.
    Result(Status failed) : status_(std::move(failed))  // NOLINT(google-explicit-constructor)
    {
        Q_ASSERT_X(!status_.ok, "Result", "built from a success without a value");
        status_.ok = false;
        if (status_.message.isEmpty())
            status_.message = QStringLiteral("操作失败");
    }
    Result(Success) = delete;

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
