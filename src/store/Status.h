#pragma once
// Outcome of a store operation: success, or the message to show the user.
// `cause` says, where it is known from an error code, what the user can do
// about a failure (a read-only file, a full disk, a damaged file, a lock held
// by another workstation, a server out of reach).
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

// Why a database or a file could not be read or written, known from the
// error codes of the engine or the system, never from a driver's text.
enum class Cause {
    Unknown,
    ReadOnly,     // the database file or its directory cannot be written
    DiskFull,     // no room left on the disk (or the database reached its size limit)
    Damaged,      // the file is not a sound database of ours
    Busy,         // another workstation holds the lock
    Unreachable,  // the database server does not answer
    NotWritable,  // a file or directory other than the database cannot be written
};

// What the user reads about a cause, in the system's words; empty for Unknown.
QString CauseText(Cause cause);

// The system's words for a failed database operation.
inline const QString kDatabaseError = QStringLiteral("数据库出错,操作没有完成,请稍后再试!");

struct [[nodiscard]] Status {
    bool ok = true;
    QString message;
    bool retryable = false;
    bool duplicate = false;
    bool fromDatabase = false;
    Cause cause = Cause::Unknown;

    static Success success();
    static Status failure(QString text, bool retry = false) { return {false, std::move(text), retry}; }
    // A failure whose text is the database's, the system's or a tool's own
    // (logged, never shown), with what the user can do about it.
    static Status technical(QString text, Cause cause)
    {
        Status s{false, std::move(text)};
        s.fromDatabase = true;
        s.cause = cause;
        return s;
    }
    // The same failure with a cause, when none is known yet.
    Status because(Cause known) const
    {
        Status s = *this;
        if (s.cause == Cause::Unknown)
            s.cause = known;
        return s;
    }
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
