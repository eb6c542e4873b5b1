// Data initialization: which tables each choice empties, one transaction
// with its log row, refusals.

#include "admin/DataInitialization.h"
#include "support/EngineTest.h"
#include "support/Fixtures.h"

#include "store/Database.h"
#include "store/Schema.h"
#include "values/StoredDate.h"
#include "store/Transaction.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kestrova {
namespace {

// Whole seconds, because the stored form keeps nothing finer and the log row's time is compared
// with this value exactly.
const QDateTime kNow(QDate(2011, 5, 3), QTime(10, 20, 30));

const QStringList kStockTables{u"物品库存表"_s};
const QStringList kItemTables{u"物品资料表"_s, u"物品品牌"_s, u"物品类别"_s};
// The order counts: AllBillsLeaveOnlyTheNewLogRow expects the deletes in just this sequence. The
// log table 操作流水表 is one of these tables, so clearing the bills also removes the old log.
const QStringList kNoteTables{
    u"业务流水"_s,         u"操作流水表"_s,         u"出库单主表"_s,         u"出库单明细表"_s,
    u"出库退回单主表"_s,   u"出库退回单明细表"_s,   u"调拨单主表"_s,         u"调拨单明细表"_s,
    u"盘损盈单主表"_s,     u"盘损盈单明细表"_s,     u"入库单主表"_s,         u"入库单明细表"_s,
    u"入库退出单主表"_s,   u"入库退出单明细表"_s,   u"直拨单主表"_s,         u"直拨单明细表"_s,
    u"委托加工单明细表"_s, u"委托加工单主表"_s,     u"委托加工入库单明细表"_s, u"委托加工入库单主表"_s,
    u"销售单主表"_s,       u"销售单明细表"_s,       u"采购单主表"_s,         u"采购单明细表"_s,
    u"工程预算单主表"_s,   u"工程预算单子表"_s};
const QStringList kWarehouseTables{u"仓库信息表"_s, u"仓位信息表"_s};
const QStringList kOtherTables{u"委托加工公司"_s, u"帐务摘要"_s, u"部门信息"_s, u"客户信息表"_s};

const QList<ClearGroup> kEveryGroup{ClearGroup::Stock, ClearGroup::Items, ClearGroup::Notes, ClearGroup::Warehouses,
                                    ClearGroup::Others};

class DataInitialization : public test::EngineTest {
protected:
    // One row in every table (the log row by 张三).
    void fillEveryTable()
    {
        WriteTransaction transaction(db());
        ASSERT_TRUE(transaction.begin());
        for (const TableDef& table : Schema::instance().tables()) {
            if (table.name == kVersionTable)
                continue;
            // Rows left by the set-up or an earlier case go first, so that each table ends with
            // exactly one row.
            ASSERT_TRUE(db().exec(u"DELETE FROM "_s + QuoteName(table.name)));
            NamedValues values;
            for (const ColumnDef& c : table.columns) {
                switch (c.type) {
                case ColumnType::Text:
                    values.emplace_back(c.name, u"1"_s);
                    break;
                case ColumnType::Float:
                case ColumnType::Integer:
                case ColumnType::YesNo:
                    values.emplace_back(c.name, 1);
                    break;
                case ColumnType::DateTime:
                    // The day before kNow, so a filled row never carries the time the clearing
                    // itself writes.
                    values.emplace_back(c.name, StoredDate(kNow.date().addDays(-1)));
                    break;
                // The number is left to the database.
                case ColumnType::AutoIncrement:
                    break;
                }
            }
            // Gives the old log row another operator than 管理员, who does the clearing in the tests.
            if (table.name == u"操作流水表"_s)
                for (auto& [column, value] : values)
                    if (column == u"操作员"_s)
                        value = u"张三"_s;
            ASSERT_TRUE(db().insert(table.name, values)) << table.name.toStdString();
        }
        ASSERT_TRUE(transaction.commit());
    }

