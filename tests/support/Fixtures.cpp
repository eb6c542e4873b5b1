/*
 * Helpers that put rows into a test database, read them back, and judge its state as a whole. The
 * Add functions and DamageTable stop at a fatal assertion, while the functions that return a value
 * record a failure and still return something, so callers carry on. DumpDatabase turns the
 * contents into comparable text, and LedgerProblems cross-checks stock, notes, journal and log.
 * DamageTable works on a closed SQLite file rather than through an open connection.
 */
#include "support/Fixtures.h"

#include "values/Rounding.h"
#include "store/Schema.h"

#include <QFile>
#include <QSqlRecord>
#include <cmath>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kestrova::test {

// The category number is not part of ItemSpec but is taken from the first three characters of the
// code, so 0010002 belongs to 001. A shorter code is used whole.
void AddItem(Database& db, const ItemSpec& item)
{
    ASSERT_TRUE(db.insert(u"物品资料表"_s, {{u"物品编号"_s, item.code},
                                           {u"物品名称"_s, item.name},
                                           {u"物品单位"_s, item.unit},
                                           {u"参考进货价"_s, item.purchasePrice},
                                           {u"物品品牌"_s, item.brand},
                                           {u"物品类别"_s, item.category},
                                           {u"物品规格"_s, item.packing},
                                           {u"类别编号"_s, item.code.left(3)}}));
}

// The average cost is stored as passed and not derived from cost and quantity, so the caller must
// keep the three figures consistent.
void AddStockRow(Database& db, const QString& warehouse, const QString& item, double quantity, double cost,
                 double averageCost)
{
    ASSERT_TRUE(db.insert(u"物品库存表"_s, {{u"仓库"_s, warehouse},
                                           {u"物品编号"_s, item},
                                           {u"物品数量"_s, quantity},
                                           {u"总成本"_s, cost},
                                           {u"平均成本"_s, averageCost}}));
}

// If several rows match, the one with the lowest 自动编号 is returned. With no match the row keeps its
// defaults, so check found before trusting the figures.
StockRow ReadStockRow(Database& db, const QString& warehouse, const QString& item)
{
    StockRow row;
    Query q(db, u"SELECT 物品数量, 总成本, 平均成本, 物品单位, 物品名称 FROM 物品库存表 WHERE 仓库 = ? AND 物品编号 = ? "
                u"ORDER BY 自动编号"_s);
    EXPECT_TRUE(q.exec({warehouse, item}));
    if (q.next()) {
        row.found = true;
        row.quantity = q.number(u"物品数量"_s);
        row.cost = q.number(u"总成本"_s);
        row.averageCost = q.number(u"平均成本"_s);
        row.unit = q.text(u"物品单位"_s);
        row.name = q.text(u"物品名称"_s);
    }
    return row;
}

// On failure the test is marked failed and an invalid QVariant is returned, which converts to 0 in
// toLongLong().
QVariant Scalar(Database& db, const QString& sql, const QVariantList& values)
{
    auto v = db.scalar(sql, values);
    EXPECT_TRUE(v) << v.message().toStdString();
    return v ? *v : QVariant();
}

// The table name is quoted, but the condition goes into the SQL as it stands, with its
// placeholders filled from values. A failed query returns -1, which cannot be mistaken for an
// empty table's 0.
qlonglong CountRows(Database& db, const QString& table, const QString& where, const QVariantList& values)
{
    auto n = db.scalar(u"SELECT COUNT(*) FROM "_s + QuoteName(table) + (where.isEmpty() ? QString() : u" WHERE "_s + where),
                       values);
    EXPECT_TRUE(n) << n.message().toStdString();
    return n ? n->toLongLong() : -1;
}

QStringList DumpDatabase(Database& db)
{
    QStringList out;
    for (const TableDef& table : Schema::instance().tables()) {
        QStringList order;
        // Sorting by all columns makes the dump independent of physical row order: rows that still
        // tie are equal in the sort, so two dumps can be compared directly.
        for (const ColumnDef& c : table.columns)
            order << db.dialect().orderBy(QuoteName(c.name));
        Query q(db, u"SELECT * FROM "_s + QuoteName(table.name) + u" ORDER BY "_s + order.join(u", "_s));
        EXPECT_TRUE(q.exec());
        while (q.next()) {
            QStringList cells;
            // NULL gets its own marker because toString() would turn it into the same empty text
            // as an empty string.
            for (int i = 0; i < q.record().count(); ++i)
                cells << (q.value(i).isNull() ? u"<null>"_s : q.value(i).toString());
            out << table.name + u": "_s + cells.join(u" | "_s);
        }
        // Auto numbers handed out by a rolled-back save may be reused: they are part of the rows above.
    }
    return out;
}

