#pragma once
// "导出" of the list windows: the visible columns of a grid, titles in row 1
// and every row's values as text below, written to an .xlsx file that the
// desktop then opens. A grid whose rows are read in batches has the rest
// read first, so every row of its list is written.

#include "store/Progress.h"
#include "store/Status.h"

#include <QString>
#include <QStringList>
#include <optional>

class QTableView;

namespace kestrova {

class AppContext;

inline const QString kNoSpreadsheetMessage = QStringLiteral("错误，请确认已经安装EXCEL");

// The grid as it would be written: titles, then one row per data row, the
// rows not read yet included. Progress is told as rows are read and
// walked; asking to stop gives nothing.
std::optional<QList<QStringList>> GridSheet(const QTableView& grid, const Progress& progress = {});

// Writes the grid to a new file and has the desktop open it, with a
// progress dialog (取消 gives up the export) while many rows are read and
// walked. When writing or opening fails, `errorText` is shown in the
// standard error box. Returns the file written (empty when nothing was).
QString ExportGridToSpreadsheet(QTableView& grid, AppContext& context, const QString& errorText = kNoSpreadsheetMessage);

}  // namespace kestrova
