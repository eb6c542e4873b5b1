/*
 * Lists stock rows by warehouse or category, prints them as a count sheet and exports them, with
 * two pickers that fill the criteria. The two edits are the only source of the criteria: run()
 * turns them into a query for the grid, and printing calls run() first and then lays the sheet out
 * from the same edits. The pickers only write text into an edit and leave the grid alone.
 * narrowed_ remembers whether the last successful read had a criterion, which lets the event
 * filter decide if a fresh read is due.
 */
#include "period_reports/ui/StockCountWindow.h"

#include "master/MasterLists.h"
#include "preview/ReportPreviewWindow.h"
#include "period_reports/StockTake.h"
#include "store/Database.h"
#include "lists/QueryModel.h"
#include "ui/AppContext.h"
#include "ui/ListParts.h"
#include "ui/MessageService.h"
#include "ui/SpreadsheetExport.h"
#include "ui/WindowOpener.h"
#include "ui/widgets/FooterGrid.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kestrova {

namespace {

const QString kNothingToPrint = u"没有符合条件的库存物品,没有可打印的盘点表!"_s;

const ListColumn kColumns[] = {
    {"物品类别", "物品类别", 90, ""},  {"物品编号", "物品编号", 80, ""},
    {"物品名称", "物品名称", 150, ""}, {"物品型号", "物品规格", 100, ""},
    {"物品单位", "单位", 45, ""},      {"物品数量", "物品数量", 90, "#,##0.000"},
    {"平均成本", "平均成本", 90, "##0.000"}, {"仓库", "仓库", 90, ""},
};

}  // namespace

TListLibBoxToCheeckLibForm::TListLibBoxToCheeckLibForm(AppContext& context, QWidget* parent)
    : WarehouseList(context, u"TListLibBoxToCheeckLibForm"_s, QSize(343, 384), u"双击选中清单中的仓库！"_s,
                    EmptyList::DoesNothing, parent)
{
}

// The answer is the category's name and not its number, because the chosen text goes straight into
// cxTextEdit2 and from there into the criteria. The rows function ignores its last argument and
// loads all that CategoriesQuery() gives.
TListObjectForCheckLibForm::TListObjectForCheckLibForm(AppContext& context, QWidget* parent)
    : PickList(context,
               {.windowClass = u"TListObjectForCheckLibForm"_s,
                .title = u"物品类别清单"_s,
                .hint = u"双击选中清单中的物品类别！"_s,
                .client = QSize(360, 380),
                .columns = {{u"物品分类编号"_s, u"物品分类编号"_s, 90},
                            {u"物品类别"_s, u"物品类别"_s, 120},
                            {u"所在仓库"_s, u"所在仓库"_s, 100}},
                .answer = u"物品类别"_s,
                .statusLabel = u"提示信息"_s,
                .rows = [](Database& db, RecordModel& rows, const QString&) { return rows.load(db, CategoriesQuery()); }},
               parent)
{
}

TCheckLibValueForm::TCheckLibValueForm(AppContext& context, QWidget* parent)
    : ModalForm(context, u"TCheckLibValueForm"_s, u"仓库盘点"_s, QSize(820, 540), Frame::HeadingAndStatus, parent)
{
    setHeading(u"仓库盘点"_s);
    setHint(u"本功能是选择仓库或物品类别进行分类盘点。操作为打印盘点表手工盘点仓库物品。若有差损，可进行盘盈盘损的操作。"_s);
    auto* layout = new QVBoxLayout(body());
    auto* row = new QHBoxLayout;
    const auto edit = [&](const char* name, const QString& caption) {
        row->addWidget(new QLabel(caption, body()));
        auto* e = new TextEdit(body());
        e->setObjectName(QString::fromLatin1(name));
        // The limit counts bytes, not characters, so Chinese text reaches it in fewer than 24
        // characters.
        e->setMaxBytes(24);
        // Without this filter a click in one edit would not clear the other.
        e->installEventFilter(this);
        row->addWidget(e, 1);
        return e;
    };
    cxTextEdit1 = edit("cxTextEdit1", u"盘点仓库"_s);
    cxTextEdit2 = edit("cxTextEdit2", u"物品类别"_s);
    row->addStretch(1);
    layout->addLayout(row);

    model_ = new QueryModel(ListColumnNames(kColumns), this);
    // The model goes by the first name in kColumns, 物品单位, not by the heading 单位.
    model_->setCentredColumns({u"物品单位"_s});
    DBGridEh1 = AddListGrid(layout, body(), model_, kColumns);
    DBGridEh1->view()->installEventFilter(this);

    AddButtonRow(layout, body(), {{&BitBtn1, u"查询"_s}, {&BitBtn2, u"打印"_s}, {&BitBtn3, u"导出"_s}, {&BitBtn4, u"退出"_s}});
    connect(BitBtn1, &QPushButton::clicked, this, &TCheckLibValueForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TCheckLibValueForm::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TCheckLibValueForm::BitBtn3Click);
    connect(BitBtn4, &QPushButton::clicked, this, &QDialog::reject);
    ShowReadFailures(*model_, context, this);

    connect(cxTextEdit1, &TextEdit::doubleClicked, this, &TCheckLibValueForm::pickWarehouse);
    connect(cxTextEdit1, &TextEdit::f1Pressed, this, &TCheckLibValueForm::pickWarehouse);
    connect(cxTextEdit2, &TextEdit::doubleClicked, this, &TCheckLibValueForm::pickCategory);
    connect(cxTextEdit2, &TextEdit::f1Pressed, this, &TCheckLibValueForm::pickCategory);
    // Needs the edits, the model and the grid in place. Both edits are still empty, so the first
    // list is not narrowed.
    run();
    CentreWindow(*this);
}