    QStringList logSentences()
    {
        // Sorted by the running number, so the filled row "1" comes before the sentence added by
        // the clearing.
        auto rows = db().column(u"SELECT 业务内容 FROM 操作流水表 ORDER BY 流水编号"_s);
        EXPECT_TRUE(rows);
        return rows ? *rows : QStringList();
    }
};

// Each choice empties exactly its tables; operators and company data
// survive every one of them, and the log gains the row "清除数据!".
TEST_P(DataInitialization, EachChoiceEmptiesExactlyItsTables)
{
    // Clearing the items is expected to take the stock rows as well. The case with two groups
    // names them in another order than kEveryGroup; only membership in `emptied` is checked, so
    // the order of the expected tables does not matter here.
    const struct {
        const char* name;
        QList<ClearGroup> groups;
        QStringList emptied;
    } cases[] = {
        {"库存物品", {ClearGroup::Stock}, kStockTables},
        {"物品资料 (and the stock rows)", {ClearGroup::Items}, kItemTables + kStockTables},
        {"所有账单资料", {ClearGroup::Notes}, kNoteTables},
        {"仓库仓位资料", {ClearGroup::Warehouses}, kWarehouseTables},
        {"其他资料", {ClearGroup::Others}, kOtherTables},
        {"库存物品 and 其他资料", {ClearGroup::Others, ClearGroup::Stock}, kStockTables + kOtherTables},
        {"everything", kEveryGroup, kStockTables + kItemTables + kNoteTables + kWarehouseTables + kOtherTables},
    };
    for (const auto& c : cases) {
        // Filled again for each case, since the one before emptied some tables and added a log
        // row.
        fillEveryTable();
        ASSERT_TRUE(InitializeData(db(), c.groups, u"管理员"_s, kNow)) << c.name;
        for (const TableDef& table : Schema::instance().tables()) {
            if (table.name == kVersionTable)
                continue;
            const qlonglong rows = test::CountRows(db(), table.name);
            if (table.name == u"操作流水表"_s) {
                // The log never ends empty. When the bills are cleared the old row "1" goes and
                // only the new sentence is left; with the other choices both stand, the old one
                // first.
                const QStringList expected = c.emptied.contains(table.name) ? QStringList{u"清除数据!"_s}
                                                                             : QStringList{u"1"_s, u"清除数据!"_s};
                EXPECT_EQ(logSentences(), expected) << c.name;
                continue;
            }
            // Tables outside the choice must still hold the single row from fillEveryTable, so a
            // delete too many fails as surely as one too few.
            EXPECT_EQ(rows, c.emptied.contains(table.name) ? 0 : 1) << c.name << ": " << table.name.toStdString();
        }
        // Checked by name, apart from the lists: should one of these two tables be added to a list
        // above, the loop would expect it to be empty, but these lines would still fail.
        EXPECT_EQ(test::CountRows(db(), u"操作员信息表"_s), 1) << c.name;
        EXPECT_EQ(test::CountRows(db(), u"公司信息"_s), 1) << c.name;
    }
}

// The bills: nothing of them is left but the one new log row, which names
// the operator and the time; the tables go in their order, the log row last.
TEST_P(DataInitialization, AllBillsLeaveOnlyTheNewLogRow)
{
    fillEveryTable();
    QStringList written;
    // Records each write in short form: DELETE FROM "业务流水" is kept as "DELETE 业务流水", the first six
    // letters being the verb in both cases. A statement of another shape is kept whole, so that it
    // shows up as a difference from `expected`. Returning success lets the write go ahead.
    db().setWriteHook([&written](const QString& sql) {
        static const QRegularExpression table(u"^(DELETE FROM|INSERT INTO) \"([^\"]+)\""_s);
        const auto m = table.match(sql);
        written << (m.hasMatch() ? m.captured(1).left(6) + u' ' + m.captured(2) : sql);
        return Status::success();
    });
    ASSERT_TRUE(InitializeData(db(), {ClearGroup::Notes}, u"管理员"_s, kNow));
    // The hook refers to the local `written`, so it is taken off as soon as the run is over.
    db().setWriteHook({});
    QStringList expected;
    for (const QString& t : kNoteTables)
        expected << u"DELETE "_s + t;
    // The log table is emptied as the second table of the list, long before this insert; the other
    // way round the new row would be lost.
    expected << u"INSERT 操作流水表"_s;
    EXPECT_EQ(written, expected);

    Query q(db(), u"SELECT 发生时间, 业务内容, 操作员 FROM 操作流水表"_s);
    ASSERT_TRUE(q.exec());
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.text(u"业务内容"_s), u"清除数据!"_s);
    EXPECT_EQ(q.text(u"操作员"_s), u"管理员"_s);
    EXPECT_EQ(FromStored(q.value(u"发生时间"_s)), kNow);
    // A second row would mean that the old log row survived.
    EXPECT_FALSE(q.next());
    for (const QString& t : kNoteTables) {
        if (t != u"操作流水表"_s) {
            EXPECT_EQ(test::CountRows(db(), t), 0) << t.toStdString();
        }
    }
}

