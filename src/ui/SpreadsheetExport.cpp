/*
 * Turns a table view into a sheet and saves it as a workbook that the desktop is then asked to
 * open. ExportGridToSpreadsheet builds the file name and passes SaveSpreadsheet a callback; once a
 * path is chosen, the callback runs GridSheet and hands the result to WriteXlsx. GridSheet first
 * has the model read its remaining rows, then gathers columns and values, and last settles each
 * column's kind. A stop asked for through the progress reports travels back as an empty optional,
 * then as a stopped Status, and ends without an error message.
 */
#include "ui/SpreadsheetExport.h"

#include "sheet/Xlsx.h"
#include "ui/AppContext.h"
#include "ui/FileChoice.h"
#include "ui/MessageService.h"
#include "ui/ProgressDialog.h"
#include "ui/WindowOpener.h"
#include "ui/widgets/FooterGrid.h"
#include "ui/widgets/GridDelegate.h"
#include "ui/widgets/GridView.h"

#include <QDateTime>
#include <QDir>
#include <QHeaderView>
#include <QRegularExpression>
#include <QTableView>

using namespace Qt::StringLiterals;

namespace kestrova {

namespace {
// Rows walked between two reports of progress.
constexpr int kRowsPerReport = 256;
}  // namespace

namespace {

bool isDate(const QVariant& value)
{
    return value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime;
}

// Blank cells are left out when a column's kind is judged, so gaps do not turn a number column
// into text.
bool isBlank(const QVariant& value)
{
    return value.isNull() || (value.typeId() == QMetaType::QString && value.toString().isEmpty());
}

}  // namespace

std::optional<Sheet> GridSheet(const QTableView& grid, const Progress& progress)
{
    Sheet sheet;
    QAbstractItemModel* model = grid.model();
    // Without a model the result is an empty sheet; std::nullopt is kept for an export that was
    // given up.
    if (!model)
        return sheet;
    // Rows read in batches: the rest first (how many is not known before).
    while (model->canFetchMore({})) {
        const int before = model->rowCount();
        model->fetchMore({});
        if (!Report(progress, model->rowCount(), 0))
            return std::nullopt;
        // A model that still claims to have more rows but adds none would keep this loop running
        // forever, so an unchanged count ends it.
        if (model->rowCount() == before)
            break;
    }
    // A list of ours that knew its length has rows not read yet: they come
    // in one statement, not one per batch.
    bool read = false;
    if (CallListMethod(model, "readAll", read) && !read)
        return std::nullopt;
    // The shared grid knows its titles and how each cell is shown.
    const auto* header = qobject_cast<const GridHeader*>(grid.horizontalHeader());
    // These casts give null for a plain QTableView. Titles then come from headerData, text from
    // the display role, and kinds from the values alone.
    const auto* owner = qobject_cast<const FooterGrid*>(grid.parentWidget());
    const auto* delegate = qobject_cast<const GridDelegate*>(grid.itemDelegate());
    QList<int> columns;
    // Visible columns in the order the grid shows them.
    for (int visual = 0; visual < model->columnCount(); ++visual) {
        // Columns can be moved by dragging, so the position on screen is mapped to the model's
        // column: if column 3 was moved to the front, visual 0 gives logical 3.
        const int logical = grid.horizontalHeader()->logicalIndex(visual);
        if (grid.isColumnHidden(logical))
            continue;
        columns << logical;
        QString title = header ? header->title(logical) : QString();
        if (title.isEmpty())
            title = model->headerData(logical, Qt::Horizontal).toString();
        SheetColumn column;
        column.title = title.replace(u'\n', u' ');
        column.width = grid.columnWidth(logical);
        if (delegate) {
            column.pattern = delegate->format(logical);
            // A kind set here from the delegate stays, because the check of the values further
            // down changes Text columns only.
            if (!column.pattern.isEmpty() || delegate->isNumeric(logical))
                column.kind = SheetColumn::Kind::Number;
        }
        sheet.columns << column;
    }
    // The values as the grid has them, in one walk over the rows (a long
    // list is read again as it is walked); text as the grid shows it.
    const int rows = model->rowCount();
    const qsizetype count = columns.size();
    const auto shownText = [&](int row, qsizetype c) {
        const QModelIndex index = model->index(row, columns.at(c));
        return owner ? owner->cellText(index) : index.data(Qt::DisplayRole).toString();
    };
    // Both lists start true and are cleared by the first value that does not fit. A column of
    // blanks would leave both true, which is why any records whether a value was seen at all.
    QList<bool> numbers(count, true), dates(count, true), any(count, false);
    sheet.rows.reserve(rows);
    for (int row = 0; row < rows; ++row) {
        // Reports go out at rows 0, 256, 512 and so on, which is also how often a request to stop
        // is noticed.
        if (row % kRowsPerReport == 0 && !Report(progress, row, rows))
            return std::nullopt;
        QVariantList values;
        values.reserve(count);
        for (qsizetype c = 0; c < count; ++c) {
            QVariant value = model->index(row, columns.at(c)).data(Qt::DisplayRole);
            if (!isBlank(value)) {
                const bool number = GridDelegate::isNumber(value);
                any[c] = true;
                numbers[c] = numbers[c] && number;
                dates[c] = dates[c] && isDate(value);
                // Numbers and dates stay raw for now, since a later row may still decide the
                // column's kind; other values can only become text, so their shown text is taken
                // at once.
                if (!number && !isDate(value))
                    value = shownText(row, c);
            }
            values << value;
        }
        sheet.rows << values;
    }
    for (qsizetype c = 0; c < count; ++c) {
        SheetColumn& column = sheet.columns[c];
        // Values 1, blank, 3 make a Number column. Values 1 and "A2" leave it Text, and the loop
        // below then replaces the 1 with its shown text.
        if (column.kind == SheetColumn::Kind::Text && any[c] && numbers[c])
            column.kind = SheetColumn::Kind::Number;
        else if (column.kind == SheetColumn::Kind::Text && any[c] && dates[c])
            column.kind = SheetColumn::Kind::Date;
        // What is not written as a number or date is the text the grid shows.
        const bool asNumbers = column.kind == SheetColumn::Kind::Number;
        const bool asDates = column.kind == SheetColumn::Kind::Date;
        // Columns whose values all fit their kind need no second pass, which spares reading a long
        // list again.
        if ((asNumbers && numbers[c]) || (asDates && dates[c]) || !any[c])
            continue;
        for (int row = 0; row < rows; ++row) {
            QVariant& value = sheet.rows[row][c];
            // In a Number column this turns stray dates into text; in a Text column it converts
            // numbers and dates alike.
            if ((GridDelegate::isNumber(value) && !asNumbers) || (isDate(value) && !asDates))
                value = shownText(row, c);
        }
    }
    return sheet;
}

QString SaveSpreadsheet(AppContext& context, QWidget* parent, const QString& fileName,
                        const std::function<Status(const QString& path)>& write, const QString& errorText)
{
    const QString path = ChooseSaveFile(context, parent, u"Excel工作簿 (*.xlsx)"_s, ExportFolder(), fileName,
                                        u"xlsx"_s);
    if (path.isEmpty())
        return {};  // cancelled: nothing written
    if (Status written = write(path); !written) {
        // A stop was the user's own wish, so it ends quietly, whereas other failures are shown
        // with their cause.
        if (!written.wasStopped())
            context.messages().error(errorText + u'\n' + MessageService::shownText(written));
        return {};
    }
    // The folder is remembered only after the write succeeded, so a cancelled or failed export
    // leaves the earlier choice in place.
    RememberExportFolder(path);
    // openDocument is tried only when a program is registered; if either step fails, the message
    // tells the user where the file is.
    if (!context.opener().hasProgramFor(path) || !context.opener().openDocument(path))
        context.messages().information(kExportedTo + QDir::toNativeSeparators(path));
    return path;
}

QString ExportFileName(const QString& title, const QDate& today)
{
    QString name = title.trimmed();
    // Characters a file name of a desktop cannot hold.
    static const QRegularExpression unfit(u"[\\\\/:*?\"<>|\\x00-\\x1f]"_s);
    // A title " A/B: C " on 2026-12-14 is trimmed, has its slash and colon replaced, and gives
    // "A-B- C-2026-12-14.xlsx". A title of spaces alone falls back to the fixed name below.
    name.replace(unfit, u"-"_s);
    if (name.isEmpty())
        name = u"导出"_s;
    return name + u'-' + today.toString(Qt::ISODate) + u".xlsx"_s;
}

QString ExportGridToSpreadsheet(QTableView& grid, AppContext& context, const QString& errorText)
{
    QWidget* window = grid.window();
    // The callback captures by reference, which holds because SaveSpreadsheet calls it before
    // returning. The grid is read inside it, so cancelling the save dialog costs no walk over the
    // rows.
    const QString written = SaveSpreadsheet(
        context, window, ExportFileName(window->windowTitle(), context.clock().today()),
        [&](const QString& path) -> Status {
            const auto sheet = GridSheet(grid, ProgressDialogFor(window, u"正在导出数据，请稍候…"_s, true));
            if (!sheet)
                return Status::stopped();
            return WriteXlsx(path, *sheet);
        },
        errorText);
    // After a successful export the last row becomes current in the same column; with no current
    // cell the column is -1, which qMax raises to 0.
    if (!written.isEmpty())
        if (const QAbstractItemModel* model = grid.model(); model && model->rowCount() > 0)
            grid.setCurrentIndex(model->index(model->rowCount() - 1, qMax(0, grid.currentIndex().column())));
    return written;
}

}  // namespace kestrova
