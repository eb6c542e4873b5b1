#pragma once
// Spreadsheet files: a sheet of text cells written as .xlsx (libxlsxwriter)
// and the first sheet of an .xlsx read back as text (minizip + XML).

#include "store/Status.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace kestrova {

using SheetRows = QList<QStringList>;

// Rows a worksheet holds under its title row.
inline constexpr qint64 kMostSheetRows = 1048575;

// Writes the rows into the first worksheet, every cell as text.
Status WriteXlsx(const QString& path, const SheetRows& rows);

// The cells of the first worksheet as text, row by row; missing cells are "".
Result<SheetRows> ReadXlsx(const QString& path);

}  // namespace kestrova
