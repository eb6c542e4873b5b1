/*
 * Lists delivery notes for two jobs, correcting a note and choosing notes to ship, and describes
 * the delivery query window. DeliveryListForm builds the shared filters, grid and buttons; its
 * kind picks the texts, columns and search. A search goes through run, which remembers the query
 * in last_, and rerun repeats it after a change while keeping the cursor near its row. The derived
 * windows open their first list in the constructor and decide in chosen() what the main button
 * does. The shipping list marks notes with F1 through the service, and the shipment window then
 * loads the marked ones itself.
 */
#include "sales/ui/DeliveryLists.h"

#include "preview/NoteDetailForm.h"
#include "sales/ui/CustomerWindows.h"
#include "sales/Delivery.h"
#include "sales/ui/DeliveryForms.h"
#include "sales/SalesLists.h"
#include "stock/NoteRead.h"
#include "stock/ui/HandlerPicker.h"
#include "lists/QueryModel.h"
#include "ui/AppContext.h"
#include "ui/MessageService.h"
#include "ui/QueryFooter.h"
#include "ui/WindowOpener.h"
#include "ui/widgets/FooterGrid.h"

#include <QKeyEvent>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kestrova {

namespace {

// The first name is the query's column, the second the grid title: 销售单编号 is shown as 送货单编号, and
// currentNumber() must ask for the former.
const ListColumn kEditColumns[] = {
    {"销售单编号", "送货单编号", 100, ""}, {"销售日期", "送货日期", 80, ""}, {"收货单位", "收货单位", 150, ""},
    {"摘要", "摘要", 120, ""},             {"总数量", "总数量", 80, "##0.000"}, {"总金额", "总金额", 90, "#0.00"},
    {"经办人", "经办人", 60, ""},          {"发货标志", "发货标志", 60, ""},   {"发货仓库", "发货仓库", 80, ""},
    {"备注", "备注", 120, ""},
};
// Differs from the edit list in showing 选择标志 in place of 发货标志 and in having no 备注.
const ListColumn kShipmentColumns[] = {
    {"销售单编号", "送货单编号", 100, ""}, {"销售日期", "送货日期", 80, ""}, {"收货单位", "收货单位", 150, ""},
    {"摘要", "摘要", 120, ""},             {"总数量", "总数量", 80, "##0.000"}, {"总金额", "总金额", 90, "#0.00"},
    {"经办人", "经办人", 60, ""},          {"选择标志", "选择标志", 60, ""},   {"发货仓库", "发货仓库", 80, ""},
};
// Column 5, counted from 0, is 总金额 in both lists. Keep it at that place in both arrays, or the
// footer will sum another column.
const FooterSums kSums{{5, u"#0.00"_s}};

}  // namespace

DeliveryListForm::DeliveryListForm(AppContext& context, Kind kind, QWidget* parent)
    : ModalForm(context, kind == Kind::Edit ? u"TListFahuoNoteEditForm"_s : u"TListFaHuoNoteToDOForm"_s,
                kind == Kind::Edit ? u"送货单修改"_s : u"发货处理"_s, QSize(900, 540), Frame::HeadingAndStatus, parent),
      kind_(kind)
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setHeading(windowTitle());
    setHint(kind == Kind::Edit ? u"选择不同的时间段，并选择相关的条件，然后按执行查询进行查询！"_s
                               : u"输入条件查询到送货单后, 按F1键选择相应的送货单进行发货处理."_s);
    auto* layout = new QVBoxLayout(body());
    auto* row = new QHBoxLayout;
    // The start offset depends on the kind: -3 for editing, -5 for shipping.
    dates_ = AddDateRange(row, body(), u"开始时间"_s, u"结束时间"_s, context.clock(), kind == Kind::Edit ? -3 : -5);
    cxDateEdit1 = dates_.start;
    cxDateEdit2 = dates_.end;
    cxTextEdit1 = AddTextEdit(row, body(), u"cxTextEdit1"_s, u"收货单位"_s);
    cxTextEdit1->setMaxLength(24);
    cxTextEdit2 = AddTextEdit(row, body(), u"cxTextEdit2"_s, u"经办人"_s, 8);
    layout->addLayout(row);

    const std::span<const ListColumn> columns =
        kind == Kind::Edit ? std::span<const ListColumn>(kEditColumns) : std::span<const ListColumn>(kShipmentColumns);
    model_ = new QueryModel(ListColumnNames(columns), this);
    // Must name the same column that kSums points at by number.
    model_->setSummedColumns({u"总金额"_s});
    DBGridEh1 = AddListGrid(layout, body(), model_, columns);
    DBGridEh1->setFooterText(0, {});
    AddButtonRow(layout, body(),
                 {{&BitBtn1, kind == Kind::Edit ? u"修改"_s : u"出库处理"_s}, {&BitBtn2, u"退出"_s},
                  {&BitBtn3, u"执行查询"_s}});
    // chosen() is called when the button is clicked, by which time the derived window is complete
    // and its own version runs.
    connect(BitBtn1, &QPushButton::clicked, this, [this] { chosen(); });
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    connect(BitBtn3, &QPushButton::clicked, this, &DeliveryListForm::BitBtn3Click);
    ShowReadFailures(*model_, context, this);

    connect(cxTextEdit1, &TextEdit::doubleClicked, this, [this] {
        PickCustomer(this->context(), this, [this](const QString& name) { cxTextEdit1->setText(name); });
    });
    connect(cxTextEdit2, &TextEdit::doubleClicked, this, [this] {
        TListWordToFindInLibForm picker(this->context(), this);
        picker.onChosen = [this](const QString& name) { cxTextEdit2->setText(name); };
        this->context().opener().exec(picker);
    });
    CentreWindow(*this);
}

