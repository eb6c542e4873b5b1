#pragma once
// A list's statement as data: the SELECT text and its bound values. Made by
// the libraries without widgets, run by the windows' list models, so no
// window writes SQL of its own.

#include "store/Database.h"

#include <QString>

namespace kestrova {

struct ListQuery {
    QString sql;
    Values values;
};

// A list's rows and the order they are read in.
struct OrderedQuery {
    ListQuery rows;
    QString order;
    // The whole statement, for a list read at once.
    ListQuery ordered() const { return {rows.sql + QStringLiteral(" ORDER BY ") + order, rows.values}; }
};

}  // namespace kestrova
