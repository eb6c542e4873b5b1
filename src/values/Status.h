#pragma once
// Outcome of an operation: success, or what kind of failure it was and the
// message that goes with it. Callers act on the kind (and, for the refusals
// they handle, on the refusal's id), never on the message's text.
// `cause` says, where it is known from an error code, what the user can do
// about a failure (a read-only file, a full disk, a damaged file, a lock held
// by another workstation, a server out of reach).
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

// The message of work stopped at the user's asking.
inline const QString kStoppedMessage = QStringLiteral("已取消");

// What happened, for a failure.
enum class Failure {
    None,       // it succeeded
    Refused,    // a rule of the system refused it; the message is the system's words
    Stopped,    // the user stopped it
    Duplicate,  // the database refused a key already stored (perhaps by another workstation)
    Conflict,   // another workstation's work got in the way; the work may run again
    Database,   // the database's, the system's or a tool's own failure (its text is logged,
                // never shown); `cause` says what the user can do
};

// The refusals a caller acts on besides showing them.
enum class Refusal {
    None,
    OverStock,        // a line takes out more than the stock holds
    DuplicatePhrase,  // the summary phrase is stored already
    AlreadyOpened,    // the opening balance was taken already
};

struct [[nodiscard]] Status {
    bool ok = true;
    // The system's words, fit to be shown: never a database's or a tool's text.
    QString message;
    Failure kind = Failure::None;
    Cause cause = Cause::Unknown;
    Refusal refusal = Refusal::None;
    // A database's, the system's or a tool's own text for the log; never shown.
    QString detail;

    static Success success();
    // A refusal in the system's words.
    static Status failure(QString text) { return {false, std::move(text), Failure::Refused}; }
    // A refusal the caller may act on, known by its id.
    static Status refused(Refusal id, QString text)
    {
        Status s = failure(std::move(text));
        s.refusal = id;
        return s;
    }
    // Work the user stopped.
    static Status stopped() { return {false, kStoppedMessage, Failure::Stopped}; }
    // A failure whose text is the database's, the system's or a tool's own
    // (logged, never shown), with what the user can do about it.
    static Status technical(QString text, Cause cause, Failure kind = Failure::Database)
    {
        Status s{false, kDatabaseError, kind, cause};
        s.detail = std::move(text);
        return s;
    }
    // The same failure told in other words of the system: its kind, cause
    // and own text are kept.
    Status told(QString words) const
    {
        Status s = *this;
        s.message = std::move(words);
        return s;
    }
    // What the log keeps of it: the words and the own text.
    QString logged() const { return detail.isEmpty() ? message : message + QStringLiteral(" (") + detail + u')'; }
    // The same failure with a cause, when none is known yet.
    Status because(Cause known) const
    {
        Status s = *this;
        if (s.cause == Cause::Unknown)
            s.cause = known;
        return s;
    }
    // Another workstation's work got in the way: running it again may succeed.
    bool retryable() const { return kind == Failure::Duplicate || kind == Failure::Conflict; }
    bool duplicate() const { return kind == Failure::Duplicate; }
    // The database, the system or a tool failed (its own text is in `detail`).
    bool fromDatabase() const
    {
        return kind == Failure::Duplicate || kind == Failure::Conflict || kind == Failure::Database;
    }
    bool wasStopped() const { return kind == Failure::Stopped; }
    bool is(Refusal id) const { return !ok && refusal == id; }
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
        if (status_.kind == Failure::None)
            status_.kind = Failure::Refused;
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