// Shows a new query from its first row. The query is remembered before it is opened, so rerun
// repeats it even if opening failed this time. The footer comes last because it reads the model
// just opened.
void DeliveryListForm::run(const OrderedQuery& query)
{
    last_ = query;
    if (Status s = model_->open(context().db(), query.rows, query.order); !s)
        context().messages().failure(s);
    if (model_->rowCount() > 0)
        DBGridEh1->view()->setCurrentIndex(model_->index(0, 0));
    ShowFooterSums(*DBGridEh1, *model_, kSums, model_->isOpen());
}

void DeliveryListForm::BitBtn3Click()
{
    dates_.reset();
    // Filled by position. The last value is true for the shipping list and false for the edit
    // list, so one search handler serves both.
    DeliveryCriteria criteria{cxDateEdit1->date(), cxDateEdit2->date(), cxTextEdit1->text(), false,
                              cxTextEdit2->text(), kind_ == Kind::Shipment};
    run(DeliveryNotesQuery(context().db().dialect(), criteria));
}

void DeliveryListForm::rerun()
{
    // The row is noted before the model is opened again, as opening replaces the rows.
    const int row = DBGridEh1->view()->currentIndex().row();
    if (Status s = model_->open(context().db(), last_.rows, last_.order); !s)
        context().messages().failure(s);
    ShowFooterSums(*DBGridEh1, *model_, kSums, model_->isOpen());
    // Keeps the cursor within the new rows. With row 7 noted and 5 rows left it goes to row 4;
    // with no current row the noted value is -1 and it goes to row 0.
    if (model_->rowCount() > 0)
        DBGridEh1->view()->setCurrentIndex(model_->index(qBound(0, row, model_->rowCount() - 1), 0));
}

// Gives an empty string when no row is current; toggleCurrent relies on that to do nothing.
QString DeliveryListForm::currentNumber() const
{
    const QModelIndex current = DBGridEh1->view()->currentIndex();
    return current.isValid() ? model_->text(current.row(), u"销售单编号"_s) : QString();
}

TListFahuoNoteEditForm::TListFahuoNoteEditForm(AppContext& context, QWidget* parent)
    : DeliveryListForm(context, Kind::Edit, parent)
{
    // Double-click does the same as the 修改 button.
    connect(DBGridEh1, &FooterGrid::pickDoubleClicked, this, [this] { chosen(); });
    DBGridEh1->setEnterPicks(true);
    // The opening list: the default days.
    run(DeliveryNotesQuery(context.db().dialect(), {cxDateEdit1->date(), cxDateEdit2->date()}));
}

// 修改: a shipped note is shown, never edited; after editing the list is searched again.
void TListFahuoNoteEditForm::chosen()
{
    // Checked first, because without rows there is no number to look up.
    if (model()->rowCount() == 0)
        return context().messages().plain(u"没有可以修改的送货单, 请先查询出要修改的送货单再进行修改!"_s);
    const QString number = currentNumber();
    // Only the flag decides here; the edit window reads the note itself.
    auto header = ReadNoteHeader(context().db(), NoteTypeOf(NoteKind::Delivery), number);
    if (!header)
        return context().messages().failure(header.status());
    if (header->isEmpty())
        return context().messages().plain(DeliveryService::kNoteGone);
    // The flag comes from the header just read, not from the grid, as the note may have been
    // shipped since the list was loaded.
    if (header->value(u"发货标志"_s).toInt() != 0) {
        context().messages().plain(DeliveryService::kShippedNoEdit);
        OpenNoteDetail(context(), NoteKind::Delivery, number, this);
        return;
    }
    TEditFahuoNoteForm edit(context(), this);
    // loadNote has already shown its message when it returns false, so nothing more is said here.
    if (!edit.loadNote(number))
        return;
    context().opener().exec(edit);
    // Searches by the filter fields instead of repeating last_, so the cursor returns to the first
    // row. This happens whether or not the edit was saved.
    BitBtn3Click();
}

