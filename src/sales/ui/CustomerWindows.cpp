/*
 * Keeps the customer list in an editable grid and lets other sales windows pick a customer by
 * name. The list window loads rows into its record model and collects in changed_ the numbers of
 * stored rows edited since; 保存 then writes the new row first and the changed ones after it through
 * saveRow, while 删除 goes to the database at once. The picker is a plain description handed to the
 * shared pick list. Its answer travels back through a callback, which ChooseCustomer turns into a
 * return value.
 */
#include "sales/ui/CustomerWindows.h"

#include "master/ui/SelectedRow.h"
#include "sales/Customers.h"
#include "sales/SalesLists.h"
#include "ui/AppContext.h"
#include "ui/MessageService.h"
#include "ui/WindowOpener.h"

#include <QLabel>

using namespace Qt::StringLiterals;

namespace kestrova {

namespace {

// 客户编号 must stay first: the constructor drops the first entry to get the editable columns and
// pairs the rest with widths by position.
const QStringList kCustomerColumns{u"客户编号"_s, u"客户名称"_s, u"联系人"_s, u"职务"_s, u"联系电话"_s,
                                   u"联系地址"_s, u"主要产品"_s, u"电子邮箱"_s, u"所在区域"_s, u"客户类型"_s};

}  // namespace

TEnterClientForm::TEnterClientForm(AppContext& context, QWidget* parent)
    : GridForm(context, u"TEnterClientForm"_s, u"客户信息管理"_s, QSize(900, 460), kCustomerColumns, parent)
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setHeading(u"客户信息管理"_s);
    setHint(u"按新增增加客户信息!"_s);
    setStoredTable(u"客户信息表"_s);
    model()->setReadOnly(false);
    QStringList editable = kCustomerColumns;
    editable.removeFirst();  // 客户编号 is given by the window
    model()->setEditableColumns(editable);
    // Needs one width per entry of kCustomerColumns, in the same order, as the loop indexes both
    // with i.
    const int widths[] = {60, 150, 70, 70, 100, 160, 120, 120, 80, 80};
    for (int i = 0; i < kCustomerColumns.size(); ++i)
        showColumn(kCustomerColumns.at(i), kCustomerColumns.at(i), widths[i], {}, i > 0);
    grid()->setFrozenColumns(2);
    grid()->setEnterOnGridLeaves(false);

    BitBtn1 = addButton(u"BitBtn1"_s, u"新增"_s);
    setAddButton(BitBtn1);
    BitBtn2 = addButton(u"BitBtn2"_s, u"保存"_s);
    BitBtn3 = addButton(u"BitBtn3"_s, u"删除"_s);
    BitBtn4 = addButton(u"BitBtn4"_s, u"退出"_s);
    connect(BitBtn1, &QPushButton::clicked, this, &TEnterClientForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TEnterClientForm::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TEnterClientForm::BitBtn3Click);
    connect(BitBtn4, &QPushButton::clicked, this, &QDialog::reject);
    HighlightCurrentRow(*grid()->view());
    // A new row is left out because 保存 finds it through newRow() and its number may still change.
    // The set holds a number once, so three edits in one row still mean one update.
    connect(model(), &RecordModel::edited, this, [this](int row, const QString&) {
        if (!model()->isNew(row))
            changed_.insert(model()->text(row, u"客户编号"_s));
    });
    reload();
    CentreWindow(*this);
}

// Clears the marks before loading, since they belong to the rows being replaced.
void TEnterClientForm::reload()
{
    changed_.clear();
    if (Status s = model()->load(context().db(), CustomersQuery(context().db().dialect()).ordered()); !s)
        context().messages().failure(s);
}

// 新增: a row under the number after the last one; the number is made again when it is saved.
void TEnterClientForm::BitBtn1Click()
{
    // One unsaved row at a time: newRow() gives its index, negative when there is none.
    if (model()->newRow() >= 0)
        return;
    auto number = NextCustomerNumber(context().db());
    if (!number)
        return context().messages().warning(number.status());
    const int row = model()->appendNew({{u"客户编号"_s, *number}});
    // Stays disabled until the new row is saved or deleted.
    BitBtn1->setEnabled(false);
    editCell(row, u"客户名称"_s);
}

// Stores one row and shows any failure itself; false tells 保存 to stop there. The number is left
// out of the columns because AddCustomer makes it and UpdateCustomer takes it as the key.
bool TEnterClientForm::saveRow(int row)
{
    NamedValues columns;
    for (const QString& c : kCustomerColumns)
        if (c != u"客户编号"_s)
            columns.push_back({c, model()->text(row, c)});
    const Actor who{context().operatorName(), context().clock().now()};
    if (model()->isNew(row)) {
        auto number = AddCustomer(context().db(), columns, who);
        if (!number) {
            context().messages().failure(number.status());
            editCell(row, u"客户名称"_s);  // kept as typed, to be mended
            return false;
        }
        // The number given on saving replaces the provisional one in the grid. markStored comes
        // last, so during these setValue calls the row still counts as new and the edited handler
        // would ignore it.
        model()->setValue(row, u"客户编号"_s, *number);
        model()->setValue(row, u"客户名称"_s, model()->text(row, u"客户名称"_s).trimmed());
        model()->markStored(row);
        return true;
    }
    const QString number = model()->text(row, u"客户编号"_s);
    if (Status s = UpdateCustomer(context().db(), number, columns, who); !s) {
        context().messages().failure(s);
        editCell(row, u"客户名称"_s);
        return false;
    }
    // Unmarked only after success, so a failed row is tried again at the next 保存.
    changed_.remove(number);
    return true;
}

