// The criteria of the query windows and the list model under their grids,
// on both engines.

#include "lists/Criteria.h"
#include "lists/QueryModel.h"
#include "support/EngineTest.h"

#include "store/Database.h"
#include "values/StoredDate.h"
#include "store/Transaction.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kestrova {
namespace {

class Lists : public test::EngineTest {
protected:
    void addNote(const QString& number, const QVariant& stamp, const QString& department, double total)
    {
        ASSERT_TRUE(db().insert(u"出库单主表"_s, {{u"出库单编号"_s, number},
                                                 {u"出库日期"_s, stamp},
                                                 {u"领料部门"_s, department},
                                                 {u"出库总数量"_s, 1.0},
                                                 {u"总金额"_s, total}}));
    }

    QStringList numbers(const Criteria& c)
    {
        QueryModel model({u"出库单编号"_s});
        if (Status s = model.open(db(), c.select(u"出库单主表"_s), u"出库单编号"_s); !s)
            return {s.message};
        while (model.canFetchMore({}))
            model.fetchMore({});
        QStringList out;
        for (int r = 0; r < model.rowCount(); ++r)
            out << model.text(r, u"出库单编号"_s);
        return out;
    }
};

// Each kind of criterion alone: substring, exact, exact as stored (cut to
// the column's width), and a range of days whose last day is included.
TEST_P(Lists, CriteriaMatchAsTheirWindowsSay)
{
    const QString longName = u"第一第二第三第四第五第六"_s;  // 24 bytes: the width of 领料部门
    addNote(u"OL1"_s, StoredDate(QDate(2011, 5, 1)), u"一车间"_s, 1);
    addNote(u"OL2"_s, StoredDateTime(QDateTime(QDate(2011, 5, 3), QTime(23, 59, 59))), u"100%车间"_s, 2);
    addNote(u"OL3"_s, StoredDate(QDate(2011, 5, 4)), u"O'Neil_部"_s, 3);
    addNote(u"OL4"_s, StoredDate(QDate(2011, 5, 2)), longName, 4);
    addNote(u"OL5"_s, StoredDate(QDate(2011, 5, 2)), u"C:\\车间"_s, 5);

    const auto criteria = [this] { return Criteria(db().dialect()); };
    const struct {
        const char* name;
        Criteria criteria;
        QStringList found;
    } cases[] = {
        {"substring", criteria().contains(u"领料部门"_s, u"车间"_s), {u"OL1"_s, u"OL2"_s, u"OL5"_s}},
        {"a % taken literally", criteria().contains(u"领料部门"_s, u"%"_s), {u"OL2"_s}},
        {"a _ taken literally", criteria().contains(u"领料部门"_s, u"_"_s), {u"OL3"_s}},
        {"a quote taken literally", criteria().contains(u"领料部门"_s, u"'"_s), {u"OL3"_s}},
        {"a backslash taken literally", criteria().contains(u"领料部门"_s, u"\\"_s), {u"OL5"_s}},
        {"exact", criteria().equals(u"领料部门"_s, u"车间"_s), {}},
        {"exact with a quote", criteria().equals(u"领料部门"_s, u"O'Neil_部"_s), {u"OL3"_s}},
        {"exact as stored", criteria().equalsStored(u"出库单主表"_s, u"领料部门"_s, longName + u"第七"_s), {u"OL4"_s}},
        {"days, both ends included", criteria().onDays(u"出库日期"_s, QDate(2011, 5, 2), QDate(2011, 5, 3)),
         {u"OL2"_s, u"OL4"_s, u"OL5"_s}},
        {"one day", criteria().onDays(u"出库日期"_s, QDate(2011, 5, 4), QDate(2011, 5, 4)), {u"OL3"_s}},
        {"start after end", criteria().onDays(u"出库日期"_s, QDate(2011, 5, 4), QDate(2011, 5, 1)), {}},
        {"combined", criteria().onDays(u"出库日期"_s, QDate(2011, 5, 1), QDate(2011, 5, 3)).contains(u"领料部门"_s, u"车间"_s),
         {u"OL1"_s, u"OL2"_s, u"OL5"_s}},
        {"none", criteria(), {u"OL1"_s, u"OL2"_s, u"OL3"_s, u"OL4"_s, u"OL5"_s}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(numbers(c.criteria), c.found) << c.name;
}

// Rows come a batch at a time as the view asks; sorting reads again from
// the first batch; the footer sums cover the whole result.
TEST_P(Lists, TheModelReadsInBatchesSortsByQueryAndSumsEverything)
{
    constexpr int kRows = 300;
    {
        WriteTransaction t(db());
        ASSERT_TRUE(t.begin());
        for (int i = 1; i <= kRows; ++i)
            addNote(u"OL%1"_s.arg(i, 4, 10, QChar(u'0')), StoredDate(QDate(2011, 5, 1 + i % 20)), u"车间"_s, i);
        ASSERT_TRUE(t.commit());
    }
    QueryModel model({u"出库单编号"_s, u"总金额"_s});
    model.setBatchSize(64);
    const ListQuery query = Criteria(db().dialect()).contains(u"领料部门"_s, u"车间"_s).select(u"出库单主表"_s);
    ASSERT_TRUE(model.open(db(), query, u"出库单编号"_s));
    EXPECT_EQ(model.rowCount(), 64) << "one batch at opening";
    EXPECT_TRUE(model.canFetchMore({}));

    auto sums = model.sums({u"总金额"_s, u"出库总数量"_s});
    ASSERT_TRUE(sums) << sums.message().toStdString();
    EXPECT_EQ(sums->value(u"总金额"_s), kRows * (kRows + 1) / 2.0) << "over all rows, not the ones read";
    EXPECT_EQ(sums->value(u"出库总数量"_s), kRows);

    int fetches = 0;
    while (model.canFetchMore({})) {
        const int before = model.rowCount();
        model.fetchMore({});
        EXPECT_LE(model.rowCount() - before, 64);
        ++fetches;
    }
    EXPECT_EQ(model.rowCount(), kRows);
    EXPECT_EQ(fetches, 4);
    for (int r = 0; r < kRows; ++r)
        ASSERT_EQ(model.text(r, u"出库单编号"_s), u"OL%1"_s.arg(r + 1, 4, 10, QChar(u'0'))) << r;

    ASSERT_TRUE(model.sortBy(u"总金额 DESC, 出库单编号"_s));
    EXPECT_EQ(model.rowCount(), 64);
    EXPECT_EQ(model.text(0, u"出库单编号"_s), u"OL0300"_s);
    EXPECT_EQ(model.value(63, u"总金额"_s).toDouble(), kRows - 63);

    // Sums read along with the first batch are the same.
    QueryModel summed({u"出库单编号"_s, u"总金额"_s});
    summed.setBatchSize(64);
    summed.setSummedColumns({u"总金额"_s});
    ASSERT_TRUE(summed.open(db(), query, u"出库单编号"_s));
    EXPECT_EQ(summed.rowCount(), kRows) << "counted along with the sums: the list has every row";
    EXPECT_FALSE(summed.canFetchMore({}));
    EXPECT_EQ(summed.text(kRows - 1, u"出库单编号"_s), u"OL0300"_s);
    EXPECT_EQ(summed.heldBatches(), 2) << "the first batch and the last, none between";
    auto along = summed.sums({u"总金额"_s});
    ASSERT_TRUE(along);
    EXPECT_EQ(along->value(u"总金额"_s), kRows * (kRows + 1) / 2.0);
    ASSERT_TRUE(summed.open(db(), Criteria(db().dialect()).equals(u"领料部门"_s, u"无"_s).select(u"出库单主表"_s),
                            u"出库单编号"_s));
    EXPECT_EQ(summed.sums({u"总金额"_s})->value(u"总金额"_s), 0) << "nothing found, nothing summed";

    model.close();
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_FALSE(model.canFetchMore({}));
    auto none = model.sums({u"总金额"_s});
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->isEmpty());
}

// Counted, a list has all its rows: its last row is read from the end
// without the batches between, and every row then read (backwards from the
// end, a jump to the middle, forwards from the start) is the one of its
// place, read by key (a key holding nulls among them) or by place. A keyed
// list holds no more than its batches; a list read whole after the jumps
// has every row once.
TEST_P(Lists, TheEndIsOneStepAwayAndEveryRowIsInItsPlace)
{
    constexpr int kRows = 300;
    {
        WriteTransaction t(db());
        ASSERT_TRUE(t.begin());
        const QString departments[] = {u"B"_s, u"A"_s, u"C"_s};
        for (int i = 1; i <= kRows; ++i)
            addNote(u"OL%1"_s.arg(i, 4, 10, QChar(u'0')), StoredDate(QDate(2011, 5, 1)), departments[i % 3], i);
        ASSERT_TRUE(t.commit());
    }
    // Every tenth note without a department: it sorts first.
    ASSERT_TRUE(db().exec(u"UPDATE 出库单主表 SET 领料部门 = NULL WHERE 总金额 IN (10, 20, 30, 40, 50, 60, 70, 80, 90, "
                          u"100, 110, 120, 130, 140, 150, 160, 170, 180, 190, 200, 210, 220, 230, 240, 250, 260, 270, "
                          u"280, 290, 300)"_s));
    QStringList byNumber, byDepartment;
    for (int i = 1; i <= kRows; ++i)
        byNumber << u"OL%1"_s.arg(i, 4, 10, QChar(u'0'));
    for (const char* department : {"", "A", "B", "C"}) {
        for (int i = 1; i <= kRows; ++i) {
            const char* of = i % 10 == 0 ? "" : (i % 3 == 1 ? "A" : i % 3 == 0 ? "B" : "C");
            if (qstrcmp(of, department) == 0)
                byDepartment << u"OL%1"_s.arg(i, 4, 10, QChar(u'0'));
        }
    }
    ASSERT_EQ(byDepartment.size(), kRows);

    const ListQuery query{u"SELECT * FROM 出库单主表"_s, {}};
    const struct {
        const char* how;
        QStringList key;  // empty: read by place
        const QStringList& expected;
    } shapes[] = {
        {"by key", {u"出库单编号"_s}, byNumber},
        {"by a key holding nulls", {u"领料部门"_s, u"出库单编号"_s}, byDepartment},
        {"by place", {}, byNumber},
    };
    for (const auto& shape : shapes) {
        SCOPED_TRACE(shape.how);
        QueryModel model({u"出库单编号"_s, u"领料部门"_s});
        model.setBatchSize(16);
        model.setHeldBatches(3);
        ASSERT_TRUE(shape.key.isEmpty() ? model.open(db(), query, u"出库单编号"_s)
                                        : model.openByKey(db(), query, shape.key));
        EXPECT_EQ(model.rowCount(), 16);
        EXPECT_EQ(model.total(), -1);
        ASSERT_TRUE(model.countRows());
        EXPECT_EQ(model.rowCount(), kRows);
        EXPECT_EQ(model.total(), kRows);
        EXPECT_FALSE(model.canFetchMore({}));
        EXPECT_EQ(model.text(kRows - 1, u"出库单编号"_s), shape.expected.last());
        EXPECT_EQ(model.heldBatches(), 2) << "the first batch and the last, none between";

        for (int r = kRows - 1; r >= 0; --r)
            ASSERT_EQ(model.text(r, u"出库单编号"_s), shape.expected.at(r)) << "backwards, row " << r;
        ASSERT_EQ(model.text(150, u"出库单编号"_s), shape.expected.at(150));
        for (int r = 0; r < kRows; ++r)
            ASSERT_EQ(model.text(r, u"出库单编号"_s), shape.expected.at(r)) << "forwards, row " << r;
        if (!shape.key.isEmpty()) {
            EXPECT_LE(model.heldBatches(), 3);
        }
    }

    // Read by place, jumped to the end, then read whole: every row once, in its place.
    QueryModel model({u"出库单编号"_s});
    model.setBatchSize(16);
    ASSERT_TRUE(model.open(db(), query, u"出库单编号"_s));
    ASSERT_TRUE(model.countRows());
    EXPECT_EQ(model.text(kRows - 1, u"出库单编号"_s), byNumber.last());
    auto rows = model.allRows();
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), kRows);
    for (int r = 0; r < kRows; ++r)
        ASSERT_EQ(rows->at(r).value(u"出库单编号"_s).toString(), byNumber.at(r)) << r;
    EXPECT_EQ(model.heldBatches(), (kRows + 15) / 16) << "each batch held once";
}

KESTROVA_ON_EVERY_ENGINE(Lists);

}  // namespace
}  // namespace kestrova
