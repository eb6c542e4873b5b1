// The lists of the log viewer and the stock export, read through the
// batched list model as the windows read them.

#include "admin/MaintenanceLists.h"
#include "support/EngineTest.h"
#include "support/Fixtures.h"

#include "store/Database.h"
#include "store/OperationLog.h"
#include "lists/QueryModel.h"
#include "store/Transaction.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kestrova {
namespace {

using MaintenanceLists = test::EngineTest;

const QDate kToday(2011, 5, 3);

// Reads the rows the model holds at the moment; a caller who wants the whole list fetches the
// remaining batches first.
QStringList Column(const QueryModel& model, const QString& column)
{
    QStringList out;
    for (int r = 0; r < model.rowCount(); ++r)
        out << model.text(r, column);
    return out;
}

class OperationLogList : public test::EngineTest {
protected:
    void SetUp() override
    {
        test::EngineTest::SetUp();
        // The entries sit on both sides of the midnights that bound a range from yesterday to
        // today: 前天 is one second too early, 昨天零点 is the first moment inside, 明天零点 the first one
        // outside.
        const struct {
            QDate day;
            QTime time;
            const char* sentence;
            const char* operatorName;
        } entries[] = {
            {kToday.addDays(-2), QTime(23, 59, 59), "前天", "张三"},
            {kToday.addDays(-1), QTime(0, 0, 0), "昨天零点", "张三"},
            {kToday.addDays(-1), QTime(12, 0, 0), "昨天中午", "李四"},
            {kToday, QTime(9, 0, 0), "今天", "O'Neil"},
            {kToday, QTime(23, 59, 0), "今天23:59", "张三"},
            {kToday.addDays(1), QTime(0, 0, 0), "明天零点", "张三"},
            {kToday.addDays(1), QTime(8, 0, 0), "明天", "李四"},
        };
        for (const auto& e : entries)
            ASSERT_TRUE(AppendOperationLog(db(), QString::fromUtf8(e.sentence), QString::fromUtf8(e.operatorName),
                                           QDateTime(e.day, e.time)));
    }

