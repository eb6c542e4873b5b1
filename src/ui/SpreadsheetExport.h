#pragma once
// "导出" of the list windows: the visible columns of a grid, titles in a bold
// row 1 and every row's values below, written to an .xlsx file that the
// desktop then opens. Number columns are written as numbers in the grid's
// pattern, dates as dates, the rest as the text the grid shows (codes and
// note numbers stay text); each column as wide as in the grid. A grid whose
// rows are read in batches has the rest read first, so every row of its
// list is written.

#include "sheet/Xlsx.h"
#include "store/Progress.h"
#include "store/Status.h"

#include <QString>
#include <QStringList>
#include <optional>

class QTableView;

namespace kestrova {

class AppContext;

inline const QString kNoSpreadsheetMessage = QStringLiteral("错误，请确认已经安装EXCEL");

// The grid as it is written: its visible columns in the order shown, one
// row per data row, the rows not read yet included. A column is Number
// when the grid shows it in a number pattern or numeric, or every value in
// it is a number; Date when every value is a date; else Text, each cell
// the text the grid shows. Progress is told as rows are read and walked;
// asking to stop gives nothing.
std::optional<Sheet> GridSheet(const QTableView& grid, const Progress& progress = {});

// Writes the grid to a new file and has the desktop open it, with a
// progress dialog (取消 gives up the export) while many rows are read and
// walked. When writing or opening fails, `errorText` is shown in the
// standard error box. Returns the file written (empty when nothing was).
QString ExportGridToSpreadsheet(QTableView& grid, AppContext& context, const QString& errorText = kNoSpreadsheetMessage);

}  // namespace kestrova
