/*
 * Imports a spreadsheet of items into one category and its warehouse, in two stages. The user
 * picks a category, then a sheet is read, checked and kept in rows_ for review in the grid; saving
 * passes those rows to SaveImport together with target_. While rows await saving, the import
 * button and the two fields are disabled, which keeps the target fixed. A successful save clears
 * rows, grid and target and opens the window for the next import. A separate button writes a
 * template workbook.
 */
#include "app/ItemImportWindow.h"

#include "master/MasterData.h"
#include "query/StockItemQueryForm.h"
#include "sheet/Xlsx.h"
#include "values/NumberFormat.h"
#include "ui/AppContext.h"
#include "ui/FileChoice.h"
#include "ui/ListParts.h"
#include "ui/MessageService.h"
#include "ui/ProgressDialog.h"
#include "ui/SpreadsheetExport.h"
#include "ui/WindowOpener.h"
#include "ui/widgets/FooterGrid.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QStandardPaths>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kestrova {

namespace {

const QString kHint = u"请双击选择物品类别和所在仓库.然后导入该物品类别的仓库数据!"_s;
// The problems of a sheet shown at most, the rest counted.
constexpr int kProblemsShown = 20;

}  // namespace

TInitFactoryInfoForm::TInitFactoryInfoForm(AppContext& context, QWidget* parent)
    : ModalForm(context, u"TInitFactoryInfoForm"_s, u"仓库数据导入"_s, QSize(710, 420), Frame::HeadingAndStatus, parent)
{
    setHeading(u"仓库数据导入"_s);
    setHint(kHint);
    auto* layout = new QVBoxLayout(body());
    auto* row = new QHBoxLayout;
    // Both fields are read-only and filled only through the picker; a double click on either one
    // opens the same chooser.
    const auto field = [&](const QString& name, const QString& caption) {
        row->addWidget(new QLabel(caption, body()));
        auto* e = new TextEdit(body());
        e->setObjectName(name);
        e->setReadOnly(true);
        e->setToolTip(kHint);
        row->addWidget(e, 1);
        connect(e, &TextEdit::doubleClicked, this, &TInitFactoryInfoForm::chooseCategory);
        return e;
    };
    Edit2 = field(u"Edit2"_s, u"物品类别"_s);
    Edit4 = field(u"Edit4"_s, u"所在仓库"_s);
    layout->addLayout(row);

    // showRows appends its cells in exactly this order, and the widths below follow it too, so a
    // new column has to be added in all three places.
    const QStringList titles{u"物品编号"_s, u"物品名称及规格(物品全称)"_s, u"包装规格"_s, u"单位"_s, u"库存数量"_s,
                             u"平均成本"_s, u"最高库存限额"_s, u"最低库存限额"_s, u"企业编码"_s};
    model_ = new QStandardItemModel(0, static_cast<int>(titles.size()), this);
    DBGridEh1 = new FooterGrid(body());
    DBGridEh1->setObjectName(u"DBGridEh1"_s);
    DBGridEh1->setModel(model_);
    const int widths[] = {70, 180, 90, 50, 80, 80, 90, 90, 80};
    for (int c = 0; c < titles.size(); ++c)
        DBGridEh1->setColumn(c, titles.at(c), widths[c]);
    DBGridEh1->view()->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(DBGridEh1, 1);
    // The button pointers are set through the addresses passed here, so the connections can only
    // be made afterwards.
    AddButtonRow(layout, body(),
                 {{&BitBtn1, u"数据导入"_s}, {&BitBtn2, u"保存资料"_s}, {&BitBtn3, u"格式导出"_s}, {&BitBtn4, u"关闭"_s}});
    connect(BitBtn1, &QPushButton::clicked, this, &TInitFactoryInfoForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TInitFactoryInfoForm::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TInitFactoryInfoForm::BitBtn3Click);
    connect(BitBtn4, &QPushButton::clicked, this, &QDialog::reject);
    CentreWindow(*this);
}

void TInitFactoryInfoForm::chooseCategory()
{
    // The import button's enabled state doubles as the window's state: setImporting disables it
    // while rows wait to be saved.
    if (!BitBtn1->isEnabled())
        return;  // rows of one category are under review
    TListProduceObjectToFindProuceForm picker(context(), this);
    picker.ModeWord = u"仓库资料导入"_s;
    QString chosen;
    // The callback only notes the category; the work happens after the picker has closed. If
    // nothing is chosen, the string stays empty and the earlier target remains.
    picker.onChosen = [&chosen](const QString& category) { chosen = category; };
    context().opener().exec(picker);
    if (chosen.isEmpty())
        return;
    auto target = ImportTargetOf(context().db(), chosen);
    // target_ is assigned only after a successful lookup, so a failure leaves the previous choice
    // and both fields as they were.
    if (!target)
        return context().messages().failure(target.status());
    target_ = *target;
    Edit2->setText(target_.category);
    Edit4->setText(target_.warehouse);
}

// True is the state in which a category can be picked and a sheet read; false holds while read
// rows are under review. The save button is not switched here, so BitBtn2Click checks for itself
// whether there is anything to save.
void TInitFactoryInfoForm::setImporting(bool importing)
{
    BitBtn1->setEnabled(importing);
    Edit2->setEnabled(importing);
    Edit4->setEnabled(importing);
}

