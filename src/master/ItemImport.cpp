/*
 * Checks a sheet against the stored names and the column limits, then saves the accepted rows as
 * items with their stock. CheckImportSheet only reads the database and hands on ImportRow values;
 * SaveImport writes them for one ImportTarget in a single transaction. Both look the names up, as
 * items may be added in between.
 */
#include "master/ItemImport.h"

#include "master/Codes.h"
#include "store/Database.h"
#include "values/GbkText.h"
#include "values/Rounding.h"
#include "store/Schema.h"
#include "store/Transaction.h"

#include <QHash>
#include <QSet>

using namespace Qt::StringLiterals;

namespace kestrova {

namespace {

// Digits of the running number after the category code; the 9999 in SaveImport belongs to this
// width and has to change with it.
constexpr int kSequenceWidth = 4;
// Rows between two progress reports. A stop is noticed only at a report, so a greater value
// answers it later.
constexpr int kReportEvery = 500;

// A cell that cannot be stored: its row, its column (1 for the first) and why.
QString problem(int row, int column, const QString& reason)
{
    // `column` comes in counted from 0: 3 is shown as 4, with the title 库存数量. The reason is joined
    // on after the arg calls, so a %1 in a cell's text is not replaced.
    return u"第%1行第%2列(%3): "_s.arg(row).arg(column + 1).arg(kImportColumns.value(column)) + reason;
}

// A number cell: empty is 0; anything else must be a finite number within range.
bool readNumber(const QString& text, double* out)
{
    const QString t = text.trimmed();
    if (t.isEmpty()) {
        *out = 0;
        return true;
    }
    bool ok = false;
    *out = t.toDouble(&ok);
    return ok && IsSensibleFigure(*out);
}

// Every stored item name, trimmed, as the check compares them.
Result<QSet<QString>> storedNames(Database& db)
{
    auto names = db.column(u"SELECT 物品名称 FROM 物品资料表"_s);
    if (!names)
        return names.status();
    QSet<QString> set;
    for (const QString& n : *names)
        set.insert(n.trimmed());
    return set;
}

}  // namespace

QString StoredNameMessage(const QString& name)
{
    return u"导入的Excel表中名称:="_s + name + u" 的物品已存在于物品资料表中,不能导入!"_s;
}

Result<ImportCheck> CheckImportSheet(Database& db, const QList<QStringList>& sheet, const Progress& progress)
{
    auto stored = storedNames(db);
    if (!stored)
        return stored.status();
    const Schema& schema = Schema::instance();
    const struct {
        int column;
        int width;
    } texts[] = {{0, schema.textWidth(u"物品资料表"_s, u"物品名称"_s)},
                 {1, schema.textWidth(u"物品资料表"_s, u"物品规格"_s)},
                 {2, schema.textWidth(u"物品资料表"_s, u"物品单位"_s)},
                 {7, schema.textWidth(u"物品资料表"_s, u"替换号码"_s)}};
    const auto holdsData = [](const QStringList& cells) {
        for (const QString& c : cells)
            if (!c.trimmed().isEmpty())
                return true;
        return false;
    };
    // The last used row: rows after it that hold nothing are no data.
    qsizetype end = sheet.size();
    // Stops at the title row. Blank rows between data rows stay: with items in rows 2 and 4 and
    // nothing in 3 and 5, end becomes 4 and row 3 is read as a row without a name.
    while (end > 1 && !holdsData(sheet.at(end - 1)))
        --end;

    ImportCheck check;
    for (qsizetype i = 1; i < end; ++i) {
        if (i % kReportEvery == 0 && !Report(progress, i, end))
            return Status::stopped();
        const QStringList& cells = sheet.at(i);
        const int row = static_cast<int>(i) + 1;
        ImportRow r;
        r.sheetRow = row;
        // QStringList::value gives an empty string past the end, so a row of fewer than eight
        // cells reads as if the rest were blank.
        r.name = cells.value(0).trimmed();
        // Decided before the other cells are looked at, so a bad number in a skipped row is not a
        // problem.
        if (!r.name.isEmpty() && stored->contains(r.name)) {
            check.skipped << StoredNameMessage(r.name);
            continue;  // takes no number
        }
        r.packing = cells.value(1).trimmed();
        r.unit = cells.value(2).trimmed();
        r.code = cells.value(7).trimmed();
        for (const auto& t : texts) {
            const QString text = cells.value(t.column).trimmed();
            // Measured in GBK bytes, not characters: ten Chinese characters take 20. A column
            // whose width is not above 0 is not checked.
            if (t.width > 0 && GbkWidth(text) > t.width)
                check.problems << problem(row, t.column, u"\"%1\"超过了%2个字节"_s.arg(text).arg(t.width));
        }
        // Same order as sheet columns 3 to 6, counted from 0; only the position ties a cell to its
        // field.
        double* targets[] = {&r.quantity, &r.averageCost, &r.upperLimit, &r.lowerLimit};
        for (int n = 0; n < 4; ++n)
            if (!readNumber(cells.value(3 + n), targets[n]))
                check.problems << problem(row, 3 + n, u"\"%1\"不是有效的数字"_s.arg(cells.value(3 + n).trimmed()));
        check.rows.push_back(std::move(r));
    }
    // A caller that saves these rows without looking at the problems then saves nothing, rather
    // than part of the sheet.
    if (!check.problems.isEmpty())
        check.rows.clear();
    return check;
}

Result<ImportTarget> ImportTargetOf(Database& db, const QString& category)
{
    // When several categories share the name, the order makes it the one with the lowest code.
    Query q(db, u"SELECT 物品分类编号, 所在仓库 FROM 物品类别 WHERE 物品类别 = ? ORDER BY 物品分类编号"_s);
    if (Status s = q.exec({category}); !s)
        return s;
    ImportTarget target;
    if (q.next())
        target = {q.text(u"物品分类编号"_s), category, q.text(u"所在仓库"_s)};
    return target;
}

Result<QStringList> SaveImport(Database& db, const ImportTarget& target, const std::vector<ImportRow>& rows,
                               const Progress& progress)
{
    QStringList numbers;
    // The same lock as an item added in the item window of this category.
    const Status saved = InTransaction(db, {u"items:"_s + target.categoryCode}, [&]() -> Status {
        // Read again under the lock, as an item may have been stored since the check. The set is
        // not added to below, so names repeated within the sheet do not stop each other.
        auto stored = storedNames(db);
        if (!stored)
            return stored.status();
        auto first = NextItemNumber(db, target.categoryCode);
        if (!first)
            return first.status();
        // One back, because the loop counts up before use: a next number of 0012 gives 11 here,
        // and the first row takes 12.
        int sequence = first->sequence.toInt() - 1;
        const int last = 9999;
        // Tested before the first insert and with nameless rows counted, since they take numbers
        // too: from 9990, nine rows fit and ten are refused.
        if (sequence + static_cast<int>(rows.size()) > last)
            return Status::failure(u"物品类别%1的物品编号只剩%2个,不能导入%3个物品!"_s.arg(target.category)
                                       .arg(last - sequence)
                                       .arg(rows.size()));
        qint64 done = 0;
        for (const ImportRow& r : rows) {
            if (++done % kReportEvery == 0 && !Report(progress, done, static_cast<qint64>(rows.size())))
                return Status::stopped();
            // Counted up before the test for a name: after 0011, a named row, a nameless one and
            // another named one leave 0012 and 0014 in use.
            const QString digits = u"%1"_s.arg(++sequence, kSequenceWidth, 10, QChar(u'0'));
            if (r.name.isEmpty())
                continue;  // its number is taken, the row is not saved
            if (stored->contains(r.name))
                return Status::failure(u"第%1行: 物品名称\"%2\"已存在于物品资料表中"_s.arg(r.sheetRow).arg(r.name));
            const QString number = target.categoryCode + digits;
            // Rounded once, so that the item row and the stock row hold the same limits.
            const double upper = RoundQuantity(r.upperLimit), lower = RoundQuantity(r.lowerLimit);
            if (Status s = db.insert(u"物品资料表"_s, {{u"物品编号"_s, number},
                                                      {u"物品名称"_s, r.name},
                                                      {u"物品规格"_s, r.packing},
                                                      {u"物品类别"_s, target.category},
                                                      {u"物品单位"_s, r.unit},
                                                      {u"替换号码"_s, r.code},
                                                      {u"默认仓库"_s, target.warehouse},
                                                      {u"最高库存限额"_s, upper},
                                                      {u"最低库存限额"_s, lower},
                                                      {u"类别编号"_s, target.categoryCode}});
                !s)
                return s;
            // Repeats the item's data, partly under other column names: the packing is 物品规格 above
            // and 物品型号 here, the code 替换号码 above and 代替品编号 here. A change to one insert usually
            // needs the other.
            if (Status s = db.insert(u"物品库存表"_s, {{u"物品编号"_s, number},
                                                      {u"物品名称"_s, r.name},
                                                      {u"物品类别"_s, target.category},
                                                      {u"物品型号"_s, r.packing},
                                                      {u"物品单位"_s, r.unit},
                                                      {u"仓库"_s, target.warehouse},
                                                      {u"代替品编号"_s, r.code},
                                                      {u"最高库存限额"_s, upper},
                                                      {u"最低库存限额"_s, lower},
                                                      {u"物品数量"_s, r.quantity},
                                                      {u"平均成本"_s, r.averageCost},
                                                      {u"总成本"_s, r.averageCost * r.quantity}});
                !s)
                return s;
            numbers << number;
        }
        // `sequence` is now the last number taken, by a nameless row too, so a sheet ending in one
        // still moves the counter past it. With no rows the counter stays as it was.
        if (!rows.empty())
            if (Status s = db.exec(u"UPDATE 物品类别 SET 最后编号 = ? WHERE 物品分类编号 = ?"_s,
                                   {u"%1"_s.arg(sequence, kSequenceWidth, 10, QChar(u'0')), target.categoryCode});
                !s)
                return s;
        return Status::success();
    });
    // `numbers` may already hold items of a transaction that failed; they are dropped here, not
    // returned.
    if (!saved)
        return saved;
    return numbers;
}

}  // namespace kestrova