// A click in one criterion clears the other; entering the grid with both
// empty shows every stock row again.
bool TCheckLibValueForm::eventFilter(QObject* watched, QEvent* event)
{
    // The second press of a double-click arrives as its own event type, so both are tested. The
    // filter runs before the edit sees the event, so the other edit is already empty when a
    // double-click opens a picker. Moving by keyboard or picking with F1 clears nothing, so both
    // criteria can be filled, and then both go into the query.
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
        if (watched == cxTextEdit1)
            cxTextEdit2->clear();
        else if (watched == cxTextEdit2)
            cxTextEdit1->clear();
    } else if (event->type() == QEvent::FocusIn && watched == DBGridEh1->view()) {
        // narrowed_ keeps a full list from being read again at each focus change. For example,
        // after a query for one warehouse it is true; once that edit is emptied, entering the grid
        // reads all rows and sets it to false, and the next entry reads nothing.
        if (narrowed_ && cxTextEdit1->text().trimmed().isEmpty() && cxTextEdit2->text().trimmed().isEmpty())
            run();
    }
    // The event is passed on in every case, so the edits and the grid still react to it
    // themselves.
    return ModalForm::eventFilter(watched, event);
}

// The category comes first, the reverse of the order on screen. Both values are strings, so the
// compiler would not notice a swap.
StockTakeCriteria TCheckLibValueForm::criteria() const { return {cxTextEdit2->text(), cxTextEdit1->text()}; }

bool TCheckLibValueForm::run()
{
    const StockTakeCriteria c = criteria();
    // On failure the message is shown here, so callers need only stop. narrowed_ then keeps the
    // value of the last read that worked.
    if (Status s = model_->open(context().db(), StockTakeQuery(context().db().dialect(), c), kStockTakeOrder); !s) {
        context().messages().failure(s);
        return false;
    }
    // Blanks count as no criterion, the same test as in eventFilter; the query itself gets the
    // text untrimmed.
    narrowed_ = !c.category.trimmed().isEmpty() || !c.warehouse.trimmed().isEmpty();
    return true;
}

void TCheckLibValueForm::BitBtn1Click() { run(); }

// The sheet lists the rows of the edits, read again so that the grid shows
// exactly what is printed.
void TCheckLibValueForm::BitBtn2Click()
{
    if (!run())
        return;
    auto pages = LayOutStockTakeSheet(context().db(), StockTakeQuery(context().db().dialect(), criteria()),
                                      context().operatorName(), context().clock().now());
    if (!pages) {
        context().messages().failure(pages.status());
        return;
    }
    // An empty layout is not an error: it gets its own message, and no preview opens.
    if (pages->pages.empty()) {
        context().messages().information(kNothingToPrint);
        return;
    }
    ShowReportPreview(context(), std::move(*pages), u"盘点表"_s, this);
}

// Unlike printing, this does not call run(): it takes the grid as it stands, so criteria changed
// since the last read have no effect on the export.
void TCheckLibValueForm::BitBtn3Click() { ExportGridToSpreadsheet(*DBGridEh1->view(), context()); }

void TCheckLibValueForm::pickWarehouse()
{
    TListLibBoxToCheeckLibForm picker(context(), this);
    // Set before exec(), since the choice is made while the picker is open. It fills only the
    // edit; the rows change at the next 查询 or 打印.
    picker.onChosen = [this](const QString& warehouse) { cxTextEdit1->setText(warehouse); };
    context().opener().exec(picker);
}

void TCheckLibValueForm::pickCategory()
{
    TListObjectForCheckLibForm picker(context(), this);
    picker.onChosen = [this](const QString& category) { cxTextEdit2->setText(category); };
    context().opener().exec(picker);
}

}  // namespace kestrova
