#pragma once
// Spreadsheet files: a sheet written as .xlsx (libxlsxwriter), either every
// cell as text or typed (numbers, dates and text under a bold title row),
// and the first sheet of an .xlsx read back as text (minizip + XML).

#include "values/Progress.h"
#include "values/Status.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace kestrova {

using SheetRows = QList<QStringList>;

// Both writers make the workbook in a temporary file beside `path` and put
// it in place only when it was written whole (OutputFile); a failure says
// so with its cause and leaves an older file as it was.

// Rows a worksheet holds under its title row.
inline constexpr qint64 kMostSheetRows = 1048575;

// Writes the rows into the first worksheet, every cell as text.
Status WriteXlsx(const QString& path, const SheetRows& rows);

// A column of a typed sheet: how its cells are written.
struct SheetColumn {
    enum class Kind {
        Text,    // every cell as its text
        Number,  // numbers, shown as `pattern` shows them
        Date,    // dates; a date-time that is not midnight with its time
    };
    QString title;
    Kind kind = Kind::Text;
    // A display pattern of the grids ("#,##0.00", "##0.000"; see
    // NumberFormat.h). A number is written rounded as the pattern rounds
    // it, under the spreadsheet format that shows it alike; empty: every
    // significant digit, the spreadsheet's general format.
    QString pattern;
    int width = 0;  // in pixels, as a grid shows it; 0: the spreadsheet's own
};

// Titles over typed rows. A row holds a value per column: a number in a
// Number column, a QDate or QDateTime in a Date column; any other value
// (text in a number column) is written as its text. A null value or empty
// text is a blank cell.
struct Sheet {
    QList<SheetColumn> columns;
    QList<QVariantList> rows;
};

// Writes the sheet into the first worksheet: the titles bold in row 1,
// which stays in view while the rows scroll, each column at its width.
Status WriteXlsx(const QString& path, const Sheet& sheet);

// The spreadsheet number format that shows a value rounded to a display
// pattern as the pattern shows it ("#,##0.00" → "#,##0.00"); "General"
// where none does (optional decimals: a spreadsheet would keep the point of
// a whole number).
QString SpreadsheetNumberFormat(const QString& pattern);

// The refusal of an old binary workbook (.xls).
inline const QString kOldWorkbook = QStringLiteral(
    "不能读取Excel 97-2003格式(.xls)的文件, 请在电子表格程序中将它另存为Excel工作簿(.xlsx)格式后再导入!");

// The cells of the first worksheet (whatever its name) as text, row by
// row; missing cells are "". Numbers are their stored value in the fewest
// digits that give it back, without exponent ("1234.5", "0.00001"; never
// grouped or rounded by their format); a number under a date format is its
// date, "yyyy-MM-dd", with " HH:mm:ss" when it has a time of day.
// A file that is no .xlsx, is damaged, or unpacks into more than a sheet
// may hold is refused with a message.
// `progress` hears of the bytes of the sheet read; it may stop the reading.
Result<SheetRows> ReadXlsx(const QString& path, const Progress& progress = {});

}  // namespace kestrova
