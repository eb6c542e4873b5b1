#pragma once
// Spreadsheet files: a sheet of text cells written as .xlsx (libxlsxwriter)
// and the first sheet of an .xlsx read back as text (minizip + XML).

#include "store/Progress.h"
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

// The refusal of an old binary workbook (.xls).
inline const QString kOldWorkbook = QStringLiteral(
    "不能读取Excel 97-2003格式(.xls)的文件, 请在电子表格程序中将它另存为Excel工作簿(.xlsx)格式后再导入!");

// The cells of the first worksheet (whatever its name) as text, row by
// row; missing cells are "". A file that is no .xlsx, is damaged, or
// unpacks into more than a sheet may hold is refused with a message.
// `progress` hears of the bytes of the sheet read; it may stop the reading.
Result<SheetRows> ReadXlsx(const QString& path, const Progress& progress = {});

}  // namespace kestrova