    QStringList sentences(const ListQuery& query)
    {
        QueryModel model({u"流水编号"_s, u"发生时间"_s, u"业务内容"_s, u"操作员"_s});
        // EXPECT and not ASSERT, because a fatal assertion can only be used in a function
        // returning void.
        EXPECT_TRUE(model.open(db(), query, kOperationLogOrder));
        // The model loads in batches, so without this loop a longer list would be compared by its
        // first part only.
        while (model.canFetchMore({}))
            model.fetchMore({});
        return Column(model, u"业务内容"_s);
    }
};

// In the order written; whole days from the first to the last, the last
// one to 23:59 included, the next day not; the operator trimmed and exact.
TEST_P(OperationLogList, DaysAndOperatorSelectTheEntriesInTheOrderWritten)
{
    const Dialect& d = db().dialect();
    EXPECT_EQ(sentences(WholeOperationLogQuery(d)),
              (QStringList{u"前天"_s, u"昨天零点"_s, u"昨天中午"_s, u"今天"_s, u"今天23:59"_s, u"明天零点"_s, u"明天"_s}));
    // A blank name, with or without spaces, selects every operator. "张" finds nothing although 张三
    // begins with it, as the name must match whole; O'Neil checks that a quote in the name does
    // not break the query.
    const struct {
        const char* operatorName;
        QStringList expected;
    } cases[] = {
        {"", {u"昨天零点"_s, u"昨天中午"_s, u"今天"_s, u"今天23:59"_s}},
        {"   ", {u"昨天零点"_s, u"昨天中午"_s, u"今天"_s, u"今天23:59"_s}},
        {" 张三 ", {u"昨天零点"_s, u"今天23:59"_s}},
        {"O'Neil", {u"今天"_s}},
        {"张", {}},
        {"王五", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sentences(OperationLogQuery(d, kToday.addDays(-1), kToday, QString::fromUtf8(c.operatorName))),
                  c.expected)
            << "operator '" << c.operatorName << "'";
    // A range of a single day takes in its midnight as well as its later hours.
    EXPECT_EQ(sentences(OperationLogQuery(d, kToday.addDays(1), kToday.addDays(1), {})),
              (QStringList{u"明天零点"_s, u"明天"_s}));
}

// More entries than one batch come in order as the list is scrolled.
TEST_P(OperationLogList, ALongLogComesInBatchesInTheOrderWritten)
{
    {
        WriteTransaction transaction(db());
        ASSERT_TRUE(transaction.begin());
        // All 300 carry the same time, so sorting by time alone could not settle their order.
        for (int i = 0; i < 300; ++i)
            ASSERT_TRUE(AppendOperationLog(db(), u"第%1条"_s.arg(i), u"张三"_s, QDateTime(kToday, QTime(10, 0))));
        ASSERT_TRUE(transaction.commit());
    }
    QueryModel model({u"流水编号"_s, u"业务内容"_s});
    model.setBatchSize(100);
    ASSERT_TRUE(model.open(db(), OperationLogQuery(db().dialect(), kToday, kToday, u"张三"_s), kOperationLogOrder));
    EXPECT_EQ(model.rowCount(), 100);
    while (model.canFetchMore({}))
        model.fetchMore({});
    // The 300 new entries and 今天23:59 from SetUp, which is also by 张三 and of today; 今天 is left out
    // as it belongs to O'Neil. With batches of 100, the last one is not full.
    ASSERT_EQ(model.rowCount(), 301);
    // Stamped later than the 10:00 entries but written before them, so its first place shows that
    // the order is that of writing, not of time.
    EXPECT_EQ(model.text(0, u"业务内容"_s), u"今天23:59"_s);
    EXPECT_EQ(model.text(1, u"业务内容"_s), u"第0条"_s);
    EXPECT_EQ(model.text(300, u"业务内容"_s), u"第299条"_s);
}

// Seven entries give three names, in code point order: Latin letters first, then 张 (U+5F20) before
// 李 (U+674E). A pinyin collation would put 李四 before 张三, so every engine has to sort the same way
// here.
TEST_P(OperationLogList, EachOperatorOnceInOrder)
{
    auto names = db().column(LoggedOperatorsQuery().sql);
    ASSERT_TRUE(names) << names.message().toStdString();
    EXPECT_EQ(*names, (QStringList{u"O'Neil"_s, u"张三"_s, u"李四"_s}));
}

// Every stock row by item number, the rows of one item as they were made;
// the footer's sums over all of them.
TEST_P(MaintenanceLists, TheStockExportListsEveryStockRowByItem)
{
    // Added out of item order on purpose of the check: 0020001 comes first here and last in the
    // list. The two rows of 0010001 must keep the order they were made in, 成品库 before 原料库; sorting
    // warehouses by code point would turn them round.
    test::AddStockRow(db(), u"原料库"_s, u"0020001"_s, 2, 20, 10);
    test::AddStockRow(db(), u"成品库"_s, u"0010001"_s, 1234.5, 1234567.891, 1000.0001);
    test::AddStockRow(db(), u"原料库"_s, u"0010001"_s, 0.25, 2.5, 10);
    QueryModel model({u"物品编号"_s, u"仓库"_s});
    model.setSummedColumns({u"物品数量"_s, u"总成本"_s});
    ASSERT_TRUE(model.open(db(), StockExportQuery(db().dialect()), kStockExportOrder));
    QStringList rows;
    // No fetchMore here, so the first batch has to hold all three rows.
    for (int r = 0; r < model.rowCount(); ++r)
        rows << model.text(r, u"物品编号"_s) + u'/' + model.text(r, u"仓库"_s);
    EXPECT_EQ(rows, (QStringList{u"0010001/成品库"_s, u"0010001/原料库"_s, u"0020001/原料库"_s}));
    auto sums = model.sums({u"物品数量"_s, u"总成本"_s});
    ASSERT_TRUE(sums);
    // 2 + 1234.5 + 0.25 for the quantity, and 20 + 1234567.891 + 2.5 for the cost below.
    EXPECT_DOUBLE_EQ(sums->value(u"物品数量"_s), 1236.75);
    EXPECT_DOUBLE_EQ(sums->value(u"总成本"_s), 1234590.391);
}

// Each suite needs its own line, the derived fixture and the plain one alike.
KESTROVA_ON_EVERY_ENGINE(OperationLogList);
KESTROVA_ON_EVERY_ENGINE(MaintenanceLists);

}  // namespace
}  // namespace kestrova