TListFaHuoNoteToDOForm::TListFaHuoNoteToDOForm(AppContext& context, QWidget* parent)
    : DeliveryListForm(context, Kind::Shipment, parent)
{
    // The filter sits on the grid's view, so F1 pressed while a text field has the focus does not
    // mark a note.
    DBGridEh1->view()->installEventFilter(this);
    // Double-click only shows the note here, unlike in the edit list, where it starts editing.
    connect(DBGridEh1, &FooterGrid::doubleClicked, this, [this](const QModelIndex& index) {
        if (index.isValid())
            OpenNoteDetail(this->context(), NoteKind::Delivery, currentNumber(), this);
    });
    // The opening list: every unshipped note.
    run(UnshippedNotesQuery());
}

bool TListFaHuoNoteToDOForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == DBGridEh1->view() && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1) {
        toggleCurrent();
        // Returning true ends the handling of F1, so the view does not act on it too. Everything
        // else goes on to the base class.
        return true;
    }
    return DeliveryListForm::eventFilter(watched, event);
}

// Flips the mark of the current note through the service, then reads the list again so that 选择标志
// shows the new state on the same row. If the service refuses, its message is shown and the list
// stays as it is.
void TListFaHuoNoteToDOForm::toggleCurrent()
{
    const QString number = currentNumber();
    if (number.isEmpty())
        return;
    DeliveryService service(context().db(), context().clock());
    auto selected = service.toggleSelection(number, warehouse_);
    if (!selected)
        return context().messages().plain(selected.status());
    rerun();
}

// 出库处理: the selected notes of one warehouse in the shipment window.
void TListFaHuoNoteToDOForm::chosen()
{
    TEnterDoFanHuoNoteForm shipment(context(), this);
    // False means nothing could be loaded for shipping; the reason has been shown by then.
    if (!shipment.loadSelected())
        return;
    context().opener().exec(shipment);
    // Runs even when the shipment window was closed without saving. It repeats the last query, so
    // the opening list of unshipped notes stays that list until the user searches.
    rerun();
}

QueryWindow DeliveryQueryWindow()
{
    // The two criteria clear each other through .clears: entering a 收货单位 empties 经办人 and the other
    // way round, so a search uses one of them at a time. PickCustomer can be given directly as
    // ownPicker because it takes the context, the owner and an answer callback.
    return {
        .windowClass = u"TFindFahuoNoteForm"_s,
        .kind = NoteKind::Delivery,
        .heading = u"送货单查询"_s,
        .criteria =
            {
                {.name = u"cxTextEdit1"_s, .caption = u"收货单位"_s, .maxLength = 24, .column = u"收货单位"_s,
                 .picker = QueryPicker::Own, .clears = u"cxTextEdit2"_s,
                 .notFound = u"没有找到你所输入的收货单位的送货单信息!"_s, .ownPicker = PickCustomer},
                {.name = u"cxTextEdit2"_s, .caption = u"经办人"_s, .maxLength = 8, .column = u"经办人"_s,
                 .picker = QueryPicker::Handler, .clears = u"cxTextEdit1"_s,
                 .notFound = u"没有找到你所输入的经办人的送货单信息!"_s},
            },
        .order = u"销售单编号, 销售日期, 发货仓库"_s,
        .orderWithCriterion = u"销售单编号, 销售日期"_s,
        .columns =
            {
                {u"销售单编号"_s, u"送货单编号"_s, 100},
                {u"销售日期"_s, u"送货日期"_s, 80},
                {u"收货单位"_s, {}, 150},
                {u"摘要"_s, {}, 120},
                {u"总数量"_s, {}, 80, u"##0.000"_s},
                {u"总金额"_s, {}, 90, u"#0.00"_s, u"#0.00"_s},
                {u"经办人"_s, {}, 60},
                {u"发货标志"_s, {}, 60},
                {u"发货仓库"_s, {}, 80},
                {u"备注"_s, {}, 120},
            },
        .selectColumns = kDeliveryListColumns,
        .notFoundClearsFirst = false,
    };
}

}  // namespace kestrova