// Returns one line per inconsistency, so an empty list means the checks passed. Stock is compared
// with the journal's receipts minus issues: 10 in and 4 out must leave 6 in stock, and the cost is
// compared in the same way.
QStringList LedgerProblems(Database& db)
{
    QStringList problems;
    Query stock(db, u"SELECT s.仓库, s.物品编号, s.物品数量, s.总成本, "
                    u"(SELECT COALESCE(SUM(j.入库数量 - j.出库数量), 0) FROM 业务流水 j WHERE j.仓库 = s.仓库 AND j.物品编号 = s.物品编号), "
                    u"(SELECT COALESCE(SUM(j.入库金额 - j.出库金额), 0) FROM 业务流水 j WHERE j.仓库 = s.仓库 AND j.物品编号 = s.物品编号) "
                    u"FROM 物品库存表 s ORDER BY s.自动编号"_s);
    EXPECT_TRUE(stock.exec());
    while (stock.next()) {
        const double quantity = stock.value(2).toDouble();
        const double cost = stock.value(3).toDouble();
        const double journalQuantity = stock.value(4).toDouble();
        const double journalCost = stock.value(5).toDouble();
        // The tolerances absorb floating-point drift from summing many rows; an exact comparison
        // could report differences that are only rounding.
        if (std::abs(quantity - journalQuantity) > 1e-6 || std::abs(cost - journalCost) > 1e-4)
            problems << u"stock %1/%2: %3 (%4) but journal %5 (%6)"_s.arg(stock.value(0).toString(),
                                                                          stock.value(1).toString())
                            .arg(quantity)
                            .arg(cost)
                            .arg(journalQuantity)
                            .arg(journalCost);
    }
    // The number column has the same name in a note's header and line tables, so one name serves
    // both sides of the join condition.
    const struct {
        const char* header;
        const char* lines;
        const char* number;
    } notes[] = {{"入库单主表", "入库单明细表", "入库单编号"}, {"出库单主表", "出库单明细表", "出库单编号"}};
    for (const auto& n : notes) {
        const QString number = QString::fromUtf8(n.number);
        // Counts a note's lines, journal rows and log rows. The LIKE pattern has a wildcard only
        // in front, so a log entry counts only if its text ends with the note number.
        Query q(db, u"SELECT h."_s + number + u", (SELECT COUNT(*) FROM "_s + QString::fromUtf8(n.lines) +
                        u" d WHERE d."_s + number + u" = h."_s + number +
                        u"), (SELECT COUNT(*) FROM 业务流水 j WHERE j.单据编号 = h."_s + number +
                        u"), (SELECT COUNT(*) FROM 操作流水表 o WHERE o.业务内容 LIKE '%' || h."_s + number +
                        u") FROM "_s + QString::fromUtf8(n.header) + u" h ORDER BY h."_s + number);
        EXPECT_TRUE(q.exec());
        while (q.next()) {
            const qlonglong lines = q.value(1).toLongLong();
            // A sound note has at least one line, as many journal rows as lines, and exactly one
            // log entry. Three lines with two journal rows are reported, as is a note logged
            // twice.
            if (lines == 0 || q.value(2).toLongLong() != lines || q.value(3).toLongLong() != 1)
                problems << u"note %1: %2 lines, %3 journal rows, %4 log rows"_s.arg(q.value(0).toString())
                                .arg(lines)
                                .arg(q.value(2).toLongLong())
                                .arg(q.value(3).toLongLong());
        }
    }
    return problems;
}

// Overwrites the start of the table's root page, so that the file still exists but reading this
// table runs into corruption.
void DamageTable(const QString& file, const QString& table)
{
    qlonglong root = 0;
    qlonglong pageSize = 0;
    {
        // The scope closes the connection before the file is changed underneath it.
        auto db = Database::openSqliteReadOnly(file);
        ASSERT_TRUE(db) << db.message().toStdString();
        root = Scalar(**db, QStringLiteral("SELECT rootpage FROM sqlite_master WHERE type = 'table' AND name = ?"),
                      {table})
                   .toLongLong();
        pageSize = Scalar(**db, QStringLiteral("PRAGMA page_size")).toLongLong();
    }
    // Rejects 0, which a failed lookup or an unknown table gives, and page 1, which begins with
    // the header of the whole file.
    ASSERT_GT(root, 1);
    QFile f(file);
    // ReadWrite keeps the existing content, whereas WriteOnly alone would truncate the file.
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    // SQLite numbers pages from 1, so root page 5 with 4096-byte pages starts at offset 16384.
    ASSERT_TRUE(f.seek((root - 1) * pageSize));
    ASSERT_EQ(f.write(QByteArray(12, '\xff')), 12);
}

}  // namespace kestrova::test
