#pragma once
// Note numbers: 2-letter prefix, date of making as yymmdd, 3-digit daily
// sequence. The sequence follows the greatest stored number of the prefix
// that carries today's date; without one it starts at 001.

#include "values/Clock.h"
#include "values/Status.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <vector>

namespace kestrova {

class Database;

struct NotePrefix {
    QString prefix;
    QString table;
    QString column;
};

// Every prefix in use, each with its one header table and number column.
const std::vector<NotePrefix>& NotePrefixes();
const NotePrefix* FindNotePrefix(const QString& prefix);

inline constexpr int kLastDailySequence = 999;

// The number that follows `greatest` (the greatest stored number, null when
// the table is empty) on `today`. Fails when the day's 999 numbers are used
// up or the stored sequence is not a number.
Result<QString> NextNoteNumber(const QString& prefix, const QVariant& greatest, const QDate& today);

// Reads the greatest number of the table made today and makes the next one.
// The table and column must be those of the prefix.
Result<QString> MakeNoteNumber(Database& db, const QString& prefix, const QString& table, const QString& column,
                               const QDate& today);
Result<QString> MakeNoteNumber(Database& db, const QString& prefix, const QDate& today);

// The run-wide note-number maker of the main window: each call of
// MakeNoteNumber leaves its result in NewNoteNumber (empty after a refusal).
class NoteNumberMaker {
public:
    NoteNumberMaker(Database& db, const Clock& clock) : db_(db), clock_(clock) {}

    Status MakeNoteNumber(const QString& prefix, const QString& table, const QString& column);
    const QString& NewNoteNumber() const { return newNoteNumber_; }

private:
    Database& db_;
    const Clock& clock_;
    QString newNoteNumber_;
};

// A numbered save: begins the write transaction, locks the prefix and the
// given keys, makes the number, runs `write` with it and commits. When
// another workstation got in the way (the number was taken, a serialisation
// failure) the whole save runs again, unless it would make the very number
// that was just refused. Returns the stored number, or the message of the
// failure with the database left as it was.
using NumberedWrite = std::function<Status(const QString& number)>;
// `tried`, when given, receives the number the last attempt was made under
// (empty when no number was made), for the window to show after a failure.
Result<QString> SaveNumbered(Database& db, const QString& prefix, const Clock& clock, const QStringList& lockKeys,
                             const NumberedWrite& write, QString* tried = nullptr);

}  // namespace kestrova
