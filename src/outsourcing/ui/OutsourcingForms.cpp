/*
 * Runs the editable processor list and the two outsourcing note windows. ProcessorListForm gathers
 * edits in its model, remembers the changed codes in changed_ and writes them at 保存 through
 * AddProcessor and UpdateProcessor, then reads the table again; deleting a stored row goes to the
 * database at once. The note windows take their fields from OutsourcingIssueWindow and
 * OutsourcingReceiptWindow and override hooks of NoteEntryForm. Both open the list as a picker,
 * and the issue also keeps a date in cxDateEdit2 that may not precede cxDateEdit1.
 */
#include "outsourcing/ui/OutsourcingForms.h"

#include "master/ui/SelectedRow.h"
#include "outsourcing/Processors.h"
#include "stock/NoteRules.h"
#include "ui/AppContext.h"
#include "ui/MessageService.h"
#include "ui/WindowOpener.h"

using namespace Qt::StringLiterals;

namespace kestrova {

namespace {

const QStringList kProcessorColumns{u"公司编号"_s, u"公司名称"_s, u"联系人"_s,
                                    u"加工类别"_s, u"联系电话"_s, u"公司地址"_s};

QString processorWindowClass(ProcessorListForm::Use use)
{
    switch (use) {
    case ProcessorListForm::Use::IssuePicker:
        return u"TListWWUnitToWWOutLibForm"_s;
    case ProcessorListForm::Use::ReceiptPicker:
        return u"TListWWUnitToWWInLibForm"_s;
    case ProcessorListForm::Use::Maintenance:
        return u"TEnterWWUnitForm"_s;
    }
    return {};
}

// Blocks until the list is closed; the answer stays empty unless a row was double-clicked. The
// callback may hold `chosen` by reference because the picker, declared after it, is destroyed
// first.
std::optional<QString> pickProcessor(AppContext& context, QWidget* owner, ProcessorListForm::Use use)
{
    std::optional<QString> chosen;
    ProcessorListForm picker(context, use, owner);
    picker.onChosen = [&chosen](const QString& name) { chosen = name; };
    context.opener().exec(picker);
    return chosen;
}

}  // namespace

ProcessorListForm::ProcessorListForm(AppContext& context, Use use, QWidget* parent)
    : GridForm(context, processorWindowClass(use), u"委外加工单位列表"_s, QSize(640, 400), kProcessorColumns, parent),
      use_(use)
{
    setHeading(u"委外加工单位列表"_s);
    setHint(use == Use::Maintenance ? u"按新增增加委外加工单位信息!"_s : u"双击选择列表中对应的加工单位."_s);
    setStoredTable(u"委托加工公司"_s);
    model()->setReadOnly(false);
    QStringList editable = kProcessorColumns;
    editable.removeFirst();  // 公司编号 is given by the window
    model()->setEditableColumns(editable);
    // One width for each entry of kProcessorColumns, in the same order; a column added there needs
    // a width here.
    const int widths[] = {60, 150, 70, 90, 100, 160};
    for (int i = 0; i < kProcessorColumns.size(); ++i)
        showColumn(kProcessorColumns.at(i), kProcessorColumns.at(i), widths[i], {}, i > 0);
    BitBtn1 = addButton(u"BitBtn1"_s, u"新增"_s);
    if (use != Use::ReceiptPicker)
        setAddButton(BitBtn1);
    BitBtn2 = addButton(u"BitBtn2"_s, u"保存"_s);
    BitBtn3 = addButton(u"BitBtn3"_s, u"删除"_s);
    BitBtn4 = addButton(u"BitBtn4"_s, u"关闭"_s);
    connect(BitBtn1, &QPushButton::clicked, this, &ProcessorListForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &ProcessorListForm::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &ProcessorListForm::BitBtn3Click);
    connect(BitBtn4, &QPushButton::clicked, this, &QDialog::reject);
    HighlightCurrentRow(*grid()->view());
    // Changes are remembered by code, which the user cannot edit, and not by row number. A new row
    // is left out because BitBtn2Click saves it separately.
    connect(model(), &RecordModel::edited, this, [this](int row, const QString&) {
        if (!model()->isNew(row))
            changed_.insert(model()->text(row, u"公司编号"_s));
    });
    if (use != Use::Maintenance) {
        connect(grid(), &FooterGrid::doubleClicked, this, [this](const QModelIndex& index) {
            // An unsaved row cannot be chosen, since its processor is not in the table yet.
            if (!index.isValid() || model()->isNew(index.row()))
                return;
            if (onChosen)
                onChosen(model()->text(index.row(), u"公司名称"_s));
            accept();
        });
        setPickList();
    }
    reload();
    CentreWindow(*this);
}

void ProcessorListForm::reload()
{
    // The marks refer to the rows about to be replaced; edits not saved by now are dropped with
    // them.
    changed_.clear();
    if (Status s = model()->load(context().db(), ProcessorsQuery()); !s)
        context().messages().failure(s);
}

void ProcessorListForm::BitBtn1Click()
{
    // Only one unsaved row at a time. The proposal is the greatest stored code plus 1, so a second
    // new row would show the same one: "008" twice while "007" is the greatest.
    if (model()->newRow() >= 0)
        return;
    auto code = NextProcessorCode(context().db());
    if (!code)
        return context().messages().warning(code.status());
    // The code shown is a proposal. saveRow leaves it out and AddProcessor makes its own, so the
    // stored code can differ until the list is read again.
    const int row = model()->appendNew({{u"公司编号"_s, *code}});
    BitBtn1->setEnabled(false);
    editCell(row, u"公司名称"_s);
}

// Sends the whole row, not just the edited cells, because UpdateProcessor refuses columns without
// a name. On failure it reports the reason, puts the cursor in the name cell and returns false so
// that the caller stops.
bool ProcessorListForm::saveRow(int row)
{
    NamedValues columns;
    for (const QString& c : kProcessorColumns)
        if (c != u"公司编号"_s)
            columns.push_back({c, model()->text(row, c)});
    const Actor who{context().operatorName(), context().clock().now()};
    const bool log = use_ == Use::Maintenance;
    if (model()->isNew(row)) {
        auto code = AddProcessor(context().db(), columns, who, log);
        if (!code) {
            context().messages().failure(code.status());
            editCell(row, u"公司名称"_s);
            return false;
        }
        return true;
    }
    const QString code = model()->text(row, u"公司编号"_s);
    if (Status s = UpdateProcessor(context().db(), code, columns, who, log); !s) {
        context().messages().failure(s);
        editCell(row, u"公司名称"_s);
        return false;
    }
    return true;
}

// 保存: the new row and every changed one; the table read again.
void ProcessorListForm::BitBtn2Click()
{
    // Text still in an open cell editor has to reach the model first, or saveRow would read the
    // old value.
    if (!grid()->commitEditing())
        return;
    if (const int row = model()->newRow(); row >= 0 && !saveRow(row))
        return;
    // Only rows whose code is in changed_ are written: with "002" and "005" marked, two updates
    // run however long the list is.
    for (int r = 0; r < model()->rowCount(); ++r)
        if (changed_.contains(model()->text(r, u"公司编号"_s)) && !saveRow(r))
            return;
    reload();
    BitBtn1->setEnabled(true);
    context().messages().information(u"委外加工公司信息保存成功!可以按新增继续增加信息"_s);
}

void ProcessorListForm::BitBtn3Click()
{
    if (!context().messages().confirm(u"真的经删除该公司的资料吗?"_s))
        return;
    if (model()->rowCount() == 0)
        return context().messages().error(u"没有记录可以删除了,请查清楚!"_s, u"警告信息"_s);
    const int row = qMax(0, SelectedRow(*grid()->view()));
    // A new row exists only in the grid, so removing it needs no database call, and 新增 becomes
    // available again.
    if (model()->isNew(row)) {
        model()->removeAt(row);
        BitBtn1->setEnabled(true);
        return;
    }
    if (Status s = DeleteProcessor(context().db(), model()->text(row, u"公司编号"_s)); !s)
        return context().messages().failure(s);
    reload();
}

TEnterWWOutNoteForm::TEnterWWOutNoteForm(AppContext& context, QWidget* parent)
    : NoteEntryForm(context, OutsourcingIssueWindow(), parent),
      cxTextEdit2(textField(u"cxTextEdit2"_s)),
      cxTextEdit6(textField(u"cxTextEdit6"_s)),
      cxTextEdit7(textField(u"cxTextEdit7"_s))
{
    // The object name matters: OutsourcingIssueWindow names this field as the one to focus after
    // the processor is picked.
    cxDateEdit2 = new DateEdit(body());
    cxDateEdit2->setObjectName(u"cxDateEdit2"_s);
    cxDateEdit2->setDate(context.clock().today());
    placeInHeader(cxDateEdit2, u"收货日期:"_s, 2, 2);
    // Tab: the buttons first, then the header, the signatures and the grid.
    const QList<QWidget*> order{BitBtn1,     BitBtn2,     BitBtn3,     BitBtn4,     cxTextEdit2, cxTextEdit6,
                                cxTextEdit7, cxDateEdit2, cxTextEdit3, cxTextEdit4, cxTextEdit5, DBGridEh1->view()};
    // setTabOrder links two widgets at a time, so the chain is built pair by pair. All of them
    // must exist by now, which is why cxDateEdit2 is created above.
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order.at(i - 1), order.at(i));
    OnLeave(cxDateEdit2, [this] { datesInOrder(); });
}