// The rows read, under the numbers they would take now (a save makes them again).
void TInitFactoryInfoForm::showRows()
{
    model_->removeRows(0, model_->rowCount());
    auto next = NextItemNumber(context().db(), target_.categoryCode);
    // If the next number cannot be had, the preview counts from 1. The numbers shown are display
    // only: SaveImport receives rows_, not the grid.
    int sequence = next ? next->sequence.toInt() : 1;
    for (const ImportRow& r : rows_) {
        QList<QStandardItem*> cells;
        const auto text = [&](const QString& t) { cells << new QStandardItem(t); };
        const auto number = [&](double v) {
            auto* item = new QStandardItem(FormatNumber(v, u"##0.###"_s));
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            cells << item;
        };
        // The sequence is padded to four digits after the category code: with code 05 and a next
        // sequence of 37, the rows show 050037, 050038 and so on. Beyond 9999 the number simply
        // grows a digit.
        text(target_.categoryCode + u"%1"_s.arg(sequence++, 4, 10, QChar(u'0')));
        text(r.name);
        text(r.packing);
        text(r.unit);
        number(r.quantity);
        number(r.averageCost);
        number(r.upperLimit);
        number(r.lowerLimit);
        text(r.code);
        model_->appendRow(cells);
    }
}

// 数据导入: the whole sheet read and checked; rows whose names are stored
// are skipped and told, a cell that cannot be stored imports nothing.
void TInitFactoryInfoForm::BitBtn1Click()
{
    // The permission check and the confirmation come first, before the target is examined or a
    // file is asked for.
    if (!context().RequireAdministrator(u"只有管理员才能进行数据导入操作!!"_s))
        return;
    if (!context().messages().confirmDeletion(u"您真的要进行数据导入操作吗？"_s))
        return;
    if (target_.category.isEmpty() || target_.warehouse.isEmpty()) {
        context().messages().plain(u"请先双击选择物品类别和所在仓库.再导入仓库物品资料!"_s);
        Edit2->setFocus();
        return;
    }
    const QString file = ChooseExistingFile(context(), this, u"Excel工作簿 (*.xlsx);;Excel 97-2003 工作簿 (*.xls)"_s,
                                            QDir::homePath(), u"报价文件导入"_s);
    if (file.isEmpty())
        return;
    auto sheet = WithProgressDialog(this, u"正在读取电子表格..."_s, true,
                                    [&](const Progress& progress) { return ReadXlsx(file, progress); });
    if (!sheet) {
        // A run the user stopped ends silently; only real errors are told. The check and the save
        // below treat stopping the same way.
        if (!sheet.status().wasStopped())
            context().messages().warning(sheet.status());
        return;
    }
    auto check = WithProgressDialog(this, u"正在检查导入的数据..."_s, true, [&](const Progress& progress) {
        return CheckImportSheet(context().db(), *sheet, progress);
    });
    if (!check) {
        if (!check.status().wasStopped())
            context().messages().failure(check.status());
        return;
    }
    // At most kProblemsShown lines of a list, the rest counted.
    const auto listed = [](const QStringList& lines, const QString& counted) {
        // The closing line carries the total, not the remainder: 25 lines show the first 20 and
        // then the number 25, while exactly 20 lines show no closing line.
        QStringList shown = lines.mid(0, kProblemsShown);
        if (lines.size() > kProblemsShown)
            shown << counted.arg(lines.size());
        return shown.join(u'\n');
    };
    // A single problem ends the import here, before rows_ or the grid is touched.
    if (!check->problems.isEmpty()) {
        context().messages().warning(u"导入的电子表格中有以下错误, 没有导入任何数据, 请修改后再导入:\n"_s +
                                     listed(check->problems, u"……共有%1处错误"_s));
        return;
    }
    // Rows whose names are stored are skipped, all told in one message.
    if (!check->skipped.isEmpty())
        context().messages().plain(listed(check->skipped, u"……共有%1个物品已存在"_s));
    // With no rows left, the reason is told once: if names were skipped, the message above has
    // already explained it, otherwise the sheet held no items.
    if (check->rows.empty()) {
        if (check->skipped.isEmpty())
            context().messages().plain(u"导入的电子表格中没有物品资料!"_s);
        return;
    }
    // This is the first change to the window's own state; every earlier return leaves it as it
    // was.
    rows_ = std::move(check->rows);
    showRows();
    // The rows were numbered for the current category, so the target is locked until they are
    // saved.
    setImporting(false);
    context().messages().plain(u"数据已经导入内存中, 请先校对仓库物品信息是否正确, 若正确请按保存资料即可完成!"_s);
}

// 保存资料: every row or none.
void TInitFactoryInfoForm::BitBtn2Click()
{
    // Two cases are told apart: no category picked yet, and a category picked but no sheet read.
    if (target_.category.isEmpty())
        return context().messages().plain(u"没有仓库资料信息需要保存, 请先导入仓库资料信息!"_s);
    if (rows_.empty())
        return context().messages().plain(u"没有仓库资料信息需要保存, 请先导入物品资料信息!"_s);
    auto saved = WithProgressDialog(this, u"正在保存导入的物品资料..."_s, true, [&](const Progress& progress) {
        return SaveImport(context().db(), target_, rows_, progress);
    });
    if (!saved) {
        // Nothing was written: the rows stay for another try.
        if (!saved.status().wasStopped())
            context().messages().failure(saved.status());
        return;
    }
    // The target is cleared with the rows, so the next import has to start by picking a category
    // again.
    rows_.clear();
    model_->removeRows(0, model_->rowCount());
    target_ = {};
    Edit2->clear();
    Edit4->clear();
    setImporting(true);
}

// 格式导出: the template sheet saved where the user chooses, and opened.
void TInitFactoryInfoForm::BitBtn3Click()
{
    // The template is written from kImportColumns alone, so it carries the column headings and no
    // item data.
    template_ = SaveSpreadsheet(context(), this, u"仓库数据导入模板.xlsx"_s,
                                [](const QString& path) { return WriteXlsx(path, {kImportColumns}); });
}

}  // namespace kestrova
