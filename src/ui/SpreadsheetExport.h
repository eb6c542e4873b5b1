#pragma once
// "导出" of the list windows: the visible columns of a grid, titles in row 1
// and every row's values as text below, written to an .xlsx file that the
// desktop then opens.

#include "store/Status.h"

#include <QString>

class QTableView;

namespace kestrova {

class AppContext;

inline const QString kNoSpreadsheetMessage = QStringLiteral("错误，请确认已经安装EXCEL");

// The grid as it would be written: titles, then one row per data row.
QList<QStringList> GridSheet(const QTableView& grid);

// Writes the grid to a new file and has the desktop open it. When that
// fails, `errorText` is shown in the standard error box. Returns the file
// written (empty when nothing was).
QString ExportGridToSpreadsheet(QTableView& grid, AppContext& context, const QString& errorText = kNoSpreadsheetMessage);

}  // namespace kestrova
