/*
 * Describes the stock note windows as data and translates between that data, the note header and
 * the picked lines. Each builder returns a NoteWindow with its header fields, line source and
 * texts; NoteFormOf() finds the builder through the note type. A window's line source and mode
 * word lead through PricingOfMode() to a pricing, which LineOf() uses to turn a picked row into a
 * line. A field's role decides where its text lives, and StoredColumn(), HeaderValue() and
 * SetHeaderValue() must agree on that. Fields refer to each other by name in plain strings, so a
 * renamed field must be changed wherever it is mentioned.
 */
#include "stock/NoteForms.h"

using namespace Qt::StringLiterals;

namespace kestrova {


// Goods coming in, picked from the item master at the purchase price, which the user may change.
// Enter goes from cxTextEdit2 to 6 to 7 and on to cxTextEdit4, which is not in this list:
// NoteEntryForm gives that name to the 经办人 edit. The type box starts on 材料入库, one of its own
// choices; a changed choice list must keep that true.
NoteWindow StockInWindow()
{
    return {
        .windowClass = u"TEnterInLibNoteForm"_s,
        .kind = NoteKind::StockIn,
        .numberCaption = u"入库单编号:"_s,
        .hint = u"双击选择交货单位及收料仓库，在表中双击选择要入库的物品。"_s,
        .client = QSize(800, 540),
        .fields =
            {
                {.name = u"cxTextEdit2"_s, .caption = u"交货单位:"_s, .row = 1, .col = 0, .maxLength = 100,
                 .role = FieldRole::Partner, .picker = HeaderPicker::Supplier, .focusAfterPick = u"cxTextEdit6"_s,
                 .enterTo = u"cxTextEdit6"_s},
                {.name = u"cxTextEdit6"_s, .caption = u"摘  要:"_s, .row = 1, .col = 2, .maxLength = 100,
                 .role = FieldRole::Summary, .picker = HeaderPicker::Summary, .focusAfterPick = u"cxTextEdit6"_s,
                 .enterTo = u"cxTextEdit7"_s},
                {.name = u"cxTextEdit7"_s, .caption = u"收料仓库:"_s, .row = 2, .col = 0, .maxLength = 24,
                 .readOnly = true, .role = FieldRole::Warehouse, .picker = HeaderPicker::Warehouse,
                 .focusAfterPick = u"cxTextEdit6"_s, .enterTo = u"cxTextEdit4"_s,
                 .required = u"请选择对应的收料仓库再进行保存!"_s},
                {.name = u"cxComboBox1"_s, .caption = u"入库类型:"_s, .row = 2, .col = 2, .maxLength = 24,
                 .column = u"入库类型"_s,
                 .choices = {u"材料入库"_s, u"产品入库"_s, u"工程材料"_s, u"办公耗材"_s, u"仪器工具"_s, u"劳保用品"_s,
                             u"固定资产"_s, u"特殊采购"_s, u"服务采购"_s, u"办公家俬"_s, u"其他入库"_s},
                 .initial = u"材料入库"_s},
            },
        .secondSigner = u"质量验收人:"_s,
        .quantityTitle = u"入库数量"_s,
        .priceEditable = true,
        .lines = LineSource::ItemMaster,
        .lineMode = u"入库单录入"_s,
        .linesFrom = u"cxTextEdit7"_s,
        .noWarehouse = u"请先双击选择收料仓库,谢谢!"_s,
    };
}

// Goods going out, picked from stock. The price is not editable, and the mode word 出库单录入 stands
// for AverageCost, so a line carries the average cost of the picked row. The type box is listed
// before the warehouse, though it stands to its right: row and col give the place, while list
// order counts in FirstMissingField().
NoteWindow StockOutWindow()
{
    return {
        .windowClass = u"TEnterOutLibNoteForm"_s,
        .kind = NoteKind::StockOut,
        .numberCaption = u"出库单编号:"_s,
        .hint = u"双击选择领用单位及出料仓库，在表中双击选择要出库的物品。"_s,
        .client = QSize(800, 540),
        .fields =
            {
                {.name = u"cxTextEdit2"_s, .caption = u"领用单位:"_s, .row = 1, .col = 0, .maxLength = 50,
                 .role = FieldRole::Partner, .picker = HeaderPicker::Unit, .pickerHeading = u"出库领用单位"_s,
                 .focusAfterPick = u"cxTextEdit2"_s, .enterTo = u"cxTextEdit6"_s},
                {.name = u"cxTextEdit6"_s, .caption = u"摘  要:"_s, .row = 1, .col = 2, .maxLength = 50,
                 .role = FieldRole::Summary, .picker = HeaderPicker::Summary, .focusAfterPick = u"cxTextEdit6"_s,
                 .enterTo = u"cxTextEdit7"_s},
                {.name = u"cxComboBox1"_s, .caption = u"出库类型:"_s, .row = 2, .col = 2, .maxLength = 24,
                 .column = u"出库类型"_s,
                 .choices = {u"工程领用"_s, u"生产领用"_s, u"销售出库"_s, u"使用领用"_s, u"其他领用"_s},
                 .initial = u"生产领用"_s},
                {.name = u"cxTextEdit7"_s, .caption = u"出料仓库:"_s, .row = 2, .col = 0, .maxLength = 24,
                 .readOnly = true, .role = FieldRole::Warehouse, .picker = HeaderPicker::Warehouse,
                 .focusAfterPick = u"cxTextEdit6"_s, .enterTo = u"cxTextEdit4"_s,
                 .required = u"请选择对应的出料仓库再进行保存!"_s},
            },
        .secondSigner = u"审核人:"_s,
        .makerTyped = true,
        .secondSignerEnterTo = u"BitBtn1"_s,
        .quantityTitle = u"出库数量"_s,
        .priceEditable = false,
        .stockTitle = u"库存数量"_s,
        .stockFormat = u"##0.###"_s,
        .paintOverStock = true,
        .lines = LineSource::Stock,
        .lineMode = u"出库单录入"_s,
        .linesFrom = u"cxTextEdit7"_s,
        .noWarehouse = u"请先双击选择出料仓库,谢谢!"_s,
    };
}

// Moves goods between two warehouses, so two fields use the same picker but differ in role:
// cxTextEdit2 is Warehouse, the sending side, and cxTextEdit7 is Destination. Swapping the roles
// would reverse the transfer. The lines come from cxTextEdit2, because the stock that matters is
// that of the sending warehouse. Both fields are required, and with both empty the sending one is
// reported first, as it stands first in the list.
NoteWindow TransferWindow()
{
    return {
        .windowClass = u"TEnterAttemperNoteForm"_s,
        .kind = NoteKind::Transfer,
        .numberCaption = u"调拨单编号:"_s,
        .hint = u"双击选择调出仓库及调入仓库，在表中双击选择要调拨的物品。"_s,
        .client = QSize(800, 540),
        .fields =
            {
                {.name = u"cxTextEdit2"_s, .caption = u"调出仓库:"_s, .row = 1, .col = 0, .maxLength = 24,
                 .readOnly = true, .role = FieldRole::Warehouse, .picker = HeaderPicker::Warehouse,
                 .focusAfterPick = u"cxTextEdit7"_s, .enterTo = u"cxTextEdit7"_s,
                 .required = u"请选择对应的调出仓库再进行保存!"_s},
                {.name = u"cxTextEdit6"_s, .caption = u"摘  要:"_s, .row = 2, .col = 0, .maxLength = 100,
                 .role = FieldRole::Summary, .picker = HeaderPicker::Summary, .focusAfterPick = u"cxTextEdit6"_s,
                 .enterTo = u"cxTextEdit8"_s},
                {.name = u"cxTextEdit7"_s, .caption = u"调入仓库:"_s, .row = 1, .col = 2, .maxLength = 24,
                 .readOnly = true, .role = FieldRole::Destination, .picker = HeaderPicker::Warehouse,
                 .focusAfterPick = u"cxTextEdit6"_s, .enterTo = u"cxTextEdit6"_s,
                 .required = u"请选择对应的调入仓库再进行保存!"_s},
                {.name = u"cxTextEdit8"_s, .caption = u"调拨原因:"_s, .row = 2, .col = 2, .maxLength = 100,
                 .column = u"调拨原因"_s, .enterTo = u"DBGridEh1"_s},
            },
        .secondSigner = u"审核人:"_s,
        .quantityTitle = u"调拨数量"_s,
        .priceEditable = false,
        .stockTitle = u"调出仓库库存"_s,
        .stockFormat = u"##0.###"_s,
        .lines = LineSource::Stock,
        .lineMode = u"调拨单录入"_s,
        .linesFrom = u"cxTextEdit2"_s,
        .noWarehouse = u"请先双击选择调出仓库,谢谢!"_s,
        .printChecksSaved = false,
    };
}

// Has no warehouse field, so linesFrom and noWarehouse are left out and the items come from the
// item master. Its mode word stands for Typed, which brings no price along, so the price column
// has to be editable. Here cxTextEdit7 is the reason, a required text stored in 直拨原因, and not a
// warehouse as in the other windows.
NoteWindow DirectIssueWindow()
{
    return {
        .windowClass = u"TEnterDirectnessNoteForm"_s,
        .kind = NoteKind::DirectIssue,
        .numberCaption = u"直拨单编号:"_s,
        .hint = u"双击选择领用单位，在表中双击选择要直拨的物品。"_s,
        .client = QSize(800, 540),
        .fields =
            {
                {.name = u"cxTextEdit2"_s, .caption = u"领用单位:"_s, .row = 1, .col = 0, .maxLength = 100,
                 .role = FieldRole::Partner, .picker = HeaderPicker::Unit, .pickerHeading = u"领用单位清单"_s,
                 .focusAfterPick = u"cxTextEdit2"_s, .enterTo = u"cxTextEdit6"_s},
                {.name = u"cxTextEdit6"_s, .caption = u"摘  要:"_s, .row = 1, .col = 2, .maxLength = 100,
                 .role = FieldRole::Summary, .picker = HeaderPicker::Summary, .focusAfterPick = u"cxTextEdit6"_s,
                 .enterTo = u"cxTextEdit7"_s},
                {.name = u"cxTextEdit7"_s, .caption = u"直拨原因:"_s, .row = 2, .col = 0, .maxLength = 100,
                 .column = u"直拨原因"_s, .enterTo = u"DBGridEh1"_s, .required = u"请输入直拨原因,再进行保存!"_s},
            },
        .secondSigner = u"审核人:"_s,
        .quantityTitle = u"数量"_s,
        .priceEditable = true,
        .lines = LineSource::ItemMaster,
        .lineMode = u"直拨单录入"_s,
        .printChecksSaved = false,
    };
}

// Picks from stock at average cost, but the price can be typed over, unlike in the stock-out
// window. cxTextEdit8 has the caption 入库单号 and is stored in 目标单编号: captions are for the user, and
// the column name is what links the field to the stored value. Its Enter leads back to
// cxTextEdit7, from where it goes on to cxTextEdit4.
NoteWindow ReturnToSupplierWindow()
{
    return {
        .windowClass = u"TEnterExitNoteForm"_s,
        .kind = NoteKind::ReturnToSupplier,
        .numberCaption = u"退出单编号:"_s,
        .hint = u"双击选择返还单位及出料仓库，在表中双击选择要返还出库的物品。"_s,
        .client = QSize(800, 540),
        .fields =
            {
                {.name = u"cxTextEdit2"_s, .caption = u"返还单位:"_s, .row = 1, .col = 0, .maxLength = 100,
                 .role = FieldRole::Partner, .picker = HeaderPicker::Unit, .pickerHeading = u"返还单位清单"_s,
                 .focusAfterPick = u"cxTextEdit2"_s, .enterTo = u"cxTextEdit6"_s},
                {.name = u"cxTextEdit6"_s, .caption = u"摘  要:"_s, .row = 1, .col = 2, .maxLength = 100,
                 .role = FieldRole::Summary, .picker = HeaderPicker::Summary, .focusAfterPick = u"cxTextEdit6"_s,
                 .enterTo = u"cxTextEdit7"_s},
                {.name = u"cxTextEdit7"_s, .caption = u"出料仓库:"_s, .row = 2, .col = 0, .maxLength = 24,
                 .readOnly = true, .role = FieldRole::Warehouse, .picker = HeaderPicker::Warehouse,
                 .focusAfterPick = u"cxTextEdit6"_s, .enterTo = u"cxTextEdit4"_s,
                 .required = u"请选择对应的出料仓库再进行保存!"_s},
                {.name = u"cxTextEdit8"_s, .caption = u"入库单号:"_s, .row = 2, .col = 2, .column = u"目标单编号"_s,
                 .enterTo = u"cxTextEdit7"_s, .toolTip = u"注意:若录入入库单号则是将整个入库单读入!"_s,
                 .trimmed = true},
            },
        .secondSigner = u"审核人:"_s,
        .makerTyped = true,
        .makerAfterSave = true,
        .secondSignerEnterTo = u"BitBtn1"_s,
        .quantityTitle = u"退出数量"_s,
        .priceEditable = true,
        .stockTitle = u"库存数量"_s,
        .stockFormat = u"##0.###"_s,
        .lines = LineSource::Stock,
        .lineMode = u"入库退出单录入"_s,
        .linesFrom = u"cxTextEdit7"_s,
        .noWarehouse = u"请先双击选择出料仓库,谢谢!"_s,
    };
}

// Takes goods back from a unit, with lines picked from stock and a price that starts at the
// average cost. Enter runs 2, 6, 8 and then cxTextEdit4, passing over the warehouse, which is
// read-only and filled by its picker. The reason has the caption 退回原因 but is stored in 退货原因, so
// the two words must not be unified here alone.
NoteWindow ReturnToStockWindow()
{
    return {
        .windowClass = u"TEnterUntreadNoteForm"_s,
        .kind = NoteKind::ReturnToStock,
        .numberCaption = u"退库单编号:"_s,
        .hint = u"双击选择退回单位及收料仓库，在表中双击选择要退回的物品。"_s,
        .client = QSize(800, 540),
        .fields =
            {
                {.name = u"cxTextEdit2"_s, .caption = u"退回单位:"_s, .row = 1, .col = 0, .maxLength = 100,
                 .role = FieldRole::Partner, .picker = HeaderPicker::Unit, .pickerHeading = u"退回单位清单"_s,
                 .focusAfterPick = u"cxTextEdit2"_s, .enterTo = u"cxTextEdit6"_s},
                {.name = u"cxTextEdit6"_s, .caption = u"摘 要:"_s, .row = 1, .col = 2, .maxLength = 100,
                 .role = FieldRole::Summary, .picker = HeaderPicker::Summary, .focusAfterPick = u"cxTextEdit6"_s,
                 .enterTo = u"cxTextEdit8"_s},
                {.name = u"cxTextEdit7"_s, .caption = u"收料仓库:"_s, .row = 2, .col = 0, .maxLength = 24,
                 .readOnly = true, .role = FieldRole::Warehouse, .picker = HeaderPicker::Warehouse,
                 .focusAfterPick = u"cxTextEdit6"_s, .enterTo = u"cxTextEdit6"_s,
                 .required = u"请选择对应的出料仓库再进行保存!"_s},
                {.name = u"cxTextEdit8"_s, .caption = u"退回原因:"_s, .row = 2, .col = 2, .maxLength = 100,
                 .column = u"退货原因"_s, .enterTo = u"cxTextEdit4"_s},
            },
        .secondSigner = u"审核人:"_s,
        .makerTyped = true,
        .quantityTitle = u"退回数量"_s,
        .priceEditable = true,
        .lines = LineSource::Stock,
        .lineMode = u"出库退回单录入"_s,
        .linesFrom = u"cxTextEdit7"_s,
        .noWarehouse = u"请先双击选择收料仓库,谢谢!"_s,
        .printChecksSaved = false,
    };
}

// Sets a title of its own, which the other builders do not. There is no Partner field, so the
// fields leave the header's partner alone. The mode word 盘盈盘损单入 is spelt the same way in
// PricingOfMode(); changing it in one place only would leave the window without a pricing.
NoteWindow StockTakeWindow()
{
    return {
        .windowClass = u"TEnterPanDianNoteForm"_s,
        .kind = NoteKind::StockTakeProfit,
        .title = u"盘盈盘损单"_s,
        .numberCaption = u"盘盈损单编号:"_s,
        .hint = u"双击选择要盘点的仓库，在表中双击选择要盘盈或盘损的物品。"_s,
        .client = QSize(800, 540),
        .fields =
            {
                {.name = u"cxTextEdit6"_s, .caption = u"摘 要:"_s, .row = 1, .col = 0, .maxLength = 100,
                 .role = FieldRole::Summary, .picker = HeaderPicker::Summary, .focusAfterPick = u"cxTextEdit6"_s,
                 .enterTo = u"cxTextEdit7"_s},
                {.name = u"cxTextEdit7"_s, .caption = u"盘点仓库:"_s, .row = 1, .col = 2, .maxLength = 24,
                 .readOnly = true, .role = FieldRole::Warehouse, .picker = HeaderPicker::Warehouse,
                 .focusAfterPick = u"cxTextEdit6"_s, .enterTo = u"DBGridEh1"_s,
                 .required = u"请选择对应的收料仓库再进行保存!"_s},
            },
        .secondSigner = u"审核人:"_s,
        .makerTyped = true,
        .secondSignerEnterTo = u"BitBtn1"_s,
        .quantityTitle = u"数量"_s,
        .priceEditable = true,
        .stockTitle = u"帐面数量"_s,
        .stockFormat = u"##0.###"_s,
        .lines = LineSource::Stock,
        .lineMode = u"盘盈盘损单入"_s,
        .linesFrom = u"cxTextEdit7"_s,
        .noWarehouse = u"请先双击选择盘点仓库,谢谢!"_s,
        .printChecksSaved = false,
    };
}

// Works like the stock-out window: lines from stock, average cost, and a price that cannot be
// typed. It differs in the partner, which uses the picker Own, and in having no type box, so its
// header has no value stored under a column of its own.
NoteWindow OutsourcingIssueWindow()
{
    return {
        .windowClass = u"TEnterWWOutNoteForm"_s,
        .kind = NoteKind::OutsourcingIssue,
        .numberCaption = u"委外出库单编号:"_s,
        .hint = u"双击选择领用单位及出料仓库，在表中双击选择要出库的物品。"_s,
        .client = QSize(800, 540),
        .fields =
            {
                {.name = u"cxTextEdit2"_s, .caption = u"委托单位:"_s, .row = 1, .col = 0, .maxLength = 100,
                 .role = FieldRole::Partner, .picker = HeaderPicker::Own, .focusAfterPick = u"cxDateEdit2"_s,
                 .enterTo = u"cxTextEdit6"_s},
                {.name = u"cxTextEdit6"_s, .caption = u"摘  要:"_s, .row = 1, .col = 2, .maxLength = 100,
                 .role = FieldRole::Summary, .picker = HeaderPicker::Summary, .enterTo = u"cxTextEdit7"_s},
                {.name = u"cxTextEdit7"_s, .caption = u"出料仓库:"_s, .row = 2, .col = 0, .maxLength = 24,
                 .readOnly = true, .role = FieldRole::Warehouse, .picker = HeaderPicker::Warehouse,
                 .focusAfterPick = u"cxTextEdit6"_s, .enterTo = u"cxTextEdit4"_s,
                 .required = u"请选择对应的出料仓库再进行保存!"_s},
            },
        .secondSigner = u"审核人:"_s,
        .makerTyped = true,
        .makerAfterSave = true,
        .quantityTitle = u"出库数量"_s,
        .priceEditable = false,
        .stockTitle = u"库存数量"_s,
        .stockFormat = u"##0.###"_s,
        .paintOverStock = true,
        .lines = LineSource::Stock,
        .lineMode = u"委外出库单录入"_s,
        .linesFrom = u"cxTextEdit7"_s,
        .noWarehouse = u"请先双击选择出料仓库,谢谢!"_s,
    };
}

// Receives goods like the stock-in window, with items from the item master at an editable purchase
// price. Its fields name no enterTo. It is the one builder here that sets quitAsks to false.
NoteWindow OutsourcingReceiptWindow()
{
    return {
        .windowClass = u"TEnterWWInLibNoteForm"_s,
        .kind = NoteKind::OutsourcingReceipt,
        .numberCaption = u"委外入库单编号:"_s,
        .hint = u"双击选择委托公司及收料仓库，在表中双击选择要入库的物品。"_s,
        .client = QSize(800, 540),
        .fields =
            {
                {.name = u"cxTextEdit2"_s, .caption = u"委托公司:"_s, .row = 1, .col = 0, .maxLength = 100,
                 .role = FieldRole::Partner, .picker = HeaderPicker::Own, .focusAfterPick = u"cxTextEdit6"_s},
                {.name = u"cxTextEdit6"_s, .caption = u"摘  要:"_s, .row = 1, .col = 2, .maxLength = 100,
                 .role = FieldRole::Summary, .picker = HeaderPicker::Summary},
                {.name = u"cxTextEdit7"_s, .caption = u"收料仓库:"_s, .row = 2, .col = 0, .maxLength = 24,
                 .readOnly = true, .role = FieldRole::Warehouse, .picker = HeaderPicker::Warehouse,
                 .focusAfterPick = u"cxTextEdit6"_s, .required = u"请选择对应的收料仓库再进行保存!"_s},
            },
        .secondSigner = u"审核人:"_s,
        .quantityTitle = u"入库数量"_s,
        .priceEditable = true,
        .lines = LineSource::ItemMaster,
        .lineMode = u"委外入库单录入"_s,
        .linesFrom = u"cxTextEdit7"_s,
        .noWarehouse = u"请先双击选择收料仓库,谢谢!"_s,
        .quitAsks = false,
    };
}

// A note type whose form pointer is null has no window described here, and the caller gets
// nullopt. Otherwise the description is built anew on each call, so the caller owns it and must
// keep it alive while pointing into its fields.
std::optional<NoteWindow> NoteFormOf(NoteKind kind)
{
    if (NoteWindow (*form)() = NoteTypeOf(kind).form)
        return form();
    return std::nullopt;
}

// Picker and word must both match: 入库单录入 with ItemMaster gives PurchasePrice, while the same word
// with Stock gives nullopt. The words are compared exactly with the windows' lineMode, so a new
// window needs a row here as well.
std::optional<LinePricing> PricingOfMode(LineSource picker, const QString& modeWord)
{
    struct Mode {
        LineSource picker;
        QString word;
        LinePricing pricing;
    };
    static const Mode modes[] = {
        {LineSource::ItemMaster, u"入库单录入"_s, LinePricing::PurchasePrice},
        {LineSource::ItemMaster, u"委外入库单录入"_s, LinePricing::PurchasePrice},
        {LineSource::ItemMaster, u"直拨单录入"_s, LinePricing::Typed},
        {LineSource::Stock, u"出库单录入"_s, LinePricing::AverageCost},
        {LineSource::Stock, u"调拨单录入"_s, LinePricing::AverageCost},
        {LineSource::Stock, u"入库退出单录入"_s, LinePricing::AverageCost},
        {LineSource::Stock, u"出库退回单录入"_s, LinePricing::AverageCost},
        {LineSource::Stock, u"盘盈盘损单入"_s, LinePricing::AverageCost},
        {LineSource::Stock, u"委外出库单录入"_s, LinePricing::AverageCost},
        {LineSource::Stock, u"送货单录入"_s, LinePricing::WholesaleAtCost},
        {LineSource::Stock, u"送货单修改"_s, LinePricing::Wholesale},
    };
    for (const Mode& m : modes)
        if (m.picker == picker && m.word == modeWord)
            return m.pricing;
    return std::nullopt;
}

// Copies the picked row and lets the pricing decide the prices. Fields a pricing does not mention
// keep the value that PickedLine starts with; the barcode, for one, is filled only for the two
// wholesale pricings.
PickedLine LineOf(const PickRow& row, LinePricing pricing)
{
    PickedLine line;
    line.item = row.item;
    line.name = row.name;
    line.packing = row.packing;
    line.unit = row.unit;
    line.stockQuantity = row.stockQuantity;
    switch (pricing) {
    case LinePricing::Typed:
        break;
    case LinePricing::PurchasePrice:
        // A purchase price of 0 is taken as none and is not written. The average cost below is
        // written even when it is 0.
        if (row.purchasePrice != 0.0)
            line.unitPrice = row.purchasePrice;
        break;
    case LinePricing::AverageCost:
        line.unitPrice = row.averageCost;
        break;
    // Both take the wholesale price as unit price, and only WholesaleAtCost adds the cost. With a
    // wholesale price of 12 and an average cost of 8, WholesaleAtCost gives unit price 12 and cost
    // price 8, while Wholesale gives 12 and leaves the cost price alone.
    case LinePricing::Wholesale:
    case LinePricing::WholesaleAtCost:
        line.barcode = row.barcode;
        line.unitPrice = row.wholesalePrice;
        if (pricing == LinePricing::WholesaleAtCost)
            line.costPrice = row.averageCost;
        break;
    }
    return line;
}

// The first three roles get their column from the note type, so one role can be stored under
// different names in different tables. The summary is 摘要 whatever the type. In a transfer,
// cxTextEdit7 yields the type's destinationColumn and cxTextEdit8 yields 调拨原因. A new role needs a
// case both here and in roleText().
QString StoredColumn(const NoteType& type, const HeaderField& field)
{
    switch (field.role) {
    case FieldRole::Warehouse:
        return type.warehouseColumn;
    case FieldRole::Destination:
        return type.destinationColumn;
    case FieldRole::Partner:
        return type.partnerColumn;
    case FieldRole::Summary:
        return u"摘要"_s;
    case FieldRole::Column:
        return field.column;
    }
    return {};
}

namespace {

// The header's own text a role stands for; none for a column of the note
// type's own (kept among the header's other values).
template <typename Header>
auto roleText(Header& header, FieldRole role) -> decltype(&header.warehouse)
{
    // The template serves reading and writing alike: a const header gives a pointer to const text,
    // a plain one a pointer that can be written through. This needs the four texts to have the
    // same type.
    switch (role) {
    case FieldRole::Warehouse:
        return &header.warehouse;
    case FieldRole::Destination:
        return &header.destination;
    case FieldRole::Partner:
        return &header.partner;
    case FieldRole::Summary:
        return &header.summary;
    case FieldRole::Column:
        break;
    }
    return nullptr;
}

}  // namespace

// A column that has not been set reads as empty, the same as one set to empty text, so a caller
// cannot tell the two apart.
QString HeaderValue(const NoteHeader& header, const HeaderField& field)
{
    if (const QString* text = roleText(header, field.role))
        return *text;
    for (const auto& [column, value] : header.others)
        if (column == field.column)
            return value.toString();
    return {};
}

// Replaces an existing value instead of adding a second one. Setting 调拨原因 to A and then to B
// leaves one entry with B; since HeaderValue() returns the first match, a second entry would never
// be read.
void SetHeaderValue(NoteHeader& header, const HeaderField& field, const QString& text)
{
    if (QString* own = roleText(header, field.role)) {
        *own = text;
        return;
    }
    for (auto& [column, value] : header.others)
        if (column == field.column) {
            value = text;
            return;
        }
    header.others.push_back({field.column, text});
}

// Returns the first field, in list order, that has a required message but no text, or null when
// none is missing. Fields with choices are passed over. The text is not trimmed here, so a single
// blank counts as filled unless valueOf trims it. The pointer leads into form.fields, so form must
// outlive its use and must not be a temporary.
const HeaderField* FirstMissingField(const NoteWindow& form, const std::function<QString(const HeaderField&)>& valueOf)
{
    for (const HeaderField& f : form.fields)
        if (!f.required.isEmpty() && f.choices.isEmpty() && valueOf(f).isEmpty())
            return &f;
    return nullptr;
}

}  // namespace kestrova
