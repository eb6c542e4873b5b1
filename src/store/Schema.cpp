/*
 * Builds the description of the database once per process: tables with their columns and indexes,
 * then views as finished SELECT text. Small helpers turn literals into definitions, declareTables
 * and declareViews collect them, and the Schema constructor adds lookups by table name and text
 * width. No SQL is run here; callers read the result through Schema::instance(), which is const.
 * The views name tables and columns again as plain text, so a rename has to be made in both
 * places.
 */
#include "store/Schema.h"

#include "store/DateColumns.h"

using namespace Qt::StringLiterals;

namespace kestrova {

namespace {

// The names are narrow literals read as UTF-8, so the compiler has to store them as UTF-8 or every
// name comes out garbled. Only text columns carry a width; the other helpers pass 0.
ColumnDef txt(const char* name, int width) { return {QString::fromUtf8(name), ColumnType::Text, width, false}; }
ColumnDef num(const char* name) { return {QString::fromUtf8(name), ColumnType::Float, 0, false}; }
// Differs from `num` only in the last member of ColumnDef, and is used for the four quantity and
// amount columns of 业务流水.
ColumnDef num0(const char* name) { return {QString::fromUtf8(name), ColumnType::Float, 0, true}; }
ColumnDef when(const char* name) { return {QString::fromUtf8(name), ColumnType::DateTime, 0, false}; }
ColumnDef whole(const char* name) { return {QString::fromUtf8(name), ColumnType::Integer, 0, false}; }
ColumnDef autoId(const char* name) { return {QString::fromUtf8(name), ColumnType::AutoIncrement, 0, false}; }
ColumnDef yesNo(const char* name) { return {QString::fromUtf8(name), ColumnType::YesNo, 0, false}; }
// Gives note numbers one shared width, so that a reference such as 来源单编号 can hold any number
// stored in a header.
ColumnDef noteNo(const char* name) { return txt(name, kNoteNumberWidth); }

// The order of the columns matters twice: an index serves searches on its leading columns, and
// Schema::indexName joins the names in this order. The name stays empty here, which means "derive
// it".
IndexDef key(std::initializer_list<const char*> columns, bool unique = false)
{
    IndexDef index;
    for (const char* c : columns)
        index.columns << QString::fromUtf8(c);
    index.unique = unique;
    return index;
}

// Sets a fixed name for an index whose derived one would be unwieldy, such as the nine-column
// index of 业务流水.
IndexDef named(IndexDef index, const char* name)
{
    index.name = QString::fromUtf8(name);
    return index;
}

TableDef table(const char* name, std::vector<ColumnDef> columns, std::vector<IndexDef> indexes = {})
{
    return {QString::fromUtf8(name), std::move(columns), std::move(indexes)};
}

// A note header: unique number, so two workstations can never store one twice;
// the stock notes also by their date (the statistics read a range of days).
TableDef header(const char* name, const char* numberColumn, std::vector<ColumnDef> columns,
                const char* dateColumn = nullptr)
{
    // 入库单主表 gets a unique index on 入库单编号 and a plain one on 入库日期. Headers that pass no date
    // column, such as 盘损盈单主表, get the unique one alone. Both names must also occur in `columns`;
    // nothing here checks that.
    std::vector<IndexDef> indexes{key({numberColumn}, true)};
    if (dateColumn)
        indexes.push_back(key({dateColumn}));
    return table(name, std::move(columns), std::move(indexes));
}

// The seven stock line tables share one shape: read by note, and by item
// (the notes of an item).
TableDef stockLines(const char* name, const char* lineId, const char* numberColumn)
{
    // A note has many lines, so its number is not unique here. Paired with the automatic line id,
    // the first index finds the lines of one note and yields them in id order. Item name,
    // specification and unit are columns of the line itself, so a note can be shown without
    // reading 物品资料表.
    return table(name,
                 {autoId(lineId), noteNo(numberColumn), txt("物品编号", 7), txt("品牌", 24), txt("物品类型", 24),
                  txt("物品名称", 50), txt("物品规格", 24), txt("物品单位", 8), num("物品单价"), num("物品数量"),
                  num("金额合计"), txt("备注", 50)},
                 {key({numberColumn, lineId}), key({"物品编号"})});
}

TableDef outsourcingHeader(const char* name, bool receipt)
{
    std::vector<ColumnDef> columns{
        noteNo("外委加工单编号"), txt("摘要", 50),       when("委托日期"),     when("应收日期"),
        txt("委托公司", 50),      num("委托数量"),       num("金额合计"),      num("应收数量"),
        num("实收数量"),          txt("收料仓库", 24),   txt("出库仓库", 24),  txt("制单人", 8),
        txt("经办人", 8),         txt("审核人", 8)};
    // Goes in before 备注, so that 备注 is at index 14 in the issue table and 15 in the receipt table.
    // Code that reads these headers by position has to know which of the two it has.
    if (receipt)
        columns.push_back(noteNo("对应出库单"));
    columns.push_back(txt("备注", 50));
    return header(name, "外委加工单编号", std::move(columns));
}

TableDef outsourcingLines(const char* name)
{
    // Both line tables keep the header's column name 外委加工单编号, on which the outsourcing view joins
    // them. Unlike the stock lines they have no index by item, so a search by 物品编号 alone has none
    // to use.
    return table(name,
                 {autoId("外委加工单明细编号"), noteNo("外委加工单编号"), txt("物品编号", 7), txt("品牌", 24),
                  txt("物品类型", 24), txt("物品名称", 50), txt("物品规格", 24), txt("物品单位", 8),
                  num("物品单价"), num("物品数量"), num("金额合计"), num("损差率"), num("应交数量"),
                  num("实交数量"), txt("加工后物品编号", 8), txt("备注", 50)},
                 {key({"外委加工单编号", "外委加工单明细编号"})});
}

// The order of the vector is kept in tables_, and the order of columns within a table is what
// columnIndex reports. Widths are written out at each use, so a wider column has to be changed in
// every table that copies its value.
std::vector<TableDef> declareTables()
{
    std::vector<TableDef> t;

    // Master data.
    t.push_back(table("物品类别",
                      {txt("物品分类编号", 3), txt("物品类别", 24), txt("最后编号", 4), txt("所在仓库", 24)},
                      {key({"物品分类编号"}), key({"所在仓库"})}));
    // 物品编号 has a plain index, so the database itself does not refuse a second row with the same
    // number. The width of 7 recurs in the stock lines and 物品库存表, while 业务流水 allows 8.
    t.push_back(table("物品资料表",
                      {txt("物品编号", 7), txt("物品名称", 50), txt("物品规格", 24), txt("物品类别", 24),
                       txt("物品单位", 8), txt("物品品牌", 12), txt("生产商", 50), num("物品重量kg"),
                       num("物品体积"), txt("税则号码", 12), txt("替换号码", 7), num("物品厂价"),
                       num("参考进货价"), num("参考销售价"), txt("默认仓库", 24), txt("默认仓位", 12),
                       txt("条形码", 50), txt("备注", 200), num("最高库存限额"), num("最低库存限额"),
                       num("安全库存数量"), txt("类别编号", 3)},
                      {key({"物品编号"}), key({"物品类别"})}));
    t.push_back(table("物品品牌", {autoId("品牌编号"), txt("品牌名称", 24)}));
    t.push_back(table("仓库信息表",
                      {txt("仓库编号", 2), txt("仓库名称", 24), txt("简称", 12), txt("仓库地址", 50),
                       txt("仓库用途", 50), txt("仓管员", 8)},
                      {key({"仓库编号"}), key({"仓库名称"})}));
    t.push_back(table("仓位信息表",
                      {autoId("仓位编号"), txt("仓位名称", 24), txt("仓库编号", 2), txt("仓库名称", 24),
                       txt("位置描述", 50)},
                      {key({"仓库编号"})}));
    // The index starts with 类别, which suits reading one category in code order. It does not help a
    // search by 单位编号 alone.
    t.push_back(table("部门信息",
                      {txt("单位编号", 3), txt("单位名称", 50), txt("单位地址", 50), txt("单位电话", 50),
                       txt("单位传真", 50), txt("单位帐号", 50), txt("联系人", 8), txt("简称", 12),
                       txt("类别", 12), txt("公司备注说明", 50)},
                      {key({"类别", "单位编号"}), key({"单位名称"})}));
    // The number is unique, unlike those of items, warehouses and departments: a second customer
    // with the same 客户编号 fails at the insert.
    t.push_back(table("客户信息表",
                      {txt("客户编号", 4), txt("客户名称", 50), txt("联系人", 24), txt("职务", 24),
                       txt("联系电话", 50), txt("联系地址", 100), txt("主要产品", 100), txt("电子邮箱", 50),
                       txt("所在区域", 24), txt("客户类型", 24)},
                      {key({"客户编号"}, true), key({"客户名称"})}));
    t.push_back(table("委托加工公司",
                      {txt("公司编号", 3), txt("公司名称", 50), txt("加工类别", 24), txt("联系人", 8),
                       txt("联系电话", 24), txt("公司地址", 50)},
                      {key({"公司编号"}, true)}));
    // The text itself is the unique key, so each summary has one row, with its count beside it.
    t.push_back(table("帐务摘要", {txt("帐务摘要", 50), whole("使用次数")}, {key({"帐务摘要"}, true)}));
    t.push_back(table("公司信息",
                      {txt("公司名称", 50), txt("公司地址", 50), txt("公司电话", 50), txt("公司电传", 50),
                       txt("公司帐号", 50), txt("公司税号", 50), txt("联系人", 8), txt("简称", 12),
                       txt("类别", 12), txt("公司备注说明", 50)}));

    // Operators and the operation log.
    t.push_back(table("操作员信息表",
                      {txt("操作员代号", 4), txt("操作员姓名", 8), txt("操作员类别", 12), txt("操作员密码", 24)},
                      {key({"操作员代号"}), key({"操作员姓名"})}));
    // Several actions can share one 发生时间, so the automatic number is what tells their rows apart.
    // 操作员 is as wide as 操作员姓名, both 8.
    t.push_back(table("操作流水表",
                      {autoId("流水编号"), when("发生时间"), txt("业务内容", 50), txt("操作员", 8)},
                      {key({"发生时间"})}));

    // Stock rows and the business journal.
    t.push_back(table("物品库存表",
                      {autoId("自动编号"), txt("物品编号", 7), txt("物品名称", 50), txt("物品品牌", 24),
                       txt("物品类别", 24), txt("物品型号", 24), txt("物品单位", 8), noteNo("入库单编号"),
                       txt("生产商", 50), num("进货单价"), num("参考零售价"), num("参考批发价"), txt("仓位", 24),
                       txt("仓库", 24), when("入库日期"), num("物品数量"), num("平均成本"), num("实际成本"),
                       num("总成本"), num("总实际成本"), txt("条形码", 50), txt("代替品编号", 24),
                       num("最高库存限额"), num("最低库存限额"), num("安全库存数量"), txt("备注", 100)},
                      {key({"仓库", "物品编号"}), key({"物品编号"}), key({"物品类别", "物品编号"})}));
    // Incoming and outgoing amounts have separate columns, so totals can be summed without looking
    // at a sign or a type. 单据编号 takes the shared note number width, because it has to hold the
    // number of whichever note caused the entry.
    t.push_back(table("业务流水",
                      {autoId("自动编号"), txt("物品编号", 8), txt("物品名称", 50), txt("仓库", 24),
                       num0("入库数量"), num0("入库金额"), num0("出库数量"), num0("出库金额"), when("日期"),
                       txt("业务名称", 50), txt("部门", 50), txt("经办人", 24), txt("品牌", 24),
                       txt("物品类别", 24), txt("物品规格", 24), txt("物品单位", 8), num("物品单价"),
                       txt("备注", 100), txt("单据编号", kNoteNumberWidth), txt("单据来源", 24),
                       num("当时库存"), num("当时金额")},
                      // The flow ledger walks the first two in its orders: by item,
                      // warehouse and entry; by warehouse, item and entry.
                      // And the days with the columns the analyses total: they read
                      // that index alone, not the rows.
                      {key({"物品编号", "仓库", "自动编号"}), key({"仓库", "物品编号", "自动编号"}), key({"日期"}),
                       named(key({"日期", "部门", "经办人", "物品编号", "物品名称", "入库数量", "入库金额", "出库数量",
                                  "出库金额"}),
                             "ix_业务流水_日期合计"),
                       key({"单据编号"}), key({"经办人"})}));

    // Stock notes: headers in their stored order (several windows read the
    // total amount by position), then the line tables.
    t.push_back(header("入库单主表", "入库单编号",
                       {noteNo("入库单编号"), noteNo("来源单编号"), when("入库日期"), txt("交货单位", 50),
                        txt("摘要", 50), txt("收料仓库", 24), num("入库总数量"), num("总金额"), txt("制单人", 8),
                        txt("审批人", 8), txt("经办人", 8), txt("备注", 50), txt("入库类型", 24)},
                       "入库日期"));
    // The total amount is at index 7 here, as in 入库单主表, 调拨单主表, 直拨单主表 and 入库退出单主表, under the name
    // 总金额 or 金额合计. In 出库退回单主表 it is at index 5 and in 盘损盈单主表 at 9. A column added before it shifts
    // the position.
    t.push_back(header("出库单主表", "出库单编号",
                       {noteNo("出库单编号"), when("出库日期"), txt("领料部门", 24), txt("摘要", 50),
                        txt("出料仓库", 24), num("出库总数量"), txt("制单人", 8), num("总金额"), txt("经办人", 8),
                        txt("审核人", 8), txt("出库用途", 50), txt("出库类型", 24)},
                       "出库日期"));
    t.push_back(header("调拨单主表", "调拨单编号",
                       {noteNo("调拨单编号"), when("调拨日期"), txt("调拨原因", 50), num("调拨数量"),
                        txt("制单人", 8), txt("调出仓库", 24), txt("调入仓库", 24), num("金额合计"),
                        txt("审批人", 8), txt("经办人", 8), txt("摘要", 50)},
                       "调拨日期"));
    t.push_back(header("直拨单主表", "直拨单编号",
                       {noteNo("直拨单编号"), when("直拨日期"), txt("摘要", 50), txt("直拨原因", 50),
                        num("直拨数量"), txt("制单人", 8), txt("领用部门", 24), num("金额合计"), txt("审批人", 8),
                        txt("经办人", 8)},
                       "直拨日期"));
    t.push_back(header("入库退出单主表", "退出单编号",
                       {noteNo("退出单编号"), txt("返还单位", 24), txt("摘要", 50), txt("出料仓库", 24),
                        when("退出日期"), noteNo("目标单编号"), num("退出数量"), num("总金额"), txt("制单人", 8),
                        txt("经办人", 8), txt("审核人", 8)},
                       "退出日期"));
    t.push_back(header("出库退回单主表", "退货单编号",
                       {noteNo("退货单编号"), when("退货日期"), txt("客户名称", 50), txt("退货原因", 50),
                        num("退货数量"), num("退货金额"), txt("制单人", 8), txt("经办人", 8), txt("审核人", 8),
                        txt("退货仓库", 24), txt("摘要", 50)},
                       "退货日期"));
    t.push_back(header("盘损盈单主表", "盘损盈单编号",
                       {noteNo("盘损盈单编号"), when("盘点日期"), txt("摘要", 50), txt("盘点盈状态", 12),
                        txt("盘盈损仓库", 24), num("总数量"), txt("制单人", 8), txt("经办人", 8),
                        txt("审批人", 8), num("总金额"), txt("备注", 50)}));
    // The last argument must be spelt exactly as in the matching header, since stockView joins the
    // two tables on one shared column name.
    t.push_back(stockLines("入库单明细表", "入库单明细编号", "入库单编号"));
    t.push_back(stockLines("出库单明细表", "出库单明细编号", "出库单编号"));
    t.push_back(stockLines("调拨单明细表", "调拨单明细编号", "调拨单编号"));
    t.push_back(stockLines("直拨单明细表", "直拨单明细编号", "直拨单编号"));
    t.push_back(stockLines("入库退出单明细表", "退出单明细编号", "退出单编号"));
    t.push_back(stockLines("出库退回单明细表", "退货单明细编号", "退货单编号"));
    t.push_back(stockLines("盘损盈单明细表", "盘损盈单明细编号", "盘损盈单编号"));

    // Outsourced processing.
    t.push_back(outsourcingHeader("委托加工单主表", false));
    // `true` adds 对应出库单, a column of note number width that the issue header does not have.
    t.push_back(outsourcingHeader("委托加工入库单主表", true));
    t.push_back(outsourcingLines("委托加工单明细表"));
    t.push_back(outsourcingLines("委托加工入库单明细表"));

    // Sales delivery.
    t.push_back(header("销售单主表", "销售单编号",
                       {noteNo("销售单编号"), when("销售日期"), txt("收货单位", 50), txt("摘要", 50),
                        txt("备注", 50), txt("发货仓库", 24), num("总数量"), num("总金额"), txt("制单人", 8),
                        txt("经办人", 8), txt("审核人", 8), yesNo("发货标志"), yesNo("选择标志"),
                        yesNo("收款标志")},
                       "销售日期"));
    // Written out in full because its columns are called 商品 rather than 物品 and it has no brand or
    // type, so stockLines does not fit.
    t.push_back(table("销售单明细表",
                      {autoId("销售单明细编号"), noteNo("销售单编号"), txt("商品编号", 12), txt("商品名称", 50),
                       txt("商品规格", 24), txt("商品单位", 8), num("商品单价"), num("商品数量"), num("金额合计"),
                       txt("条形码", 24), txt("备注", 50)},
                      {key({"销售单编号", "销售单明细编号"})}));

    // Purchase orders and project budgets: only emptied by data initialization.
    t.push_back(header("采购单主表", "采购单编号",
                       {noteNo("采购单编号"), when("采购日期"), txt("供应商", 50), txt("摘要", 50), num("总数量"),
                        num("总金额"), txt("制单人", 8), txt("经办人", 8), txt("备注", 50)}));
    // The pair of number and line id again finds the lines of one note in id order; there is no
    // index by item.
    t.push_back(table("采购单明细表",
                      {autoId("采购单明细编号"), noteNo("采购单编号"), txt("物品编号", 7), txt("物品名称", 50),
                       txt("物品规格", 24), txt("物品单位", 8), num("物品单价"), num("物品数量"), num("金额合计"),
                       txt("备注", 50)},
                      {key({"采购单编号", "采购单明细编号"})}));
    t.push_back(header("工程预算单主表", "预算单编号",
                       {noteNo("预算单编号"), when("预算日期"), txt("工程名称", 50), txt("摘要", 50),
                        num("总数量"), num("总金额"), txt("制单人", 8), txt("经办人", 8), txt("备注", 50)}));
    t.push_back(table("工程预算单子表",
                      {autoId("预算单明细编号"), noteNo("预算单编号"), txt("物品编号", 7), txt("物品名称", 50),
                       txt("物品规格", 24), txt("物品单位", 8), num("物品单价"), num("物品数量"), num("金额合计"),
                       txt("备注", 50)},
                      {key({"预算单编号", "预算单明细编号"})}));

    t.push_back({kVersionTable, {whole("版本号")}, {}});
    return t;
}

// Puts an identifier in double quotes but does not double a quote inside it, so it is meant for
// the fixed names declared here.
QString q(const QString& identifier) { return QLatin1Char('"') + identifier + QLatin1Char('"'); }

// One row per line of a stock note, with the note's date, warehouse,
// counterparty and summary.
ViewDef stockView(const char* name, const char* headerTable, const char* lineTable, const char* numberColumn,
                  const char* dateColumn, const QString& warehouse, const QString& partner, bool withBrand)
{
    // `warehouse` and `partner` are SQL expressions and go into the text as they are, so the
    // caller supplies quotes and the `h.` prefix. The table, number and date names come bare and
    // are quoted here.
    ViewDef view;
    view.name = QString::fromUtf8(name);
    view.columns = QStringList{u"日期"_s, u"仓库名称"_s, u"部门名称"_s, u"摘要"_s, u"物品编号"_s, u"物品名称"_s};
    if (withBrand)
        view.columns << u"品牌"_s;
    view.columns << u"物品单位"_s << u"物品数量"_s << u"金额合计"_s;

    QStringList select{u"h."_s + q(QString::fromUtf8(dateColumn)) + u" AS \"日期\""_s,
                       warehouse + u" AS \"仓库名称\""_s, partner + u" AS \"部门名称\""_s,
                       u"h.\"摘要\" AS \"摘要\""_s, u"d.\"物品编号\" AS \"物品编号\""_s,
                       u"d.\"物品名称\" AS \"物品名称\""_s};
    // The brand has to be added at the same place as in view.columns above, as the two lists
    // describe the same columns in the same order.
    if (withBrand)
        select << u"d.\"品牌\" AS \"品牌\""_s;
    select << u"d.\"物品单位\" AS \"物品单位\""_s << u"d.\"物品数量\" AS \"物品数量\""_s
           << u"d.\"金额合计\" AS \"金额合计\""_s;
    const QString number = q(QString::fromUtf8(numberColumn));
    // A note with three lines gives three rows, and a header without lines gives none. For 入库单统计
    // the text ends in FROM "入库单明细表" d INNER JOIN "入库单主表" h ON h."入库单编号" = d."入库单编号".
    view.select = u"SELECT "_s + select.join(u", "_s) + u" FROM "_s + q(QString::fromUtf8(lineTable)) +
                  u" d INNER JOIN "_s + q(QString::fromUtf8(headerTable)) + u" h ON h."_s + number + u" = d."_s +
                  number;
    return view;
}

std::vector<ViewDef> declareViews()
{
    std::vector<ViewDef> v;
    v.push_back(stockView("入库单统计", "入库单主表", "入库单明细表", "入库单编号", "入库日期", u"h.\"收料仓库\""_s,
                          u"h.\"交货单位\""_s, true));
    v.push_back(stockView("出库单统计", "出库单主表", "出库单明细表", "出库单编号", "出库日期", u"h.\"出料仓库\""_s,
                          u"h.\"领料部门\""_s, false));
    // A transfer has two warehouses: the sending one is reported as the warehouse and the
    // receiving one takes the department column.
    v.push_back(stockView("调拨单统计", "调拨单主表", "调拨单明细表", "调拨单编号", "调拨日期", u"h.\"调出仓库\""_s,
                          u"h.\"调入仓库\""_s, false));
    // A direct issue passes no warehouse.
    v.push_back(stockView("直拨单统计", "直拨单主表", "直拨单明细表", "直拨单编号", "直拨日期", u"''"_s,
                          u"h.\"领用部门\""_s, false));
    v.push_back(stockView("退出单统计", "入库退出单主表", "入库退出单明细表", "退出单编号", "退出日期",
                          u"h.\"出料仓库\""_s, u"h.\"返还单位\""_s, false));
    v.push_back(stockView("出库退回单统计", "出库退回单主表", "出库退回单明细表", "退货单编号", "退货日期",
                          u"h.\"退货仓库\""_s, u"h.\"客户名称\""_s, false));

    // Outsourcing: issue lines count as issued, receipt lines as received.
    ViewDef ww;
    ww.name = u"委外加工统计"_s;
    ww.columns = QStringList{u"日期"_s,     u"仓库"_s,         u"物品编号"_s,     u"物品名称"_s,
                             u"经办人"_s,   u"委托公司"_s,     u"出库数量合计"_s, u"出库金额合计"_s,
                             u"入库数量合计"_s, u"入库金额合计"_s};
    // Builds one half of the union. An issue line of 5 pieces worth 20 gives 5, 20, 0.0, 0.0 and
    // the same line on a receipt gives 0.0, 0.0, 5, 20, so summing the four columns keeps both
    // directions apart. `warehouse` comes with its quotes but without `h.`, which is added below,
    // unlike in stockView.
    auto part = [](const QString& header, const QString& lines, const QString& warehouse, bool issue) {
        const QString qty = issue ? u"d.\"物品数量\""_s : u"0.0"_s;
        const QString amt = issue ? u"d.\"金额合计\""_s : u"0.0"_s;
        const QString inQty = issue ? u"0.0"_s : u"d.\"物品数量\""_s;
        const QString inAmt = issue ? u"0.0"_s : u"d.\"金额合计\""_s;
        return u"SELECT h.\"委托日期\" AS \"日期\", h."_s + warehouse +
               u" AS \"仓库\", d.\"物品编号\" AS \"物品编号\", d.\"物品名称\" AS \"物品名称\", "
               u"h.\"经办人\" AS \"经办人\", h.\"委托公司\" AS \"委托公司\", "_s +
               qty + u" AS \"出库数量合计\", "_s + amt + u" AS \"出库金额合计\", "_s + inQty +
               u" AS \"入库数量合计\", "_s + inAmt + u" AS \"入库金额合计\" FROM "_s + q(lines) +
               u" d INNER JOIN "_s + q(header) + u" h ON h.\"外委加工单编号\" = d.\"外委加工单编号\""_s;
    };
    // UNION ALL keeps equal rows; a plain UNION would merge two identical lines and lose one from
    // the totals. The halves are matched by position, which is why both come from the same lambda.
    ww.select = part(u"委托加工单主表"_s, u"委托加工单明细表"_s, u"\"出库仓库\""_s, true) + u" UNION ALL "_s +
                part(u"委托加工入库单主表"_s, u"委托加工入库单明细表"_s, u"\"收料仓库\""_s, false);
    v.push_back(ww);
    return v;
}

}  // namespace

// The pointer leads into `columns` and holds only as long as that vector is neither changed nor
// destroyed. An unknown name gives nullptr.
const ColumnDef* TableDef::column(const QString& columnName) const
{
    const int i = columnIndex(columnName);
    return i < 0 ? nullptr : &columns[static_cast<size_t>(i)];
}

// Compares names exactly and returns the first match, counting from 0, or -1 when there is none.
int TableDef::columnIndex(const QString& columnName) const
{
    for (size_t i = 0; i < columns.size(); ++i)
        if (columns[i].name == columnName)
            return static_cast<int>(i);
    return -1;
}

Schema::Schema() : tables_(declareTables()), views_(declareViews())
{
    // Positions are stored instead of pointers, so they remain right as long as tables_ keeps its
    // order. If a table name were declared twice, the later one would win the lookup. Each table
    // gets an entry in textWidths_, even an empty one, but only text columns are put in it.
    for (size_t i = 0; i < tables_.size(); ++i) {
        tableByName_.insert(tables_[i].name, static_cast<int>(i));
        QHash<QString, int>& widths = textWidths_[tables_[i].name];
        for (const ColumnDef& c : tables_[i].columns)
            if (c.type == ColumnType::Text)
                widths.insert(c.name, c.width);
    }
}

const QSet<QString>& DateColumnNames()
{
    // Collected from all tables into one set of bare names, so a name counts as a date column
    // wherever it occurs. 入库日期, for instance, is declared in both 物品库存表 and 入库单主表 and is held
    // once. Filling the set needs the finished Schema, so the Schema constructor must not call
    // this function.
    static const QSet<QString> names = [] {
        QSet<QString> out;
        for (const TableDef& table : Schema::instance().tables())
            for (const ColumnDef& column : table.columns)
                if (column.type == ColumnType::DateTime)
                    out.insert(column.name);
        return out;
    }();
    return names;
}

const Schema& Schema::instance()
{
    // Built on the first call, which C++ makes safe when several threads arrive together. It lives
    // until the program ends, so pointers from `table` and `column` may be kept.
    static const Schema schema;
    return schema;
}

const TableDef* Schema::table(const QString& name) const
{
    const auto it = tableByName_.constFind(name);
    return it == tableByName_.constEnd() ? nullptr : &tables_[static_cast<size_t>(*it)];
}

int Schema::textWidth(const QString& tableName, const QString& columnName) const
{
    const auto table = textWidths_.constFind(tableName);
    // 0 stands for an unknown table, an unknown column or a column that is not text, so a caller
    // must not take it for a width. 操作员代号 in 操作员信息表 gives 4.
    return table == textWidths_.constEnd() ? 0 : table->value(columnName, 0);
}

QString Schema::indexName(const TableDef& table, const IndexDef& index)
{
    if (!index.name.isEmpty())
        return index.name;
    // The index on 仓库 and 物品编号 of 物品库存表 becomes ix_物品库存表_仓库_物品编号. Reordering or renaming its
    // columns therefore changes the name too, and two unnamed indexes over the same columns of one
    // table would clash.
    return u"ix_"_s + table.name + u"_"_s + index.columns.join(u'_');
}

}  // namespace kestrova
