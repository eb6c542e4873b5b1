#pragma once
// "导出" of the list windows: the visible columns of a grid, titles in a bold
// row 1 and every row's values below, written to an .xlsx file where the
// user chooses, which the desktop's spreadsheet program then opens. Number columns are written as numbers in the grid's
// pattern, dates as dates, the rest as the text the grid shows (codes and
// note numbers stay text); each column as wide as in the grid. A grid whose
// rows are read in batches has the rest read first, so every row of its
// list is written.

#include "sheet/Xlsx.h"
#include "values/Progress.h"
#include "values/Status.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QDate;
class QTableView;
class QWidget;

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

// Asks where to save a workbook (the save dialog opens in the folder last
// used for exports, or the documents folder, proposing `fileName`), has
// `write` write it there (through a temporary file), remembers the folder,
// then has the desktop's spreadsheet program open it or, without one, says
// "已导出到: <path>". `errorText` is shown, with the cause, only when no
// file could be written. Returns the file written; empty when the dialog
// was cancelled or nothing was written.
QString SaveSpreadsheet(AppContext& context, QWidget* parent, const QString& fileName,
                        const std::function<Status(const QString& path)>& write,
                        const QString& errorText = kNoSpreadsheetMessage);

// The window's title and the date, as a file name: "出入库流水帐-2026-12-14.xlsx".
QString ExportFileName(const QString& title, const QDate& today);

// Exports the grid through SaveSpreadsheet under the window's title and
// today's date, with a progress dialog (取消 gives up the export) while many
// rows are read and walked. Returns the file written (empty when nothing was).
QString ExportGridToSpreadsheet(QTableView& grid, AppContext& context, const QString& errorText = kNoSpreadsheetMessage);

inline const QString kExportedTo = QStringLiteral("已导出到: ");

}  // namespace kestrova
