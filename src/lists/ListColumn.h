#pragma once
// A column of a list as its window shows it: the result column, its title,
// width and number pattern. The tables of columns live beside the
// statements they show, so the windows and the command line's exports
// take the same ones.

#include <QString>
#include <QStringList>
#include <span>

namespace kestrova {

struct ListColumn {
    const char* column;
    const char* title;
    int width;
    const char* format;
};

// The result columns of a table of grid columns, in grid order.
inline QStringList ListColumnNames(std::span<const ListColumn> columns)
{
    QStringList names;
    for (const ListColumn& c : columns)
        names << QString::fromUtf8(c.column);
    return names;
}

}  // namespace kestrova
