// The monthly closing's figures per warehouse and item, worked out by hand
// from the notes of a small month, on both engines; and that summarising
// never writes to the journal.

#include "period_reports/MonthlyClosing.h"
#include "stock/NotePosting.h"
#include "lists/QueryModel.h"
#include "support/EngineTest.h"
#include "support/Fixtures.h"

#include <QProcess>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kestrova {
namespace {

const QString kRaw = u"原料库"_s;
const QString kDone = u"成品库"_s;
const QDate kMay1(2011, 5, 1);
const QDate kMay31(2011, 5, 31);

struct Expected {
    QString warehouse, item, name;
    double openQty, openAmount, inQty, inAmount, outQty, outAmount, nowQty, nowAmount;
};

class MonthlyClosing : public test::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        test::AddItem(db(), {u"0010001"_s, u"螺栓"_s, u"盒"_s, 2});
        test::AddItem(db(), {u"0010002"_s, u"垫片"_s, u"片"_s, 1});
        test::AddItem(db(), {u"0010003"_s, u"弹簧"_s, u"个"_s, 2.5});
        test::AddItem(db(), {u"0010004"_s, u"螺母"_s, u"个"_s, 1});
        // Opening balances, entered without journal rows.
        test::AddStockRow(db(), kRaw, u"0010001"_s, 100, 200, 2);
        test::AddStockRow(db(), kRaw, u"0010003"_s, 10, 25, 2.5);
        test::AddStockRow(db(), kRaw, u"0010004"_s, 0, 0, 0);  // nothing held, nothing moved: not listed
        for (const auto& [item, name] : {std::pair{u"0010001"_s, u"螺栓"_s}, std::pair{u"0010003"_s, u"弹簧"_s}})
            ASSERT_TRUE(db().exec(u"UPDATE 物品库存表 SET 物品名称 = ? WHERE 物品编号 = ?"_s, {name, item}));

        post(NoteKind::StockIn, {2011, 4, 20}, u"0010002"_s, 50, 1);  // before the period
        post(NoteKind::StockIn, {2011, 5, 3}, u"0010001"_s, 50, 2);
        post(NoteKind::StockOut, {2011, 5, 5}, u"0010001"_s, 30, 2);
        post(NoteKind::ReturnToSupplier, {2011, 5, 8}, u"0010001"_s, 10, 2);
        post(NoteKind::ReturnToStock, {2011, 5, 10}, u"0010001"_s, 5, 2);
        post(NoteKind::Transfer, {2011, 5, 12}, u"0010001"_s, 15, 2);
        post(NoteKind::StockTakeLoss, {2011, 5, 31}, u"0010001"_s, 4, 2);  // on the last day
        post(NoteKind::StockIn, {2011, 6, 2}, u"0010001"_s, 10, 2);  // after the period
    }
    void post(NoteKind kind, QDate date, const QString& item, double quantity, double price)
    {
        NoteHeader h;
        h.date = date;
        h.warehouse = kRaw;
        h.destination = kDone;
        h.partner = u"对方单位"_s;
        auto number = NotePoster(db(), clock).post(kind, h, {{item, u"名称"_s, {}, u"盒"_s, price, quantity,
                                                              quantity * price, {}, {}}},
                                                   u"管理员"_s);
        ASSERT_TRUE(number) << number.message().toStdString();
    }
    std::vector<Expected> closing(const ClosingCriteria& criteria)
    {
        QueryModel model(ClosingColumns());
        EXPECT_TRUE(model.open(db(), MonthlyClosingQuery(db().dialect(), criteria), kClosingOrder));
        while (model.canFetchMore({}))
            model.fetchMore({});
        std::vector<Expected> rows;
        for (int r = 0; r < model.rowCount(); ++r) {
            const auto n = [&](const char* c) { return model.value(r, QString::fromUtf8(c)).toDouble(); };
            rows.push_back({model.text(r, u"仓库"_s), model.text(r, u"物品编号"_s), model.text(r, u"物品名称"_s),
                            n("期初库存数量"), n("期初库存金额"), n("入库数量合计"), n("入库金额合计"),
                            n("出库数量合计"), n("出库金额合计"), n("当前库存数量"), n("当前总成本")});
        }
        return rows;
    }
    static void expectRows(const std::vector<Expected>& got, const std::vector<Expected>& want)
    {
        ASSERT_EQ(got.size(), want.size());
        for (size_t i = 0; i < want.size(); ++i) {
            const Expected &g = got[i], &w = want[i];
            EXPECT_EQ(g.warehouse, w.warehouse) << i;
            EXPECT_EQ(g.item, w.item) << i;
            EXPECT_EQ(g.name, w.name) << i;
            const double gv[] = {g.openQty, g.openAmount, g.inQty, g.inAmount, g.outQty, g.outAmount, g.nowQty, g.nowAmount};
            const double wv[] = {w.openQty, w.openAmount, w.inQty, w.inAmount, w.outQty, w.outAmount, w.nowQty, w.nowAmount};
            for (int k = 0; k < 8; ++k)
                EXPECT_NEAR(gv[k], wv[k], 1e-9) << w.warehouse.toStdString() << " " << w.item.toStdString() << " figure " << k;
        }
    }
    FixedClock clock{QDateTime(QDate(2011, 6, 10), QTime(9, 0))};
};