// A failure anywhere, a delete in the middle or the log row, and a stop
// asked for by the progress, leave the database as it was, with a
// message in the system's words.
TEST_P(DataInitialization, AFailureOrAStopEmptiesNothing)
{
    fillEveryTable();
    const QStringList before = test::DumpDatabase(db());
    // Each case sets one trigger, a failing write or a stop, and leaves the other switched off.
    // The expected message tells the two outcomes apart: not completed, or cancelled.
    const struct {
        const char* name;
        const char* failingStatement;  // the write that fails, "" for none
        int stopAt;                    // the progress report that asks to stop, -1 for none
        const char* message;
    } cases[] = {
        {"a delete in the middle", "DELETE FROM \"调拨单主表\"", -1, "数据初始化没有完成,没有清除任何数据!"},
        {"the log row", "INSERT INTO \"操作流水表\"", -1, "数据初始化没有完成,没有清除任何数据!"},
        {"stopped half way", "", 20, "数据初始化已取消,没有清除任何数据!"},
    };
    // The tables are filled only once: each case must leave them as in `before`, and the next one
    // starts from those same rows.
    for (const auto& c : cases) {
        const QString failing = QString::fromUtf8(c.failingStatement);
        db().setWriteHook([failing](const QString& sql) {
            // Every string starts with the empty one, so without the first check the stop case
            // would fail at its first write instead of being stopped.
            return !failing.isEmpty() && sql.startsWith(failing) ? Status::failure(u"disk I/O error"_s)
                                                                 : Status::success();
        });
        int reports = 0;
        // Reports are counted from 0, so stopAt 20 answers false to the 21st; the count never
        // equals -1, so that value never stops. The run has to report at least 21 times for the
        // stop case to pass.
        const Progress progress = [&reports, &c](qint64, qint64) { return reports++ != c.stopAt; };
        const Status s = InitializeData(db(), kEveryGroup, u"管理员"_s, kNow, progress);
        // Taken off before the assertions, as ASSERT_FALSE may leave the test at once.
        db().setWriteHook({});
        ASSERT_FALSE(s) << c.name;
        EXPECT_EQ(s.message, QString::fromUtf8(c.message)) << c.name;
        // The kind must not be Duplicate, Conflict or Database, even though a write failed: the
        // caller gets a message it can show, and the text "disk I/O error" must not be in it.
        EXPECT_FALSE(s.fromDatabase()) << c.name;
        EXPECT_EQ(test::DumpDatabase(db()), before) << c.name;
    }
}

// An empty list of groups counts as a refusal with its own message, not as a run that succeeds
// without clearing anything.
TEST_P(DataInitialization, NoChoiceIsRefusedAndWritesNothing)
{
    fillEveryTable();
    const QStringList before = test::DumpDatabase(db());
    const Status s = InitializeData(db(), {}, u"管理员"_s, kNow);
    ASSERT_FALSE(s);
    EXPECT_EQ(s.message, u"请选择要清除的数据!"_s);
    EXPECT_EQ(test::DumpDatabase(db()), before);
}

// Parameterized tests run only when their suite is instantiated; without this line the tests above
// would not run.
KESTROVA_ON_EVERY_ENGINE(DataInitialization);

}  // namespace
}  // namespace kestrova
