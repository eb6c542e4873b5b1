#pragma once
// The one place that turns dates into their stored form and back. Every
// write and every bound criterion goes through it, on both engines: text
// "yyyy-MM-dd HH:mm:ss", which compares correctly as text (SQLite) and is
// taken as a timestamp literal (PostgreSQL). Date-only values carry 00:00.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

namespace kestrova {

// The "system short date format" of the program: display, SQL values, file names.
inline constexpr const char* kShortDateFormat = "yyyy-MM-dd";

QString ShortDate(const QDate& date);

QString StoredDate(const QDate& date);           // date at 00:00:00
QString StoredDateTime(const QDateTime& moment); // to the second

// Bounds for an inclusive range of days: the first day at 00:00:00, the
// last at 23:59:59, so a row stamped any time on the last day is found.
QString RangeStart(const QDate& first);
QString RangeEnd(const QDate& last);

// Reads a stored value back; a null or unreadable value gives an invalid QDateTime.
QDateTime FromStored(const QVariant& value);

}  // namespace kestrova
