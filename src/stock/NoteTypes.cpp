#include "stock/NoteTypes.h"

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace kestrova {

namespace {

MovementRule receive(const QString& business, JournalColumns columns, int sign,
                     DepartmentSource department = DepartmentSource::Partner, const QString& word = {},
                     WarehouseRole warehouse = WarehouseRole::Main)
{
    return {StockOperation::Receive, warehouse, business, columns, sign, department, word};
}

MovementRule issue(const QString& business, JournalColumns columns, int sign,
                   DepartmentSource department = DepartmentSource::Partner, const QString& word = {})
{
    return {StockOperation::Issue, WarehouseRole::Main, business, columns, sign, department, word};
}

std::vector<NoteType> declare()
{
    const QString in = u"物品入库"_s;
    const QString out = u"物品出库"_s;
    const auto R = JournalColumns::Receipt;
    const auto I = JournalColumns::Issue;
    return {
        {NoteKind::StockIn, u"IL"_s, u"入库单主表"_s, u"入库单编号"_s, u"入库单明细表"_s, u"入库日期"_s,
         u"收料仓库"_s, {}, u"交货单位"_s, u"入库单"_s, u"保存入库单,编号是:"_s, false, {receive(in, R, +1)}},
        {NoteKind::StockOut, u"OL"_s, u"出库单主表"_s, u"出库单编号"_s, u"出库单明细表"_s, u"出库日期"_s,
         u"出料仓库"_s, {}, u"领料部门"_s, u"出库单"_s, u"保存出库单,编号是:"_s, true, {issue(out, I, +1)}},
        {NoteKind::Transfer, u"PT"_s, u"调拨单主表"_s, u"调拨单编号"_s, u"调拨单明细表"_s, u"调拨日期"_s,
         u"调出仓库"_s, u"调入仓库"_s, {}, u"调拨单"_s, u"保存调拨单,编号是:"_s, true,
         {issue(out, I, +1, DepartmentSource::MainWarehouse),
          receive(in, R, +1, DepartmentSource::MainWarehouse, {}, WarehouseRole::Destination)}},
        {NoteKind::DirectIssue, u"PP"_s, u"直拨单主表"_s, u"直拨单编号"_s, u"直拨单明细表"_s, u"直拨日期"_s, {}, {},
         u"领用部门"_s, {}, u"保存直拨单,编号是:"_s, false, {}},
        {NoteKind::ReturnToSupplier, u"PO"_s, u"入库退出单主表"_s, u"退出单编号"_s, u"入库退出单明细表"_s,
         u"退出日期"_s, u"出料仓库"_s, {}, u"返还单位"_s, u"入库退出单"_s, u"输入入库退出单,编号是:"_s, true,
         {issue(in, R, -1)}},
        {NoteKind::ReturnToStock, u"PI"_s, u"出库退回单主表"_s, u"退货单编号"_s, u"出库退回单明细表"_s,
         u"退货日期"_s, u"退货仓库"_s, {}, u"客户名称"_s, u"出库退回单"_s, u"保存出库退回单,编号是:"_s, false,
         {receive(out, I, -1)}},
        {NoteKind::StockTakeProfit, u"PD"_s, u"盘损盈单主表"_s, u"盘损盈单编号"_s, u"盘损盈单明细表"_s,
         u"盘点日期"_s, u"盘盈损仓库"_s, {}, {}, u"盘盈盘损单"_s, u"保存盘盈损单,编号是:"_s, false,
         {receive(in, R, +1, DepartmentSource::FixedWord, u"盘点仓库"_s)}},
        {NoteKind::StockTakeLoss, u"PD"_s, u"盘损盈单主表"_s, u"盘损盈单编号"_s, u"盘损盈单明细表"_s,
         u"盘点日期"_s, u"盘盈损仓库"_s, {}, {}, u"盘盈盘损单"_s, u"保存盘盈损单,编号是:"_s, false,
         {issue(out, I, +1, DepartmentSource::FixedWord, u"盘点"_s)}},
        {NoteKind::OutsourcingIssue, u"WO"_s, u"委托加工单主表"_s, u"外委加工单编号"_s, u"委托加工单明细表"_s,
         u"委托日期"_s, u"出库仓库"_s, {}, u"委托公司"_s, u"委外加工出库单"_s, u"保存委外出库单,编号是:"_s, true,
         {issue(u"外委加工出库"_s, I, +1)}},
        {NoteKind::OutsourcingReceipt, u"WI"_s, u"委托加工入库单主表"_s, u"外委加工单编号"_s,
         u"委托加工入库单明细表"_s, u"委托日期"_s, u"收料仓库"_s, {}, u"委托公司"_s, u"委外加工入库单"_s,
         u"保存委外入库单,编号是:"_s, false, {receive(u"委托物品入库"_s, R, +1)}},
    };
}

}  // namespace

const std::vector<NoteType>& NoteTypes()
{
    static const std::vector<NoteType> types = declare();
    return types;
}

const NoteType& NoteTypeOf(NoteKind kind)
{
    for (const NoteType& t : NoteTypes())
        if (t.kind == kind)
            return t;
    throw std::logic_error("note kind without a declaration");
}

}  // namespace kestrova
