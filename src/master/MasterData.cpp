/*
 * Creates, changes and deletes the rows of categories, items, warehouses, bins and units, and
 * proposes codes for new ones. A proposed code is only read, not reserved, so the matching Add
 * function counts it again under its lock and refuses it if it has been used meanwhile. Changes
 * that span several statements run as a body inside one transaction and leave at the first failed
 * Status. Categories, warehouses and units are referred to elsewhere by name, which is why names
 * are checked for duplicates as well as codes.
 */
#include "master/MasterData.h"

#include "master/Codes.h"
#include "store/Database.h"
#include "store/OperationLog.h"
#include "values/Rounding.h"
#include "store/Transaction.h"

#include <functional>

using namespace Qt::StringLiterals;

namespace kestrova {

namespace {

// Runs `body` in one write transaction; the lock key keeps two workstations
// from making the same code at once.
Status inTransaction(Database& db, const QString& lockKey, const std::function<Status()>& body)
{
    // The key decides which writers exclude each other: "category" covers all category changes,
    // while "item:" plus a number covers one item. Functions that must not overlap have to pass
    // the same key.
    return InTransaction(db, {lockKey}, body);
}

// Sorts the column in descending order and keeps the first row, leaving the wording of both to the
// dialect. Table and column are quoted here, but `where` is pasted in as it stands, so it must be
// fixed text with its values bound through `values`.
Result<QVariant> greatest(Database& db, const QString& table, const QString& column, const QString& where = {},
                          const Values& values = {})
{
    return db.scalar(u"SELECT "_s + QuoteName(column) + u" FROM "_s + QuoteName(table) +
                         (where.isEmpty() ? QString() : u" WHERE "_s + where) + u" ORDER BY "_s +
                         db.dialect().orderBy(QuoteName(column), true) + db.dialect().firstRowOnly(),
                     values);
}

Result<QString> nextCode(Database& db, const QString& table, const QString& column, int width, const QString& what,
                         const QString& where = {}, const Values& values = {})
{
    auto last = greatest(db, table, column, where, values);
    if (!last)
        return last.status();
    // The code that results is a proposal: two callers can get the same one until one of them has
    // stored it.
    return NextCode(*last, width, what);
}

Result<qlonglong> count(Database& db, const QString& sql, const Values& values)
{
    auto n = db.scalar(sql, values);
    if (!n)
        return n.status();
    return n->toLongLong();
}

// Another row of the table whose name, trimmed, is `name` trimmed. `where`
// narrows the rows compared (the unit's kind, every row but the one renamed).
Result<bool> nameTaken(Database& db, const QString& table, const QString& column, const QString& name,
                       const QString& where = {}, const Values& values = {})
{
    const QString trimmed = name.trimmed();
    // A name that is blank after trimming is reported as free without a query, so this check does
    // not force a name to be given.
    if (trimmed.isEmpty())
        return false;
    Values bound = values;
    // The name is compared in the form the column can hold. Fitting may leave a blank at the end,
    // hence the second trim; the SQL trims the stored side too, so "A " and "A" count as the same
    // name.
    bound << Database::fitted(table, column, trimmed).toString().trimmed();
    // The placeholder of the name comes after those of `where`, which is why the name was appended
    // last. For UpdateUnit the bound order is kind, code, name.
    auto n = count(db,
                   u"SELECT COUNT(*) FROM "_s + QuoteName(table) + u" WHERE "_s +
                       (where.isEmpty() ? QString() : where + u" AND "_s) + u"TRIM("_s + QuoteName(column) + u") = ?"_s,
                   bound);
    if (!n)
        return n.status();
    return *n > 0;
}

QString unitNameTaken(const QString& kind)
{
    // A kind other than the supplier kind gets the department wording.
    return kind == kSupplierKind ? u"单位名称已经存在,请重新输入!"_s : u"部门名称已经存在,请重新输入!"_s;
}

// Returns the first value listed under the column. A column that is not listed gives an invalid
// QVariant, which reads as an empty string.
QVariant valueOf(const ItemValues& values, const QString& column)
{
    for (const auto& [name, value] : values)
        if (name == column)
            return value;
    return {};
}

}  // namespace

// ---- Item categories ----

Result<QString> NextCategoryCode(Database& db) { return nextCode(db, u"物品类别"_s, u"物品分类编号"_s, 3, u"物品类别"_s); }

Result<bool> WarehouseNameExists(Database& db, const QString& name)
{
    // Takes the name as given, without the trimming and fitting of nameTaken.
    auto n = count(db, u"SELECT COUNT(*) FROM 仓库信息表 WHERE 仓库名称 = ?"_s, {name});
    if (!n)
        return n.status();
    return *n > 0;
}

Status AddCategory(Database& db, const QString& code, const QString& name, const QString& warehouse, const Actor& who)
{
    return inTransaction(db, u"category"_s, [&]() -> Status {
        // The code was proposed before this transaction began, so another workstation may have
        // stored it since. Only the count made under the lock decides.
        auto taken = count(db, u"SELECT COUNT(*) FROM 物品类别 WHERE 物品分类编号 = ?"_s, {code});
        if (!taken)
            return taken.status();
        if (*taken > 0)
            return Status::failure(u"物品类别编号%1已经存在,请重新按新增."_s.arg(code));
        // Items name their category: two of one name could not be told apart.
        auto named = nameTaken(db, u"物品类别"_s, u"物品类别"_s, name);
        if (!named)
            return named.status();
        if (*named)
            return Status::failure(u"类别名称已经存在,请重新输入!"_s);
        if (Status s = db.insert(u"物品类别"_s,
                                 {{u"物品分类编号"_s, code}, {u"物品类别"_s, name}, {u"所在仓库"_s, warehouse}});
            !s)
            return s;
        return AppendOperationLog(db, u"新增物品类别信息:"_s + code + u" "_s + name, who.operatorName, who.now);
    });
}

Result<bool> CategoryHasItems(Database& db, const QString& name)
{
    // Items carry the category's name in this column, so the name and not the category code is the
    // search value.
    auto items = count(db, u"SELECT COUNT(*) FROM 物品资料表 WHERE 物品类别 = ?"_s, {name});
    if (!items)
        return items.status();
    return *items > 0;
}

Status DeleteCategory(Database& db, const QString& code, const QString& name, const Actor& who)
{
    return inTransaction(db, u"category"_s, [&]() -> Status {
        // The check goes by name and the delete below by code. The caller must therefore pass the
        // name and code of the same category row, or the items of one category would decide over
        // another.
        auto used = CategoryHasItems(db, name);
        if (!used)
            return used.status();
        if (*used)
            return Status::failure(u"该物品类别下存在物品资料,不能删除该物品类别!"_s);
        // The log row and the delete belong to one transaction; if the log cannot be written, the
        // delete is not attempted.
        if (Status s = AppendOperationLog(db, u"删除物品类别:"_s + code + u" "_s + name, who.operatorName, who.now); !s)
            return s;
        return db.exec(u"DELETE FROM 物品类别 WHERE 物品分类编号 = ?"_s, {code});
    });
}

// ---- Items ----

Result<NewItemNumber> NextItemNumber(Database& db, const QString& categoryCode)
{
    // 最后编号 holds only the sequence part of the last number given out, without the category code in
    // front.
    auto last = db.scalar(u"SELECT 最后编号 FROM 物品类别 WHERE 物品分类编号 = ? ORDER BY 物品分类编号"_s +
                              db.dialect().firstRowOnly(),
                          {categoryCode});
    if (!last)
        return last.status();
    // Items numbered beyond the category's counter (imported, or the counter
    // set back) must not be met again: the new number follows them as well.
    constexpr int kSequenceWidth = 4;
    // Selects numbers made of the category code and four more characters. For code 012 the bounds
    // are 0120000 and 0129999 and the length is 7. The bounds compare as text, so without the
    // length test a longer number such as 01200001 would fall between them too.
    auto stored = greatest(db, u"物品资料表"_s, u"物品编号"_s,
                           u"物品编号 >= ? AND 物品编号 <= ? AND LENGTH(物品编号) = ?"_s,
                           {categoryCode + u"0000"_s, categoryCode + u"9999"_s,
                            static_cast<int>(categoryCode.size()) + kSequenceWidth});
    if (!stored)
        return stored.status();
    QVariant from = *last;
    if (!stored->isNull()) {
        // Cuts off the category code to get a value comparable with the counter: 0120057 leaves
        // 0057.
        const QString sequence = stored->toString().mid(categoryCode.size());
        bool storedOk = false;
        const qlonglong storedValue = sequence.toLongLong(&storedOk);
        bool lastOk = false;
        const QString lastText = last->toString().trimmed();
        const qlonglong lastValue = lastText.toLongLong(&lastOk);
        // The stored sequence replaces the counter only if it is a number and the counter is empty
        // or smaller. With a counter of 0041 and a stored 0057 the new sequence is 0058; with a
        // counter of 0060 it is 0061. A counter that is neither empty nor a number is passed on
        // unchanged to NextCode.
        if (storedOk && (lastText.isEmpty() || (lastOk && storedValue > lastValue)))
            from = sequence;
    }
    auto sequence = NextCode(from, kSequenceWidth, u"物品"_s);
    if (!sequence)
        return sequence.status();
    // Both parts are returned because AddItem stores the full number in the item row and the bare
    // sequence in the category's counter.
    return NewItemNumber{categoryCode + *sequence, *sequence};
}

Result<QString> ItemNumberByName(Database& db, const QString& name)
{
    // The name is fitted to its column first, so that an overlong name is compared in the form it
    // would be stored in. If several items share the name, the lowest number is returned.
    auto number = db.scalar(u"SELECT 物品编号 FROM 物品资料表 WHERE 物品名称 = ? ORDER BY 物品编号 LIMIT 1"_s,
                            {Database::fitted(u"物品资料表"_s, u"物品名称"_s, name)});
    if (!number)
        return number.status();
    // An empty string means that no item has the name; a failed Status is kept for a failed query.
    return number->isNull() ? QString() : number->toString();
}

Status AddItem(Database& db, const QString& categoryCode, const NewItemNumber& number, const ItemValues& values,
               const Actor& who)
{
    // The name is taken from the edited values because it is needed twice, for the duplicate check
    // and for the log sentence.
    const QString name = valueOf(values, u"物品名称"_s).toString();
    // The lock is held per category, since the sequence and its counter belong to one category.
    return inTransaction(db, u"items:"_s + categoryCode, [&]() -> Status {
        auto existing = ItemNumberByName(db, name);
        if (!existing)
            return existing.status();
        if (!existing->isEmpty())
            return Status::failure(u"物品资料表已存在相同全称的物品。物品编号： "_s + *existing);
        // The number comes from an earlier NextItemNumber call and may have been used in between,
        // so it is checked again before the insert.
        auto taken = count(db, u"SELECT COUNT(*) FROM 物品资料表 WHERE 物品编号 = ?"_s, {number.number});
        if (!taken)
            return taken.status();
        if (*taken > 0)
            return Status::failure(u"物品编号%1已经存在,请重新按新增."_s.arg(number.number));
        NamedValues row{{u"物品编号"_s, number.number}, {u"类别编号"_s, categoryCode}};
        // The number is already in the row from `number`; a second 物品编号 among the values would
        // name the column twice in the insert.
        for (const auto& [column, value] : values)
            if (column != u"物品编号"_s)
                row.push_back({column, value});
        if (Status s = db.insert(u"物品资料表"_s, row); !s)
            return s;
        // Moves the counter in the same transaction as the insert, so the two cannot drift apart
        // when one of them fails. The next NextItemNumber call starts from this sequence.
        if (Status s = db.exec(u"UPDATE 物品类别 SET 最后编号 = ? WHERE 物品分类编号 = ?"_s,
                               {number.sequence, categoryCode});
            !s)
            return s;
        return AppendOperationLog(db, u"新增物品信息:"_s + number.number + u" "_s + name, who.operatorName, who.now);
    });
}

Status UpdateItem(Database& db, const QString& number, const ItemValues& values, const Actor& who)
{
    return inTransaction(db, u"item:"_s + number, [&]() -> Status {
        // Number and category are dropped even if the caller supplies them: the number is the key
        // the copies are found by, and its first part comes from the category.
        NamedValues changed;
        for (const auto& [column, value] : values)
            if (column != u"物品编号"_s && column != u"物品类别"_s)  // fixed once the item exists
                changed.push_back({column, value});
        if (Status s = db.update(u"物品资料表"_s, changed, u"物品编号"_s, number); !s)
            return s;

        // The copies take the item as it now stands, brand included.
        Query item(db, u"SELECT * FROM 物品资料表 WHERE 物品编号 = ? ORDER BY 物品编号 LIMIT 1"_s);
        if (Status s = item.exec({number}); !s)
            return s;
        // A number that matches no item is noticed here, when reading the row back finds nothing,
        // and the copies are then left alone.
        if (!item.next())
            return Status::failure(u"找不到物品%1,可能已被删除."_s.arg(number));
        const auto text = [&](const char* column) { return item.text(QString::fromUtf8(column)); };
        const auto amount = [&](const char* column) { return item.number(QString::fromUtf8(column)); };
        // Takes the target column first and the source column second, because the stock table
        // names some of them differently: 物品规格 goes to 物品型号 and 默认仓位 to 仓位. The text is fitted to
        // the stock column, whose size need not be that of the item column.
        const auto stockText = [&](const char* column, const char* from) {
            return Database::fitted(u"物品库存表"_s, QString::fromUtf8(column), text(from));
        };
        // Changes the item's stock rows in all warehouses at once. Quantity, average cost and
        // total cost are not in the list, so the stock figures stay as they are. The values are
        // bound by position and must keep the order of the columns in the SET list; the last one
        // is the item number.
        if (Status s = db.exec(u"UPDATE 物品库存表 SET 物品名称 = ?, 物品型号 = ?, 物品单位 = ?, 生产商 = ?, 物品品牌 = ?, "
                               u"仓位 = ?, 代替品编号 = ?, 最高库存限额 = ?, 最低库存限额 = ?, 安全库存数量 = ?, "
                               u"进货单价 = ?, 参考零售价 = ?, 参考批发价 = ? WHERE 物品编号 = ?"_s,
                               {stockText("物品名称", "物品名称"), stockText("物品型号", "物品规格"),
                                stockText("物品单位", "物品单位"), stockText("生产商", "生产商"),
                                stockText("物品品牌", "物品品牌"), stockText("仓位", "默认仓位"),
                                stockText("代替品编号", "替换号码"), amount("最高库存限额"), amount("最低库存限额"),
                                amount("安全库存数量"), Money4(amount("参考进货价")), Money4(amount("参考销售价")),
                                Money4(amount("物品厂价")), number});
            !s)
            return s;
        const auto journalText = [&](const char* column, const char* from) {
            return Database::fitted(u"业务流水"_s, QString::fromUtf8(column), text(from));
        };
        // The journal takes over only name, specification, unit and brand. Its brand column is 品牌,
        // filled from the item's 物品品牌.
        if (Status s = db.exec(u"UPDATE 业务流水 SET 物品名称 = ?, 物品规格 = ?, 物品单位 = ?, 品牌 = ? WHERE 物品编号 = ?"_s,
                               {journalText("物品名称", "物品名称"), journalText("物品规格", "物品规格"),
                                journalText("物品单位", "物品单位"), journalText("品牌", "物品品牌"), number});
            !s)
            return s;
        // The name logged is the one read back from the table, so the sentence matches what was
        // stored even if the caller did not pass a name.
        return AppendOperationLog(db, u"修改物品信息:"_s + number + u" "_s + text("物品名称"), who.operatorName, who.now);
    });
}

Status DeleteItem(Database& db, const QString& number, const QString& name, const Actor& who)
{
    // Uses the same key as UpdateItem, so changing and deleting one item exclude each other.
    return inTransaction(db, u"item:"_s + number, [&]() -> Status {
        // The stock rows go before the item row they describe, and the shared transaction keeps a
        // failure in between from leaving half of the deletion. Rows in 业务流水 are not touched.
        if (Status s = db.exec(u"DELETE FROM 物品库存表 WHERE 物品编号 = ?"_s, {number}); !s)
            return s;
        if (Status s = AppendOperationLog(db, u"删除物品资料和库存:"_s + number + u" "_s + name, who.operatorName,
                                          who.now);
            !s)
            return s;
        return db.exec(u"DELETE FROM 物品资料表 WHERE 物品编号 = ?"_s, {number});
    });
}

// ---- Warehouses and bins ----

Result<QString> NextWarehouseCode(Database& db) { return nextCode(db, u"仓库信息表"_s, u"仓库编号"_s, 2, u"仓库"_s); }

Status AddWarehouse(Database& db, const WarehouseValues& w, const Actor& who)
{
    // Adding and deleting warehouses share this key, so the two counts below cannot be overtaken
    // by another AddWarehouse.
    return inTransaction(db, u"warehouse"_s, [&]() -> Status {
        auto taken = count(db, u"SELECT COUNT(*) FROM 仓库信息表 WHERE 仓库编号 = ?"_s, {w.code});
        if (!taken)
            return taken.status();
        if (*taken > 0)
            return Status::failure(u"仓库编号%1已经存在,请重新按新增."_s.arg(w.code));
        // Notes and stock rows name their warehouse: two of one name could not be told apart.
        auto named = nameTaken(db, u"仓库信息表"_s, u"仓库名称"_s, w.name);
        if (!named)
            return named.status();
        if (*named)
            return Status::failure(u"仓库名称已经存在,请重新输入!"_s);
        if (Status s = db.insert(u"仓库信息表"_s, {{u"仓库编号"_s, w.code},
                                                  {u"仓库名称"_s, w.name},
                                                  {u"简称"_s, w.shortName},
                                                  {u"仓库地址"_s, w.address},
                                                  {u"仓库用途"_s, w.purpose},
                                                  {u"仓管员"_s, w.keeper}});
            !s)
            return s;
        return AppendOperationLog(db, u"新增仓库信息!"_s + w.code, who.operatorName, who.now);
    });
}

// Writes no log row and needs no transaction of its own, being a single statement. A changed
// w.name is ignored, and w.code only selects the row.
Status UpdateWarehouse(Database& db, const WarehouseValues& w)
{
    // The columns appear only inside the SQL text below, so each value is fitted to its column by
    // hand before it is bound.
    const auto fit = [](const char* column, const QString& v) {
        return Database::fitted(u"仓库信息表"_s, QString::fromUtf8(column), v);
    };
    return db.exec(u"UPDATE 仓库信息表 SET 简称 = ?, 仓库地址 = ?, 仓库用途 = ?, 仓管员 = ? WHERE 仓库编号 = ?"_s,
                   {fit("简称", w.shortName), fit("仓库地址", w.address), fit("仓库用途", w.purpose),
                    fit("仓管员", w.keeper), w.code});
}

Status DeleteWarehouse(Database& db, const QString& code, const Actor& who)
{
    return inTransaction(db, u"warehouse"_s, [&]() -> Status {
        // The sentence is logged first; both statements stand or fall together in this
        // transaction.
        if (Status s = AppendOperationLog(db, u"删除仓库信息,仓库编号是:"_s + code, who.operatorName, who.now); !s)
            return s;
        return db.exec(u"DELETE FROM 仓库信息表 WHERE 仓库编号 = ?"_s, {code});
    });
}

Status SaveBin(Database& db, const BinValues& bin)
{
    // A null id marks a new bin. The insert does not set 仓位编号, so the database has to supply it.
    if (bin.id.isNull())
        return db.insert(u"仓位信息表"_s, {{u"仓位名称"_s, bin.name},
                                          {u"仓库编号"_s, bin.warehouseCode},
                                          {u"仓库名称"_s, bin.warehouseName},
                                          {u"位置描述"_s, bin.description}});
    // An existing bin changes only its name and description. The warehouse code and name in `bin`
    // are ignored here, so a bin cannot be moved to another warehouse this way.
    return db.exec(u"UPDATE 仓位信息表 SET 仓位名称 = ?, 位置描述 = ? WHERE 仓位编号 = ?"_s,
                   {Database::fitted(u"仓位信息表"_s, u"仓位名称"_s, bin.name),
                    Database::fitted(u"仓位信息表"_s, u"位置描述"_s, bin.description), bin.id});
}

Status DeleteBin(Database& db, const QVariant& id) { return db.exec(u"DELETE FROM 仓位信息表 WHERE 仓位编号 = ?"_s, {id}); }

// ---- Departments and suppliers ----

Result<QString> NextUnitCode(Database& db, const QString& kind)
{
    // Each kind has its own run of codes, so a department 001 and a supplier 001 can exist side by
    // side. That is why the statements below look units up by kind and code together.
    return nextCode(db, u"部门信息"_s, u"单位编号"_s, 3, kind == kSupplierKind ? u"供应商"_s : u"部门"_s,
                    u"类别 = ?"_s, {kind});
}

Status AddUnit(Database& db, const UnitValues& u, const Actor& who)
{
    return inTransaction(db, u"unit:"_s + u.kind, [&]() -> Status {
        auto taken = count(db, u"SELECT COUNT(*) FROM 部门信息 WHERE 类别 = ? AND 单位编号 = ?"_s, {u.kind, u.code});
        if (!taken)
            return taken.status();
        if (*taken > 0)
            return Status::failure(u"编号%1已经存在,请重新按新增."_s.arg(u.code));
        // Notes name a unit by its name: two of one name could not be told apart.
        auto named = nameTaken(db, u"部门信息"_s, u"单位名称"_s, u.name, u"类别 = ?"_s, {u.kind});
        if (!named)
            return named.status();
        if (*named)
            return Status::failure(unitNameTaken(u.kind));
        if (Status s = db.insert(u"部门信息"_s, {{u"单位编号"_s, u.code},
                                                {u"单位名称"_s, u.name},
                                                {u"单位地址"_s, u.address},
                                                {u"单位电话"_s, u.phone},
                                                {u"单位传真"_s, u.fax},
                                                {u"单位帐号"_s, u.account},
                                                {u"联系人"_s, u.contact},
                                                {u"简称"_s, u.shortName},
                                                {u"类别"_s, u.kind}});
            !s)
            return s;
        const QString sentence =
            u.kind == kSupplierKind ? u"新增加供应商,编号是:"_s + u.code : u"新增部门信息!"_s + u.code;
        return AppendOperationLog(db, sentence, who.operatorName, who.now);
    });
}

Status UpdateUnit(Database& db, const UnitValues& u)
{
    const auto fit = [](const char* column, const QString& v) {
        return Database::fitted(u"部门信息"_s, QString::fromUtf8(column), v);
    };
    // The key is the one AddUnit uses for this kind, so a rename and a new unit cannot both take
    // the same name at once.
    return inTransaction(db, u"unit:"_s + u.kind, [&]() -> Status {
        // The unit's own row is left out of the comparison; otherwise saving a changed phone
        // number with the name unchanged would be refused as a duplicate.
        auto named = nameTaken(db, u"部门信息"_s, u"单位名称"_s, u.name, u"类别 = ? AND 单位编号 <> ?"_s, {u.kind, u.code});
        if (!named)
            return named.status();
        if (*named)
            return Status::failure(unitNameTaken(u.kind));
        // Kind and code select the row and are not changed themselves.
        return db.exec(u"UPDATE 部门信息 SET 单位名称 = ?, 单位地址 = ?, 单位电话 = ?, 单位传真 = ?, 单位帐号 = ?, "
                       u"联系人 = ?, 简称 = ? WHERE 类别 = ? AND 单位编号 = ?"_s,
                       {fit("单位名称", u.name), fit("单位地址", u.address), fit("单位电话", u.phone),
                        fit("单位传真", u.fax), fit("单位帐号", u.account), fit("联系人", u.contact),
                        fit("简称", u.shortName), u.kind, u.code});
    });
}

Status DeleteUnit(Database& db, const QString& kind, const QString& code, const QString& name, const Actor& who)
{
    return inTransaction(db, u"unit:"_s + kind, [&]() -> Status {
        // The name serves only the log sentence; the row to delete is found by kind and code.
        const QString sentence = kind == kSupplierKind ? u"删除供销商信息,供销商名称是:"_s + name
                                                       : u"删除部门信息,部门名称是:"_s + name;
        if (Status s = AppendOperationLog(db, sentence, who.operatorName, who.now); !s)
            return s;
        return db.exec(u"DELETE FROM 部门信息 WHERE 类别 = ? AND 单位编号 = ?"_s, {kind, code});
    });
}

// Matches NULL names only; a name made of blanks is not NULL and its row stays.
Status DeleteUnnamedUnits(Database& db) { return db.exec(u"DELETE FROM 部门信息 WHERE 单位名称 IS NULL"_s); }

}  // namespace kestrova
