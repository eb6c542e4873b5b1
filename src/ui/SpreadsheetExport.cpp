#include "ui/SpreadsheetExport.h"

#include "sheet/Xlsx.h"
#include "ui/AppContext.h"
#include "ui/MessageService.h"
#include "ui/ProgressDialog.h"
#include "ui/WindowOpener.h"
#include "ui/widgets/FooterGrid.h"
#include "ui/widgets/GridView.h"

#include <QDateTime>
#include <QDir>
#include <QHeaderView>
#include <QStandardPaths>
#include <QTableView>

using namespace Qt::StringLiterals;

namespace kestrova {

namespace {
// Rows walked between two reports of progress.
constexpr int kRowsPerReport = 256;
}  // namespace

std::optional<QList<QStringList>> GridSheet(const QTableView& grid, const Progress& progress)
{
    QList<QStringList> sheet;
    QAbstractItemModel* model = grid.model();
    if (!model)
        return sheet;
    // Rows read in batches: the rest first (how many is not known before).
    while (model->canFetchMore({})) {
        const int before = model->rowCount();
        model->fetchMore({});
        if (!Report(progress, model->rowCount(), 0))
            return std::nullopt;
        if (model->rowCount() == before)
            break;
    }
    // The shared grid knows its titles and how each cell is shown.
    const auto* header = qobject_cast<const GridHeader*>(grid.horizontalHeader());
    const auto* owner = qobject_cast<const FooterGrid*>(grid.parentWidget());
    QList<int> columns;
    QStringList titles;
    // Visible columns in the order the grid shows them.
    for (int visual = 0; visual < model->columnCount(); ++visual) {
        const int logical = grid.horizontalHeader()->logicalIndex(visual);
        if (grid.isColumnHidden(logical))
            continue;
        columns << logical;
        QString title = header ? header->title(logical) : QString();
        if (title.isEmpty())
            title = model->headerData(logical, Qt::Horizontal).toString();
        titles << title.replace(u'\n', u' ');
    }
    sheet << titles;
    const int rows = model->rowCount();
    for (int row = 0; row < rows; ++row) {
        if (row % kRowsPerReport == 0 && !Report(progress, row, rows))
            return std::nullopt;
        QStringList values;
        for (int column : columns) {
            const QModelIndex index = model->index(row, column);
            values << (owner ? owner->cellText(index) : index.data(Qt::DisplayRole).toString());
        }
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
    const auto sheet = GridSheet(grid, ProgressDialogFor(grid.window(), u"正在导出数据，请稍候…"_s, true));
    if (!sheet)
        return {};
    if (Status s = WriteXlsx(path, *sheet); !s) {
        context.messages().error(errorText);
        return {};
    }
    if (const QAbstractItemModel* model = grid.model(); model && model->rowCount() > 0)
        grid.setCurrentIndex(model->index(model->rowCount() - 1, qMax(0, grid.currentIndex().column())));
    if (!context.opener().openDocument(path))
        context.messages().error(errorText);
    return path;
}

}  // namespace kestrova
