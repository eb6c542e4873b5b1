/*
 * Describes and drives the windows that enter a delivery note, edit a stored one, and ship several
 * selected notes as one stock-out note. Each window is a NoteWindow description given to the
 * shared entry form, which calls back into the overrides here for picking and saving. For editing
 * and shipping, loadNote or loadSelected has to succeed before the window is run, as they fill the
 * fields and lines. On saving, postNote gathers the lines and passes them to a DeliveryService
 * made for that call, which does the storing.
 */
#include "sales/ui/DeliveryForms.h"

#include "query/ApproverPicker.h"
#include "preview/NotePrintPreview.h"
#include "sales/ui/CustomerWindows.h"
#include "stock/NoteRead.h"
#include "values/Rounding.h"
#include "ui/AppContext.h"
#include "ui/MessageService.h"
#include "ui/WindowOpener.h"

using namespace Qt::StringLiterals;

namespace kestrova {

namespace {

// Header fields shared by entry and editing. The warehouse is read-only in both; with
// warehousePicked false it has no picker either, so a stored note keeps the warehouse it was
// loaded with.
std::vector<HeaderField> deliveryFields(bool warehousePicked)
{
    HeaderField warehouse{.name = u"cxTextEdit7"_s, .caption = u"发货仓库:"_s, .row = 2, .col = 0, .maxLength = 24,
                          .readOnly = true, .role = FieldRole::Warehouse,
                          .required = u"请选择对应的发货仓库再进行保存!"_s};
    // After a warehouse is picked the focus goes to 摘要. Fields are referred to by name here, so
    // renaming cxTextEdit6 means changing this string as well.
    if (warehousePicked) {
        warehouse.picker = HeaderPicker::Warehouse;
        warehouse.focusAfterPick = u"cxTextEdit6"_s;
    }
    // 备注 must stay last, because DeliveryEditWindow reaches it with fields.back().
    return {
        {.name = u"cxTextEdit2"_s, .caption = u"收货单位:"_s, .row = 1, .col = 0, .maxLength = 100,
         .role = FieldRole::Partner, .picker = HeaderPicker::Own},
        {.name = u"cxTextEdit6"_s, .caption = u"摘 要:"_s, .row = 1, .col = 2, .maxLength = 100,
         .role = FieldRole::Summary, .picker = HeaderPicker::Summary},
        warehouse,
        {.name = u"cxTextEdit8"_s, .caption = u"备 注:"_s, .row = 2, .col = 2, .maxLength = 100,
         .column = u"备注"_s, .tabLast = true},
    };
}

}  // namespace

NoteWindow DeliveryEntryWindow()
{
    // Designated initializers have to follow the order in which NoteWindow declares its members.
    // linesFrom names the warehouse field, which is why noWarehouse asks for a warehouse to be
    // picked first.
    return {
        .windowClass = u"TEnterFahuoNoteForm"_s,
        .kind = NoteKind::Delivery,
        .title = u"送货单"_s,
        .numberCaption = u"送货单编号:"_s,
        .hint = u"双击选择收货单位及发货仓库，在表中双击选择要出库的物品。请按Delete键删除一行。"_s,
        .client = QSize(820, 540),
        .fields = deliveryFields(true),
        .secondSigner = u"审核人:"_s,
        .makerTyped = true,
        .quantityTitle = u"数量"_s,
        .priceEditable = true,
        .stockTitle = u"库存数量"_s,
        .stockFormat = u"##0.###"_s,
        .paintOverStock = true,
        .lines = LineSource::Stock,
        .lineMode = u"送货单录入"_s,
        .linesFrom = u"cxTextEdit7"_s,
        .noWarehouse = u"请先双击选择发货仓库,谢谢!"_s,
        .barcodeColumn = true,
        .lockAfterSave = true,
        .savedMessage = u"送货单保存成功,现可以打印送货单或关闭本窗口!"_s,
        .printAfterSaveOnly = true,
    };
}

// Starts from the entry description and overrides what differs, so a setting added for entry also
// applies to editing unless it is changed back here.
NoteWindow DeliveryEditWindow()
{
    NoteWindow w = DeliveryEntryWindow();
    w.windowClass = u"TEditFahuoNoteForm"_s;
    w.title = u"送货单修改"_s;
    w.hint = u"请直接修改错误的数量或单价, 然后按保存保存修改后的送货单。"_s;
    w.fields = deliveryFields(false);
    // Has to come after the new fields are assigned, since deliveryFields sets tabLast to true.
    w.fields.back().tabLast = false;  // 备注 comes before the buttons here
    w.paintOverStock = false;
    w.lineMode = u"送货单修改"_s;
    // The note keeps its stored number, which postNote reads back from cxTextEdit1.
    w.makesNumber = false;
    w.quitAsks = false;
    w.savedMessage = u"送货单修改保存成功,现可以打印或关闭本窗口!"_s;
    w.printAfterSaveOnly = false;
    return w;
}

NoteWindow ShipmentWindow()
{
    // The lines are not picked by the user: loadSelected supplies them from the selected notes,
    // hence LineSource::Loaded. 出库类型 and 发货仓库 are read-only and are filled by the constructor and
    // by loadSelected.
    return {
        .windowClass = u"TEnterDoFanHuoNoteForm"_s,
        .kind = NoteKind::StockOut,
        .title = u"发货出库单"_s,
        .numberCaption = u"出库单编号:"_s,
        .hint = u"可将多张送货单合成一张出库单出库。保存后将按出库单从仓库扣减物品数量。"_s,
        .client = QSize(820, 520),
        .fields =
            {
                {.name = u"cxTextEdit2"_s, .caption = u"收货单位:"_s, .row = 1, .col = 0, .maxLength = 100,
                 .role = FieldRole::Partner, .picker = HeaderPicker::Own},
                {.name = u"cxTextEdit6"_s, .caption = u"摘  要:"_s, .row = 1, .col = 2, .maxLength = 100,
                 .role = FieldRole::Summary, .picker = HeaderPicker::Summary},
                {.name = u"cxTextEdit9"_s, .caption = u"出库类型:"_s, .row = 2, .col = 2, .readOnly = true,
                 .column = u"出库类型"_s},
                {.name = u"cxTextEdit7"_s, .caption = u"发货仓库:"_s, .row = 2, .col = 0, .readOnly = true,
                 .role = FieldRole::Warehouse},
            },
        .secondSigner = u"审核人:"_s,
        .quantityTitle = u"出库数量"_s,
        .stockTitle = u"库存数量"_s,
        .stockFormat = u"##0.###"_s,
        .paintOverStock = true,
        .lines = LineSource::Loaded,
        .deleteLineButton = false,
        .quitAsks = false,
        .lockAfterSave = true,
        .savedMessage = u"发货出库单保存成功,现在可以打印出库单!"_s,
        .savedAgain = u"本单已保存过,不用重复保存!"_s,
    };
}

// The base form builds the fields from the description first; the members then look them up by
// name, so these names must match those in deliveryFields.
DeliveryNoteForm::DeliveryNoteForm(AppContext& context, const NoteWindow& description, QWidget* parent)
    : NoteEntryForm(context, description, parent),
      cxTextEdit2(textField(u"cxTextEdit2"_s)),
      cxTextEdit6(textField(u"cxTextEdit6"_s)),
      cxTextEdit7(textField(u"cxTextEdit7"_s)),
      cxTextEdit8(textField(u"cxTextEdit8"_s))
{
}

// The field needs no check, as 收货单位 is the one field described with HeaderPicker::Own. An empty
// result means the picker was closed without a choice.
std::optional<QString> DeliveryNoteForm::pickOwn(const HeaderField& field)
{
    Q_UNUSED(field);
    return ChooseCustomer(context(), this);
}

void DeliveryNoteForm::pickSecondSigner()
{
    TListWordToFindForm picker(context(), this);
    picker.onChosen = [this](const QString& name) { cxTextEdit5->setText(name); };
    context().opener().exec(picker);
}

// Turns the grid's saved rows into note lines and adds up their cost. Each line's cost is rounded
// before it is added: a cost price of 2.5 and a quantity of 4 add 10. A missing price or cost
// counts as 0, so such a line is still saved.
DeliveryNote DeliveryNoteForm::deliveryNote(const NoteHeader& header) const
{
    DeliveryNote note;
    note.header = header;
    double cost = 0;
    for (const int r : lines()->savedRows()) {
        const NoteLinesModel::Line& l = lines()->line(r);
        // The quantity is read without a check, which relies on savedRows() giving only rows that
        // have one.
        NoteLine line{l.item, l.name, l.packing, l.unit, l.price.value_or(0.0), *l.quantity, lines()->amount(r),
                      l.remark, {{u"条形码"_s, l.barcode}}};
        const double costPrice = l.cost.value_or(0.0);
        cost += RoundMoney(costPrice * line.quantity);
        // The line is moved away here, so its quantity has to be used before this. lines and
        // costPrices grow together, and entry i of one belongs to entry i of the other.
        note.lines.push_back(std::move(line));
        note.costPrices.push_back(costPrice);
    }
    // The cost total as the hidden footer shows it.
    note.costTotal = RoundTo(cost, -2);
    return note;
}

TEnterFahuoNoteForm::TEnterFahuoNoteForm(AppContext& context, QWidget* parent)
    : DeliveryNoteForm(context, DeliveryEntryWindow(), parent)
{
    CheckBox1 = new QCheckBox(u"同时出库"_s, body());
    CheckBox1->setObjectName(u"CheckBox1"_s);
    placeInHeader(CheckBox1, {}, 0, 4);
    // Puts the check box between the warehouse and the first button. Qt builds the tab chain pair
    // by pair, so the two calls must stay in this order.
    setTabOrder(cxTextEdit7, CheckBox1);
    setTabOrder(CheckBox1, BitBtn1);
}

Result<QString> TEnterFahuoNoteForm::postNote(const NoteHeader& header, QString* tried)
{
    DeliveryService service(context().db(), context().clock());
    return service.saveNew(deliveryNote(header), CheckBox1->isChecked(), context().operatorName(), tried);
}

TEditFahuoNoteForm::TEditFahuoNoteForm(AppContext& context, QWidget* parent)
    : DeliveryNoteForm(context, DeliveryEditWindow(), parent)
{
}

bool TEditFahuoNoteForm::loadNote(const QString& number)
{
    auto note = ReadDeliveryNote(context().db(), number);
    if (!note) {
        context().messages().failure(note.status());
        return false;
    }
    // A read that succeeds with an empty header means the note no longer exists, which gets its
    // own message instead of a failure.
    if (note->header.isEmpty()) {
        context().messages().plain(DeliveryService::kNoteGone);
        return false;
    }
    const auto text = [&](const char* column) { return note->header.value(QString::fromUtf8(column)).toString(); };
    cxTextEdit1->setText(number);
    cxDateEdit1->setDate(note->header.value(u"销售日期"_s).toDate());
    cxTextEdit2->setText(text("收货单位"));
    cxTextEdit6->setText(text("摘要"));
    cxTextEdit8->setText(text("备注"));
    cxTextEdit7->setText(text("发货仓库"));
    cxTextEdit3->setText(text("制单人"));
    cxTextEdit4->setText(text("经办人"));
    cxTextEdit5->setText(text("审核人"));
    std::vector<PickedLine> picked;
    // PickedLine is filled by position, so this order must follow its members; loadSelected fills
    // the same type the same way.
    for (const StoredDelivery::Line& l : note->lines)
        picked.push_back({l.item, l.name, l.packing, l.unit, l.price, std::nullopt, l.stock, l.barcode, l.quantity,
                          l.remark});
    setLines(picked);
    return true;
}

Result<QString> TEditFahuoNoteForm::postNote(const NoteHeader& header, QString* tried)
{
    // The caller's tried is set before saving, so it holds the number even when saveEdit fails. It
    // may be null.
    const QString number = cxTextEdit1->text();
    if (tried)
        *tried = number;
    DeliveryService service(context().db(), context().clock());
    if (Status s = service.saveEdit(number, deliveryNote(header), context().operatorName()); !s)
        return s;
    return number;
}

// Reads the header again from the database, so edits not yet saved do not affect the total, and a
// note deleted in the meantime is reported instead of printed.
void TEditFahuoNoteForm::BitBtn3Click()
{
    const QString number = cxTextEdit1->text();
    auto header = ReadNoteHeader(context().db(), type(), number);
    if (!header)
        return context().messages().failure(header.status());
    if (header->isEmpty())
        return context().messages().plain(DeliveryService::kNoteGone);
    OpenNotePrintPreview(context(), type().layout, number, header->value(type().totalColumn).toDouble(), this);
}

TEnterDoFanHuoNoteForm::TEnterDoFanHuoNoteForm(AppContext& context, QWidget* parent)
    : NoteEntryForm(context, ShipmentWindow(), parent),
      cxTextEdit2(textField(u"cxTextEdit2"_s)),
      cxTextEdit6(textField(u"cxTextEdit6"_s)),
      cxTextEdit7(textField(u"cxTextEdit7"_s)),
      cxTextEdit9(textField(u"cxTextEdit9"_s))
{
    setWindowTitle(u"发货处理"_s);
    // The field is read-only, so the type is put in here and not typed by the user.
    cxTextEdit9->setText(kShipmentOutType);
}

bool TEnterDoFanHuoNoteForm::loadSelected()
{
    DeliveryService service(context().db(), context().clock());
    auto load = service.loadShipment();
    if (!load) {
        context().messages().warning(load.status());
        return false;
    }
    // Remembers which notes were loaded. postNote ships exactly this list, together with the lines
    // in the grid, and does not ask for the selection again.
    notes_ = load->notes;
    cxTextEdit7->setText(load->warehouse);
    // The notes' one 收货单位, so that a quick save does not leave 领料部门 empty.
    cxTextEdit2->setText(load->customer);
    std::vector<PickedLine> picked;
    // The item's cost goes into the place where loadNote puts the sales price. Barcode and remark
    // stay empty.
    for (const ShipmentLoad::Line& l : load->lines)
        picked.push_back({l.item, l.name, l.packing, l.unit, l.cost, std::nullopt, l.stock, {}, l.quantity, {}});
    setLines(picked);
    cxDateEdit1->setDate(context().clock().today());
    return true;
}

std::optional<QString> TEnterDoFanHuoNoteForm::pickOwn(const HeaderField& field)
{
    Q_UNUSED(field);
    return ChooseCustomer(context(), this);
}

Result<QString> TEnterDoFanHuoNoteForm::postNote(const NoteHeader& header, QString* tried)
{
    DeliveryService service(context().db(), context().clock());
    return service.ship(notes_, header, gridLines(), context().operatorName(), tried);
}

}  // namespace kestrova