// The goods cannot come back before they left.
bool TEnterWWOutNoteForm::datesInOrder()
{
    // The same day passes: 5 May against 5 May is in order, while 4 May in cxDateEdit2 against 5
    // May is refused and the focus goes back to it.
    if (cxDateEdit1->date() <= cxDateEdit2->date())
        return true;
    context().messages().error(kDatesOutOfOrder, u"警告信息"_s);
    cxDateEdit2->setFocus();
    return false;
}

std::optional<QString> TEnterWWOutNoteForm::pickOwn(const HeaderField& field)
{
    Q_UNUSED(field);
    return pickProcessor(context(), this, ProcessorListForm::Use::IssuePicker);
}

// The check on leaving cxDateEdit2 does not see a later change of cxDateEdit1, so the order is
// tested here again.
bool TEnterWWOutNoteForm::checkOwn() { return datesInOrder(); }

// Sets the date back to today, so the next note does not inherit the one entered for the last.
void TEnterWWOutNoteForm::startedNext() { cxDateEdit2->setDate(context().clock().today()); }

void TEnterWWOutNoteForm::completeHeader(NoteHeader& header) const
{
    CompleteOutsourcingIssue(header, cxDateEdit2->date());
}

TEnterWWInLibNoteForm::TEnterWWInLibNoteForm(AppContext& context, QWidget* parent)
    : NoteEntryForm(context, OutsourcingReceiptWindow(), parent),
      cxTextEdit2(textField(u"cxTextEdit2"_s)),
      cxTextEdit6(textField(u"cxTextEdit6"_s)),
      cxTextEdit7(textField(u"cxTextEdit7"_s))
{
}

std::optional<QString> TEnterWWInLibNoteForm::pickOwn(const HeaderField& field)
{
    Q_UNUSED(field);
    return pickProcessor(context(), this, ProcessorListForm::Use::ReceiptPicker);
}

}  // namespace kestrova
