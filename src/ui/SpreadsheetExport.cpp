#include "ui/SpreadsheetExport.h"

#include "ui/AppContext.h"
#include "ui/MessageService.h"
#include "ui/WindowOpener.h"
#include "ui/Xlsx.h"

#include <QDateTime>
#include <QDir>
#include <QHeaderView>
#include <QStandardPaths>
#include <QTableView>

using namespace Qt::StringLiterals;

namespace kestrova {

QList<QStringList> GridSheet(const QTableView& grid)
{
    QList<QStringList> sheet;
    const QAbstractItemModel* model = grid.model();
    if (!model)
        return sheet;
    QList<int> columns;
    QStringList titles;
    // Visible columns in the order the grid shows them.
    for (int visual = 0; visual < model->columnCount(); ++visual) {
        const int logical = grid.horizontalHeader()->logicalIndex(visual);
        if (grid.isColumnHidden(logical))
            continue;
        columns << logical;
        titles << model->headerData(logical, Qt::Horizontal).toString().replace(u'\n', u' ');
    }
    sheet << titles;
    for (int row = 0; row < model->rowCount(); ++row) {
        QStringList values;
        for (int column : columns)
            values << model->index(row, column).data(Qt::DisplayRole).toString();
        sheet << values;
    }
    return sheet;
}

QString ExportGridToSpreadsheet(QTableView& grid, AppContext& context, const QString& errorText)
{
    const QString directory = QStandardPaths::writableLocation(QStandardPaths::TempLocation) + u"/Kestrova"_s;
    QDir().mkpath(directory);
    const QString path = directory + u"/"_s + grid.window()->windowTitle() +
                         QDateTime::currentDateTime().toString(u"-yyyyMMdd-HHmmss-zzz"_s) + u".xlsx"_s;
    if (Status s = WriteXlsx(path, GridSheet(grid)); !s) {
        context.messages().error(errorText);
        return {};
    }
    if (grid.model() && grid.model()->rowCount() > 0)
        grid.setCurrentIndex(grid.model()->index(grid.model()->rowCount() - 1, grid.currentIndex().column() < 0 ? 0 : grid.currentIndex().column()));
    if (!context.opener().openDocument(path))
        context.messages().error(errorText);
    return path;
}

}  // namespace kestrova
