/*
 * Turns dates into the one text pattern used for storage and back again. Its fields run from year
 * to second at fixed width, so stored texts sort in time order.
 */
#include "store/StoredDate.h"

namespace kestrova {

namespace {
constexpr const char* kStoredFormat = "yyyy-MM-dd HH:mm:ss";
}

QString ShortDate(const QDate& date) { return date.toString(QString::fromLatin1(kShortDateFormat)); }

QString StoredDate(const QDate& date) { return StoredDateTime(QDateTime(date, QTime(0, 0))); }

QString StoredDateTime(const QDateTime& moment) { return moment.toString(QString::fromLatin1(kStoredFormat)); }

QString RangeStart(const QDate& first) { return StoredDate(first); }

// The last second of the day, so an inclusive comparison covers all of it.
QString RangeEnd(const QDate& last) { return StoredDateTime(QDateTime(last, QTime(23, 59, 59))); }

QDateTime FromStored(const QVariant& value)
{
    if (value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::QDateTime:
        return value.toDateTime();
    case QMetaType::QDate:
        return QDateTime(value.toDate(), QTime(0, 0));
    default:
        break;
    }
    const QString text = value.toString().trimmed();
    // The pattern is 19 characters long, so a longer tail is cut: "2024-03-05 08:15:00.250" reads
    // as 08:15:00. Text fitting neither pattern yields an invalid QDateTime.
    QDateTime parsed = QDateTime::fromString(text.left(19), QString::fromLatin1(kStoredFormat));
    if (!parsed.isValid())
        parsed = QDateTime(QDate::fromString(text.left(10), QString::fromLatin1(kShortDateFormat)), QTime(0, 0));
    return parsed;
}

}  // namespace kestrova