// 原料库 螺栓 in May: received 50 (100), returned to the supplier 10 (−20 in
// the receipt columns); issued 30 (60), returned to stock 5 (−10 in the issue
// columns), transferred out 15 (30), lost at the stock-take 4 (8). Now 106
// (212) after June's receipt of 10 (20), so the derived opening is
// 106 − 40 + 44 = 110 and 212 − 80 + 88 = 220: the June receipt is in it.
TEST_P(MonthlyClosing, FiguresPerWarehouseAndItem)
{
    expectRows(closing({kMay1, kMay31, {}, false}),
               {{kRaw, u"0010001"_s, u"螺栓"_s, 110, 220, 40, 80, 44, 88, 106, 212},
                {kRaw, u"0010002"_s, u"垫片"_s, 50, 50, 0, 0, 0, 0, 50, 50},
                {kRaw, u"0010003"_s, u"弹簧"_s, 10, 25, 0, 0, 0, 0, 10, 25},
                {kDone, u"0010001"_s, u"螺栓"_s, 0, 0, 15, 30, 0, 0, 15, 30}});
    // One warehouse.
    expectRows(closing({kMay1, kMay31, kDone, false}), {{kDone, u"0010001"_s, u"螺栓"_s, 0, 0, 15, 30, 0, 0, 15, 30}});
    // A period with no days lists nothing.
    EXPECT_TRUE(closing({kMay31, kMay1, {}, false}).empty());
}

// A journal row whose name differs from its stock row's does not give the
// stock row twice: descriptions come from the stock row.
TEST_P(MonthlyClosing, OneRowPerStockRowWhateverTheJournalCallsIt)
{
    ASSERT_TRUE(db().exec(u"UPDATE 业务流水 SET 物品名称 = ?, 物品单位 = ? WHERE 物品编号 = ? AND 出库数量 = ?"_s,
                          {u"旧螺栓"_s, u"只"_s, u"0010001"_s, 30}));
    const auto rows = closing({kMay1, kMay31, kRaw, false});
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].name, u"螺栓"_s);
    EXPECT_NEAR(rows[0].outQty, 44, 1e-9);
}

// A stock row holding value but no quantity is listed after 汇总数据, not when the window opens.
TEST_P(MonthlyClosing, AValueWithoutQuantityCountsAfterTheSummaryOnly)
{
    ASSERT_TRUE(db().exec(u"UPDATE 物品库存表 SET 总成本 = ? WHERE 物品编号 = ?"_s, {0.5, u"0010004"_s}));
    EXPECT_EQ(closing({kMay1, kMay31, kRaw, false}).size(), 4u);
    EXPECT_EQ(closing({kMay1, kMay31, kRaw, true}).size(), 3u);
}

// Summarising reads only: the journal keeps its rows and its greatest
// 自动编号, and two connections summarising at once each get all rows.
TEST_P(MonthlyClosing, SummarisingNeverWritesTheJournal)
{
    const QStringList before = test::DumpDatabase(db());
    auto other = scratch().connect();
    QueryModel first(ClosingColumns()), second(ClosingColumns());
    first.setBatchSize(1);
    second.setBatchSize(1);
    ASSERT_TRUE(first.open(db(), MonthlyClosingQuery(db().dialect(), {kMay1, kMay31, {}, false}), kClosingOrder));
    ASSERT_TRUE(second.open(*other, MonthlyClosingQuery(other->dialect(), {kMay1, kMay31, {}, false}), kClosingOrder));
    while (first.canFetchMore({}) || second.canFetchMore({})) {
        if (first.canFetchMore({}))
            first.fetchMore({});
        if (second.canFetchMore({}))
            second.fetchMore({});
    }
    EXPECT_EQ(first.rowCount(), 4);
    EXPECT_EQ(second.rowCount(), 4);
    EXPECT_EQ(test::DumpDatabase(db()), before);
}

// A workstation killed in the middle of summarising leaves nothing behind.
TEST_P(MonthlyClosing, AKilledSummaryLeavesTheJournalAsItWas)
{
    const QStringList before = test::DumpDatabase(db());
    QProcess worker;
    worker.start(QString::fromUtf8(CLOSING_WORKER), scratch().workerArguments());
    ASSERT_TRUE(worker.waitForStarted());
    ASSERT_TRUE(worker.waitForReadyRead(30000));
    ASSERT_TRUE(worker.readAll().contains("summed 4"));
    worker.kill();
    worker.waitForFinished();
    EXPECT_EQ(test::DumpDatabase(db()), before);
}

KESTROVA_ON_EVERY_ENGINE(MonthlyClosing);

}  // namespace
}  // namespace kestrova