// 保存: the new row and every changed one, each with its log row.
void TEnterClientForm::BitBtn2Click()
{
    // A cell still being edited has to reach the model first, or its text would be missing from
    // the save.
    if (!grid()->commitEditing())
        return;
    if (const int row = model()->newRow(); row >= 0 && !saveRow(row))
        return;
    // Walks the rows, not changed_, because saveRow removes entries from that set. Rows are saved
    // one by one: if the third fails, the first two stay stored.
    for (int r = 0; r < model()->rowCount(); ++r)
        if (changed_.contains(model()->text(r, u"客户编号"_s)) && !saveRow(r))
            return;
    BitBtn1->setEnabled(true);
    context().messages().information(u"客户信息保存成功!可以按新增继续增加信息"_s);
}

void TEnterClientForm::BitBtn3Click()
{
    if (!context().RequireAdministrator(u"只有管理员才能进行数据删除操作!!"_s))
        return;
    if (!context().messages().confirmDeletion(u"您真的要删除该客户信息吗？"_s))
        return;
    const int row = SelectedRow(*grid()->view());
    if (row < 0)
        return;
    // An unsaved row has nothing in the database, so it is just dropped and 新增 is allowed again.
    if (model()->isNew(row)) {
        BitBtn1->setEnabled(true);
    } else {
        const QString number = model()->text(row, u"客户编号"_s);
        const Actor who{context().operatorName(), context().clock().now()};
        if (Status s = DeleteCustomer(context().db(), number, model()->text(row, u"客户名称"_s), who); !s)
            return context().messages().failure(s);
        changed_.remove(number);
    }
    // Reached for a stored row only after the database delete succeeded; a failure leaves it in
    // the grid.
    model()->removeAt(row);
}

namespace {

PickListWindow CustomerPickList()
{
    PickListWindow d;
    d.windowClass = u"TPub_ListClientForm"_s;
    d.title = u"客户信息列表"_s;
    d.hint = u"按新增客户增加客户信息，双击选择该客户信息并返回。"_s;
    d.client = QSize(620, 420);
    d.columns = {{u"客户编号"_s, u"客户编号"_s, 60},
                 {u"客户名称"_s, u"客户名称"_s, 160},
                 {u"联系人"_s, u"联系人"_s, 70},
                 {u"联系电话"_s, u"联系电话"_s, 100},
                 {u"联系地址"_s, u"联系地址"_s, 180}};
    d.answer = u"客户名称"_s;
    d.nothingToPick = u"没有可以选择的客户信息，请选择查询出记录来进行选择！"_s;
    d.search = PickSearch{u"客户名称"_s, u"Edit1"_s, 0};
    d.buttons = {{u"BitBtn1"_s, u"选择"_s, PickButton::Action::Choose, {}},
                 {u"BitBtn2"_s, u"查询"_s, PickButton::Action::Search, {}},
                 {u"BitBtn3"_s, u"新增客户"_s, PickButton::Action::AddThenSearch, u"TEnterClientForm"_s},
                 {u"BitBtn4"_s, u"关闭窗口"_s, PickButton::Action::Close, {}}};
    // Captures nothing and gets the database as an argument, so it stays valid after this function
    // returns.
    d.rows = [](Database& db, RecordModel& rows, const QString& name) {
        return rows.load(db, CustomersQuery(db.dialect(), name).ordered());
    };
    return d;
}

}  // namespace

// The base is built before Edit1, so searchEdit() can already hand over the search field.
TPub_ListClientForm::TPub_ListClientForm(AppContext& context, QWidget* parent)
    : PickList(context, CustomerPickList(), parent),
      Edit1(searchEdit())
{
}

void PickCustomer(AppContext& context, QWidget* owner, const PickAnswer& answer)
{
    TPub_ListClientForm picker(context, owner);
    picker.onChosen = answer;
    context.opener().exec(picker);
}

std::optional<QString> ChooseCustomer(AppContext& context, QWidget* owner)
{
    std::optional<QString> chosen;
    // The callback writes to a local by reference. This works because the picker is destroyed
    // before PickCustomer returns; closing without a choice leaves chosen empty.
    PickCustomer(context, owner, [&chosen](const QString& name) { chosen = name; });
    return chosen;
}

}  // namespace kestrova
