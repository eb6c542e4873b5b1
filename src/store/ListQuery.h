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

}  // namespace kestrova
