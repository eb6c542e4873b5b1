/*
 * Writes dates and moments as fixed-width text and reads them back. The range bounds go through
 * the same writers as the stored values, so both compare as text of one form.
 */
#include "values/StoredDate.h"

namespace kestrova {

namespace {
constexpr const char* kStoredFormat = "yyyy-MM-dd HH:mm:ss";
}

QString ShortDate(const QDate& date) { return date.toString(QString::fromLatin1(kShortDateFormat)); }

// Written digit by digit: a date at midnight needs no time zone, and a
// QDateTime in local time looks its zone up for every row a save writes.
QString StoredDate(const QDate& date)
{
    // Other years do not fit the four digits below; an invalid date comes back as an empty string.
    if (!date.isValid() || date.year() < 1 || date.year() > 9999)
        return StoredDateTime(QDateTime(date, QTime(0, 0)));
    char16_t text[19] = {u'0', u'0', u'0', u'0', u'-', u'0', u'0', u'-', u'0', u'0',
                         u' ', u'0', u'0', u':', u'0', u'0', u':', u'0', u'0'};
    // Fills from the last digit backwards, keeping leading zeros: put(5, 3, 2) writes "03" at 5
    // and 6.
    const auto put = [&](int at, int value, int digits) {
        for (int i = digits - 1; i >= 0; --i, value /= 10)
            text[at + i] = char16_t(u'0' + value % 10);
    };
    put(0, date.year(), 4);
    put(5, date.month(), 2);
    put(8, date.day(), 2);
    return QString(reinterpret_cast<const QChar*>(text), 19);
}

QString StoredDateTime(const QDateTime& moment) { return moment.toString(QString::fromLatin1(kStoredFormat)); }

QString RangeStart(const QDate& first) { return StoredDate(first); }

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
    // Only the first 19 characters count, so fractions of a second are dropped.
    QDateTime parsed = QDateTime::fromString(text.left(19), QString::fromLatin1(kStoredFormat));
    // Text holding only a day becomes midnight of that day; if this fails too, the result is
    // invalid.
    if (!parsed.isValid())
        parsed = QDateTime(QDate::fromString(text.left(10), QString::fromLatin1(kShortDateFormat)), QTime(0, 0));
    return parsed;
}

}  // namespace kestrova
