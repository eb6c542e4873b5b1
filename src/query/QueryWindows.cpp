// The seven note query windows, each a description on the query frame.

#include "query/NoteQueryForm.h"

using namespace Qt::StringLiterals;

namespace kestrova {

namespace {
// As a number pattern this groups thousands and keeps three decimals: 1234.5 reads 1,234.500.
const QString kQuantity = u"#,##0.000"_s;
// The same pattern with two decimals: 1234.5 reads 1,234.50.
const QString kMoney = u"#,##0.00"_s;
}  // namespace

// Like the other functions here, it only returns a description and opens or queries nothing.
// Designated initialisers must follow the declaration order of the struct, so a newly used field
// goes in its declared place; fields left out keep their defaults.
QueryWindow StockInQueryWindow()
{
    // The two criteria refer to each other by widget name: pickerClears holds the .name of the
    // combo box, so renaming one means changing both. The link goes one way, as the combo box
    // names nothing to clear. This is the only window here that sets .match, and with a criterion
    // its order shrinks from three columns to the number alone.
    return {
        .windowClass = u"TFindInLibNoteForm"_s,
        .kind = NoteKind::StockIn,
        .heading = u"入库单查询"_s,
        .criteria = {{.name = u"cxTextEdit1"_s, .caption = u"交货单位"_s, .maxLength = 24, .column = u"交货单位"_s,
                      .match = QueryMatch::Contains, .picker = QueryPicker::Unit, .pickerHeading = u"交货单位清单"_s,
                      .f1Opens = true, .pickerClears = u"cxComboBox1"_s},
                     {.name = u"cxComboBox1"_s, .caption = u"入库类型"_s, .maxLength = 24, .column = u"入库类型"_s,
                      .choices = {u"材料入库"_s, u"产品入库"_s, u"工程材料"_s, u"办公耗材"_s, u"仪器工具"_s,
                                  u"劳保用品"_s, u"固定资产"_s, u"特殊采购"_s, u"服务采购"_s, u"办公家俬"_s,
                                  u"其他入库"_s}}},
        .order = u"入库单编号, 入库日期, 收料仓库"_s,
        .orderWithCriterion = u"入库单编号"_s,
        .columns = {{u"入库单编号"_s, {}, 90},
                    {u"入库日期"_s, {}, 90},
                    {u"交货单位"_s, {}, 120},
                    {u"摘要"_s, {}, 120},
                    {u"入库总数量"_s, {}, 90, kQuantity, kQuantity},
                    {u"总金额"_s, {}, 90, kMoney, kMoney},
                    {u"入库类型"_s, {}, 80},
                    {u"收料仓库"_s, {}, 80},
                    {u"经办人"_s, {}, 60, {}, {}, true}},
        .footerText = u"合 计"_s,
        .frozen = 4,
        .enterMovesFocus = true,
    };
}

// The two criteria name each other in both clears and pickerClears, which sets them up as
// alternatives rather than a combination. A third criterion would have to be fitted into these
// pairs.
QueryWindow StockOutQueryWindow()
{
    // One column goes by three wordings: the criterion's .column is 领料部门, its caption 领用单位 and the
    // grid entry's second text 领用部门. Only the first has to match the data. The order with a
    // criterion drops 出料仓库 and keeps number and date.
    return {
        .windowClass = u"TFindOutLibNoteForm"_s,
        .kind = NoteKind::StockOut,
        .heading = u"出库单查询"_s,
        .criteria = {{.name = u"cxTextEdit1"_s, .caption = u"领用单位"_s, .maxLength = 24, .column = u"领料部门"_s,
                      .picker = QueryPicker::Unit, .pickerHeading = u"领用单位清单"_s, .f1Opens = true,
                      .clears = u"cxTextEdit2"_s, .pickerClears = u"cxTextEdit2"_s,
                      .notFound = u"没有找到你所输入的领用单位的出库单信息!"_s},
                     {.name = u"cxTextEdit2"_s, .caption = u"经办人"_s, .column = u"经办人"_s,
                      .picker = QueryPicker::Handler, .f1Opens = true, .clears = u"cxTextEdit1"_s,
                      .pickerClears = u"cxTextEdit1"_s, .notFound = u"没有找到你所输入的经办人的出库单信息!"_s}},
        .order = u"出库单编号, 出库日期, 出料仓库"_s,
        .orderWithCriterion = u"出库单编号, 出库日期"_s,
        .columns = {{u"出库单编号"_s, {}, 90},
                    {u"出库日期"_s, {}, 90},
                    {u"领料部门"_s, u"领用部门"_s, 100},
                    {u"摘要"_s, {}, 110},
                    {u"出库总数量"_s, {}, 90, kQuantity, kQuantity},
                    {u"总金额"_s, {}, 90, kMoney, kMoney},
                    {u"出库类型"_s, {}, 80},
                    {u"出料仓库"_s, {}, 80},
                    {u"经办人"_s, {}, 60, {}, {}, true}},
        .footerText = u"合 计"_s,
        .frozen = 1,
    };
}

// Has a single criterion with the warehouse picker, and so gives no picker heading, unlike the
// criteria that use the unit picker.
QueryWindow TransferQueryWindow()
{
    // The two formats of 调拨数量 differ on purpose of layout only: as patterns, 1234.5 reads
    // 1,234.500 in the first and 1,234.5 in the second, where # leaves out unneeded zeros.
    return {
        .windowClass = u"TFindAttemperNoteForm"_s,
        .kind = NoteKind::Transfer,
        .heading = u"调拨单查询"_s,
        .criteria = {{.name = u"cxTextEdit1"_s, .caption = u"调出仓库"_s, .maxLength = 24, .column = u"调出仓库"_s,
                      .picker = QueryPicker::Warehouse, .notFound = u"没有找到你所输入调出仓库的调拨单信息!"_s}},
        .order = u"调拨单编号, 调拨日期"_s,
        .notFoundAlways = true,
        .columns = {{u"调拨单编号"_s, {}, 90},
                    {u"调拨日期"_s, {}, 90},
                    {u"摘要"_s, {}, 120},
                    {u"调出仓库"_s, {}, 90},
                    {u"调入仓库"_s, {}, 90},
                    {u"调拨数量"_s, {}, 90, kQuantity, u"#,###.###"_s},
                    {u"金额合计"_s, {}, 90, kMoney, kMoney}},
        .footerText = u"合 计"_s,
    };
}

// The leanest of the windows with a criterion: it sets no length limit, F1 flag or not-found text,
// so those fields stay at their defaults.
QueryWindow DirectIssueQueryWindow()
{
    // The picker heading speaks of 领用单位 although the criterion's column is 领用部门; the heading is
    // only text and can change without touching the search.
    return {
        .windowClass = u"TFindDirectnessNoteForm"_s,
        .kind = NoteKind::DirectIssue,
        .heading = u"直拨单查询"_s,
        .criteria = {{.name = u"cxTextEdit1"_s, .caption = u"领用部门"_s, .column = u"领用部门"_s,
                      .picker = QueryPicker::Unit, .pickerHeading = u"领用单位清单"_s}},
        .order = u"直拨单编号, 直拨日期"_s,
        .orderWithCriterion = u"直拨单编号"_s,
        .columns = {{u"直拨单编号"_s, {}, 90},
                    {u"直拨日期"_s, {}, 90},
                    {u"领用部门"_s, {}, 110},
                    {u"摘要"_s, {}, 130},
                    {u"直拨数量"_s, {}, 90, kQuantity, kQuantity},
                    {u"金额合计"_s, {}, 90, kMoney, kMoney}},
        .footerText = u"合 计"_s,
        .frozen = 1,
    };
}

// Number and date are 退出单编号 and 退出日期 here, but 退货单编号 and 退货日期 in the return to stock window. The
// names are close and must not be swapped when one description is copied from the other.
QueryWindow ReturnToSupplierQueryWindow()
{
    // The names in the order string also appear in .columns, as in every window here, so renaming
    // a column means changing both places. The windows with notFoundAlways give no separate order
    // for a search with a criterion.
    return {
        .windowClass = u"TFindExitNoteForm"_s,
        .kind = NoteKind::ReturnToSupplier,
        .heading = u"入库退出单查询"_s,
        .criteria = {{.name = u"cxTextEdit1"_s, .caption = u"返还单位"_s, .maxLength = 24, .column = u"返还单位"_s,
                      .picker = QueryPicker::Unit, .pickerHeading = u"返还单位清单"_s, .f1Opens = true,
                      .notFound = u"没有找到你所输入的返还单位的入库退出单信息!"_s}},
        .order = u"退出单编号, 退出日期"_s,
        .notFoundAlways = true,
        .columns = {{u"退出单编号"_s, {}, 90},
                    {u"退出日期"_s, {}, 90},
                    {u"返还单位"_s, {}, 110},
                    {u"摘要"_s, {}, 120},
                    {u"出料仓库"_s, {}, 90},
                    {u"退出数量"_s, {}, 90, kQuantity, kQuantity},
                    {u"总金额"_s, {}, 90, kMoney, kMoney}},
        .footerText = u"合 计"_s,
        .frozen = 1,
    };
}

// Every column except 摘要 carries a second text, which says 退回 or 总金额 where the column itself says
// otherwise. The order string has to use the first form, 退货单编号, not 退回单编号.
QueryWindow ReturnToStockQueryWindow()
{
    // The criterion captioned 退回单位 works on 客户名称, the same column that the grid entry relabels as
    // 退回单位.
    return {
        .windowClass = u"TFindUntreadNoteForm"_s,
        .kind = NoteKind::ReturnToStock,
        .heading = u"出库退回单查询"_s,
        .criteria = {{.name = u"cxTextEdit1"_s, .caption = u"退回单位"_s, .maxLength = 24, .column = u"客户名称"_s,
                      .picker = QueryPicker::Unit, .pickerHeading = u"退回单位清单"_s, .f1Opens = true,
                      .notFound = u"没有找到你所输入的退回单位的出库退回单信息!"_s}},
        .order = u"退货单编号, 退货日期"_s,
        .notFoundAlways = true,
        .columns = {{u"退货单编号"_s, u"退回单编号"_s, 90},
                    {u"退货日期"_s, u"退回日期"_s, 90, {}, {}, true},
                    {u"客户名称"_s, u"退回单位"_s, 110},
                    {u"摘要"_s, {}, 120},
                    {u"退货仓库"_s, u"退回仓库"_s, 90},
                    {u"退货数量"_s, u"退回数量"_s, 90, kQuantity, kQuantity},
                    {u"退货金额"_s, u"总金额"_s, 90, kMoney, kMoney}},
        .footerText = u"合 计"_s,
    };
}

// Has no criteria at all, and is the only window here to set openingShowsAll and f1ListsLines. Its
// kind is StockTakeProfit although the heading covers profit and loss; the rows carry 盘点盈状态, which
// is also the second sort column.
QueryWindow StockTakeQueryWindow()
{
    // The second formats have neither grouping nor fixed decimals: as patterns, 1234.5 reads
    // 1,234.50 in the first format of 总金额 and 1234.5 in the second.
    return {
        .windowClass = u"TFindCheckInOutNoteForm"_s,
        .kind = NoteKind::StockTakeProfit,
        .heading = u"盘盈损单查询"_s,
        .order = u"盘损盈单编号, 盘点盈状态"_s,
        .openingShowsAll = true,
        .columns = {{u"盘损盈单编号"_s, {}, 100},
                    {u"盘点日期"_s, {}, 90},
                    {u"摘要"_s, {}, 120},
                    {u"盘点盈状态"_s, u"状态"_s, 60, {}, {}, true},
                    {u"盘盈损仓库"_s, {}, 90},
                    {u"总数量"_s, {}, 90, kQuantity, u"###.###"_s},
                    {u"总金额"_s, {}, 90, kMoney, u"###.##"_s},
                    {u"经办人"_s, {}, 60, {}, {}, true}},
        .footerText = u"总 计"_s,
        .f1ListsLines = true,
    };
}

}  // namespace kestrova
