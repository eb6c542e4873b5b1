/*
 * Builds the list of note types once and answers lookups on it, by kind or by the source word
 * found in the journal. Two small helpers make the movement rules, one for goods coming in and one
 * for goods going out, so an entry states only what differs from the usual case. Both lookups walk
 * the list in declaration order and return the first match, so the order of entries decides
 * between two that share a source word.
 */
#include "stock/NoteTypes.h"

#include "stock/NoteForms.h"
#include "stock/NoteRules.h"
#include "stock/NoteViews.h"

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace kestrova {

namespace {

// The stock direction is fixed here, but the journal columns and the sign are chosen separately,
// which lets goods come in while the journal takes back an earlier issue. The braces fill
// MovementRule by position, so a field added or moved in that struct must be followed here and in
// issue(). The warehouse comes last because only a transfer's second movement needs another one
// than the main.
MovementRule receive(const QString& business, JournalColumns columns, int sign,
                     DepartmentSource department = DepartmentSource::Partner, const QString& word = {},
                     WarehouseRole warehouse = WarehouseRole::Main)
{
    return {StockOperation::Receive, warehouse, business, columns, sign, department, word};
}

// The counterpart of receive(), tied to the main warehouse: no note type issues from its
// destination. The word is only meaningful with DepartmentSource::FixedWord and stays empty
// otherwise.
MovementRule issue(const QString& business, JournalColumns columns, int sign,
                   DepartmentSource department = DepartmentSource::Partner, const QString& word = {})
{
    return {StockOperation::Issue, WarehouseRole::Main, business, columns, sign, department, word};
}

// Entries use designated initializers, which must follow the order of the fields in NoteType. A
// text left out stays empty, and for several fields that switches something off: without overStock
// the line check skips the stock comparison, without negativePrice it accepts a negative price,
// without source the type cannot be found by a journal word.
std::vector<NoteType> declare()
{
    // The two business words are shared: a return carries the word of the movement it takes back,
    // so a return to the supplier is booked under 物品入库 although its goods leave the warehouse.
    const QString in = u"物品入库"_s;
    const QString out = u"物品出库"_s;
    const auto R = JournalColumns::Receipt;
    const auto I = JournalColumns::Issue;
    // Also the message of the stock-take and direct issue notes, so a change of wording here shows
    // in those too.
    const QString stockInZero = u"您的入库单中有一项物品入库数量为零, 请先修改或删除再进行保存!"_s;
    // The profit entry doubles as the pattern for the loss. Neither sets overStock, so LineRefusal
    // does not compare a stock-take line with the stock.
    const NoteType stockTake{
        .kind = NoteKind::StockTakeProfit, .name = u"盘盈损单"_s, .prefix = u"PD"_s,
        .headerTable = u"盘损盈单主表"_s, .numberColumn = u"盘损盈单编号"_s, .lineTable = u"盘损盈单明细表"_s,
        .lineIdColumn = u"盘损盈单明细编号"_s, .dateColumn = u"盘点日期"_s, .warehouseColumn = u"盘盈损仓库"_s,
        .summaryCopyColumn = u"备注"_s, .quantityTotalColumn = u"总数量"_s, .totalColumn = u"总金额"_s,
        .secondSignerColumn = u"审批人"_s, .source = u"盘盈盘损单"_s, .logSentence = u"保存盘盈损单,编号是:"_s,
        .zeroQuantity = stockInZero, .layout = PrintedNote::StockTake, .detailView = u"TShowPanDianNoteForm"_s, .form = &StockTakeWindow, .view = &StockTakeView,
        .movements = {receive(in, R, +1, DepartmentSource::FixedWord, u"盘点仓库"_s)},
        // One table for both kinds: the kind is stored in 盘点盈状态.
        .derived = {{kStockTakeStateColumn, DerivedFrom::Word, kStockTakeProfit}}};
    // A copy, so tables, prefix, source word, form and view stay the same for both kinds, and a
    // change to the pattern reaches the loss as well. Only the kind, the movements and the derived
    // column differ.
    NoteType loss = stockTake;
    loss.kind = NoteKind::StockTakeLoss;
    // Assigning replaces the copied receipt; adding to it would book both. A loss of 3 is issued
    // as 3 and stands as +3 in the issue columns, not as a negative receipt.
    loss.movements = {issue(out, I, +1, DepartmentSource::FixedWord, u"盘点"_s)};
    loss.derived = {{kStockTakeStateColumn, DerivedFrom::Word, kStockTakeLoss}};
    // The profit entry must stay ahead of the loss, because both have the same source word and
    // NoteKindOfSource takes the first. Returns pair a stock direction with the opposite journal
    // columns and a negative sign: returning 4 to the supplier issues 4 from stock and books -4 as
    // receipt, while 4 returned to stock are received and booked as -4 in issue. A transfer has
    // two movements, the issue from its source running before the receipt at its destination. A
    // direct issue has none, so its lines move no stock and write no journal rows through this
    // list.
    return {
        {.kind = NoteKind::StockIn, .name = u"入库单"_s, .prefix = u"IL"_s, .headerTable = u"入库单主表"_s,
         .numberColumn = u"入库单编号"_s, .lineTable = u"入库单明细表"_s, .lineIdColumn = u"入库单明细编号"_s,
         .dateColumn = u"入库日期"_s, .warehouseColumn = u"收料仓库"_s, .partnerColumn = u"交货单位"_s,
         .summaryCopyColumn = u"备注"_s, .quantityTotalColumn = u"入库总数量"_s, .totalColumn = u"总金额"_s,
         .secondSignerColumn = u"审批人"_s, .source = u"入库单"_s, .logSentence = u"保存入库单,编号是:"_s,
         .zeroQuantity = stockInZero, .layout = PrintedNote::StockIn, .detailView = u"TShowInLibNoteForm"_s, .form = &StockInWindow, .view = &StockInView,
         .movements = {receive(in, R, +1)}},
        {.kind = NoteKind::StockOut, .name = u"出库单"_s, .prefix = u"OL"_s, .headerTable = u"出库单主表"_s,
         .numberColumn = u"出库单编号"_s, .lineTable = u"出库单明细表"_s, .lineIdColumn = u"出库单明细编号"_s,
         .dateColumn = u"出库日期"_s, .warehouseColumn = u"出料仓库"_s, .partnerColumn = u"领料部门"_s,
         .summaryCopyColumn = u"出库用途"_s, .quantityTotalColumn = u"出库总数量"_s, .totalColumn = u"总金额"_s,
         .secondSignerColumn = u"审核人"_s, .source = u"出库单"_s, .logSentence = u"保存出库单,编号是:"_s,
         .zeroQuantity = u"您的出库单中有一项物品出库数量为零, 请先修改或删除再进行保存!"_s,
         .overStock = u"您的出库单中有一项物品出库数量大于库存数量, 不能保存!"_s, .layout = PrintedNote::StockOut,
         .detailView = u"TShowOutLibNoteForm"_s, .form = &StockOutWindow, .view = &StockOutView, .movements = {issue(out, I, +1)}},
        {.kind = NoteKind::Transfer, .name = u"调拨单"_s, .prefix = u"PT"_s, .headerTable = u"调拨单主表"_s,
         .numberColumn = u"调拨单编号"_s, .lineTable = u"调拨单明细表"_s, .lineIdColumn = u"调拨单明细编号"_s,
         .dateColumn = u"调拨日期"_s, .warehouseColumn = u"调出仓库"_s, .destinationColumn = u"调入仓库"_s,
         .quantityTotalColumn = u"调拨数量"_s, .totalColumn = u"金额合计"_s, .secondSignerColumn = u"审批人"_s,
         .source = u"调拨单"_s, .logSentence = u"保存调拨单,编号是:"_s,
         .zeroQuantity = u"您的调拨单中有一项物品调拨数量为零, 请先修改或删除再进行保存!"_s,
         .overStock = u"您的调拨单中有一项物品调拨出库数量大于库存数量, 不能保存!"_s, .layout = PrintedNote::Transfer,
         .detailView = u"TShowAttemperNoteForm"_s, .form = &TransferWindow, .view = &TransferView,
         .movements = {issue(out, I, +1, DepartmentSource::MainWarehouse),
                       receive(in, R, +1, DepartmentSource::MainWarehouse, {}, WarehouseRole::Destination)}},
        {.kind = NoteKind::DirectIssue, .name = u"直拨单"_s, .prefix = u"PP"_s, .headerTable = u"直拨单主表"_s,
         .numberColumn = u"直拨单编号"_s, .lineTable = u"直拨单明细表"_s, .lineIdColumn = u"直拨单明细编号"_s,
         .dateColumn = u"直拨日期"_s, .partnerColumn = u"领用部门"_s, .quantityTotalColumn = u"直拨数量"_s,
         .totalColumn = u"金额合计"_s, .secondSignerColumn = u"审批人"_s, .logSentence = u"保存直拨单,编号是:"_s,
         .zeroQuantity = stockInZero, .layout = PrintedNote::DirectIssue, .detailView = u"TShowDirectNoteForm"_s, .form = &DirectIssueWindow, .view = &DirectIssueView},
        {.kind = NoteKind::ReturnToSupplier, .name = u"入库退出单"_s, .prefix = u"PO"_s,
         .headerTable = u"入库退出单主表"_s, .numberColumn = u"退出单编号"_s, .lineTable = u"入库退出单明细表"_s,
         .lineIdColumn = u"退出单明细编号"_s, .dateColumn = u"退出日期"_s, .warehouseColumn = u"出料仓库"_s,
         .partnerColumn = u"返还单位"_s, .quantityTotalColumn = u"退出数量"_s, .totalColumn = u"总金额"_s,
         .secondSignerColumn = u"审核人"_s, .source = u"入库退出单"_s, .logSentence = u"输入入库退出单,编号是:"_s,
         .zeroQuantity = u"您的入库退出单中有一项物品出库数量为零, 请先修改或删除再进行保存!"_s,
         .overStock = u"您的入库退出单中有一项物品退出数量大于库存数量, 不能保存!"_s,
         .layout = PrintedNote::ReturnToSupplier, .detailView = u"TShowExitLibNoteForm"_s, .form = &ReturnToSupplierWindow, .view = &ReturnToSupplierView,
         .movements = {issue(in, R, -1)}},
        {.kind = NoteKind::ReturnToStock, .name = u"出库退回单"_s, .prefix = u"PI"_s,
         .headerTable = u"出库退回单主表"_s, .numberColumn = u"退货单编号"_s, .lineTable = u"出库退回单明细表"_s,
         .lineIdColumn = u"退货单明细编号"_s, .dateColumn = u"退货日期"_s, .warehouseColumn = u"退货仓库"_s,
         .partnerColumn = u"客户名称"_s, .quantityTotalColumn = u"退货数量"_s, .totalColumn = u"退货金额"_s,
         .secondSignerColumn = u"审核人"_s, .source = u"出库退回单"_s, .logSentence = u"保存出库退回单,编号是:"_s,
         .zeroQuantity = u"您的出库退回单中有一项物品退回数量为零, 请先修改或删除再进行保存!"_s,
         .layout = PrintedNote::ReturnToStock, .detailView = u"TShowUntreadNoteForm"_s, .form = &ReturnToStockWindow, .view = &ReturnToStockView,
         .movements = {receive(out, I, -1)}},
        stockTake,
        loss,
        {.kind = NoteKind::OutsourcingIssue, .name = u"委外加工出库单"_s, .prefix = u"WO"_s,
         .headerTable = u"委托加工单主表"_s, .numberColumn = u"外委加工单编号"_s, .lineTable = u"委托加工单明细表"_s,
         .lineIdColumn = u"外委加工单明细编号"_s, .dateColumn = u"委托日期"_s, .warehouseColumn = u"出库仓库"_s,
         .partnerColumn = u"委托公司"_s, .summaryCopyColumn = u"备注"_s, .quantityTotalColumn = u"委托数量"_s,
         .totalColumn = u"金额合计"_s, .secondSignerColumn = u"审核人"_s, .source = u"委外加工出库单"_s, .logSentence = u"保存委外出库单,编号是:"_s,
         .zeroQuantity = u"您的委外出库单中有一项物品出库数量为零, 请先修改或删除再进行保存!"_s,
         .overStock = u"您的委外出库单中有一项物品出库数量大于库存数量, 不能保存!"_s,
         .layout = PrintedNote::OutsourcingIssue, .detailView = u"TShowWWOutNoteForm"_s, .form = &OutsourcingIssueWindow, .view = &OutsourcingIssueView,
         .movements = {issue(u"外委加工出库"_s, I, +1)},
         // The goods cannot be due back before they leave.
         .dueColumn = u"应收日期"_s},
        {.kind = NoteKind::OutsourcingReceipt, .name = u"委外加工入库单"_s, .prefix = u"WI"_s,
         .headerTable = u"委托加工入库单主表"_s, .numberColumn = u"外委加工单编号"_s,
         .lineTable = u"委托加工入库单明细表"_s, .lineIdColumn = u"外委加工单明细编号"_s,
         .dateColumn = u"委托日期"_s, .warehouseColumn = u"收料仓库"_s, .partnerColumn = u"委托公司"_s,
         .summaryCopyColumn = u"备注"_s, .quantityTotalColumn = u"委托数量"_s, .totalColumn = u"金额合计"_s, .secondSignerColumn = u"审核人"_s,
         .source = u"委外加工入库单"_s, .logSentence = u"保存委外入库单,编号是:"_s,
         .zeroQuantity = u"您的委外入库单中有一项物品入库数量为零, 请先修改或删除再进行保存!"_s,
         .negativePrice = u"您的委外入库单中有一项物品单价为负数, 请修改后再进行保存!"_s,
         .layout = PrintedNote::OutsourcingReceipt, .detailView = u"TShowWWInLibNoteForm"_s, .form = &OutsourcingReceiptWindow, .view = &OutsourcingReceiptView,
         .movements = {receive(u"委托物品入库"_s, R, +1)},
         // The receipt stores its date and quantity again as due and received.
         .derived = {{u"应收日期"_s, DerivedFrom::Date},
                     {u"应收数量"_s, DerivedFrom::QuantityTotal},
                     {u"实收数量"_s, DerivedFrom::QuantityTotal}}},
        // Saving a delivery note moves no stock: that is done by issuing it
        // at once or by a later shipment, both as stock-out notes.
        {.kind = NoteKind::Delivery, .name = u"送货单"_s, .prefix = u"SE"_s, .headerTable = u"销售单主表"_s,
         .numberColumn = u"销售单编号"_s, .lineTable = u"销售单明细表"_s, .lineIdColumn = u"销售单明细编号"_s,
         .dateColumn = u"销售日期"_s, .warehouseColumn = u"发货仓库"_s, .partnerColumn = u"收货单位"_s,
         .quantityTotalColumn = u"总数量"_s, .totalColumn = u"总金额"_s, .secondSignerColumn = u"审核人"_s,
         .logSentence = u"保存送货单,编号是:"_s,
         .zeroQuantity = u"您的送货单中有一项物品出库数量为零, 请先修改或删除再进行保存!"_s,
         .overStock = u"您的送货单中有一项物品出库数量大于库存数量, 不能保存!"_s, .layout = PrintedNote::Delivery,
         .detailView = u"TShowFahuoNoteForm"_s, .view = &DeliveryView,
         .lineColumns = {u"商品编号"_s, u"商品名称"_s, u"商品规格"_s, u"商品单位"_s, u"商品单价"_s, u"商品数量"_s,
                         u"金额合计"_s}},
    };
}

}  // namespace

// The list is built on the first call, and the language runs that initialization once even if
// threads arrive together. It is const and lives until the program ends, so references to its
// entries can be kept.
const std::vector<NoteType>& NoteTypes()
{
    static const std::vector<NoteType> types = declare();
    return types;
}

// A kind added to the enum but not to declare() compiles and shows up only here, as an exception
// on the first lookup.
const NoteType& NoteTypeOf(NoteKind kind)
{
    for (const NoteType& t : NoteTypes())
        if (t.kind == kind)
            return t;
    throw std::logic_error("note kind without a declaration");
}

// The comparison is exact, with no trimming. Types without a source word are skipped, since an
// empty argument would otherwise match the first of them, the direct issue.
std::optional<NoteKind> NoteKindOfSource(const QString& source)
{
    for (const NoteType& t : NoteTypes())
        if (!t.source.isEmpty() && t.source == source)
            return t.kind;
    return std::nullopt;
}

}  // namespace kestrova
