#pragma once
// The columns the schema declares as dates, by name: SQLite hands them back
// as text, which the lists and exports show as dates all the same.

#include <QSet>
#include <QString>

namespace kestrova {

const QSet<QString>& DateColumnNames();

}  // namespace kestrova
