#pragma once
// The criterion of a list as data: the pieces a query or report window
// searches by, each bound as a parameter and matched as its window says.
// Built here, outside the windows, and turned into a `ListQuery`.

#include "lists/ListQuery.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace kestrova {

class Dialect;

// Whether the engine may look a term up by an index. A term over many rows
// is better not: the engine then walks the index of the list's order.
enum class Lookup { ByIndex, NotByIndex };

class Criteria {
public:
    explicit Criteria(const Dialect& dialect) : dialect_(dialect) {}

    // The column contains the text (case-insensitive; % _ \ taken literally).
    Criteria& contains(const QString& column, const QString& text);
    // The column holds exactly the value.
    Criteria& equals(const QString& column, const QVariant& value, Lookup lookup = Lookup::ByIndex);
    // The column holds exactly the text as it is stored: cut to the column's
    // GBK width, as a save would have cut it.
    Criteria& equalsStored(const QString& table, const QString& column, const QString& text,
                           Lookup lookup = Lookup::ByIndex);
    // The column's date lies on one of the days from `first` to `last`, both included.
    Criteria& onDays(const QString& column, const QDate& first, const QDate& last, Lookup lookup = Lookup::ByIndex);

    bool isEmpty() const { return terms_.isEmpty(); }
    // " WHERE (a) AND (b)", or nothing without a criterion.
    QString where() const;
    const Values& values() const { return values_; }
    // SELECT `columns` FROM `table` under the criterion (no order).
    ListQuery select(const QString& table, const QString& columns = QStringLiteral("*")) const;

private:
    QString term(const QString& column, Lookup lookup) const;

    const Dialect& dialect_;
    QStringList terms_;
    Values values_;
};

}  // namespace kestrova
