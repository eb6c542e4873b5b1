// The flow ledger's rows on both engines: the balance each row recorded,
// chained per item and warehouse over every note type (a back-dated note
// saved last included), the orders of the four searches, both days
// included, reading by key in small batches, rows saved meanwhile, many
// rows, and the sums read in slices.

#include "period_reports/FlowLedger.h"
#include "stock/NotePosting.h"
#include "lists/QueryModel.h"
#include "values/Rounding.h"
#include "lists/SlicedSums.h"
#include "support/EngineTest.h"
#include "support/Fixtures.h"

#include <QEventLoop>
#include <QTimer>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kestrova {
namespace {

const QString kRaw = u"原料库"_s;
const QString kDone = u"成品库"_s;
const QString kBolt = u"0010001"_s;
const QString kWasher = u"0010002"_s;
const QString kSpring = u"0010003"_s;

// A journal row as the ledger shows it.
struct Row {
    QString date, number, source, item, warehouse;
    double inQty, inAmount, outQty, outAmount, balance, value;
    QString department;
};

class FlowLedger : public test::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        test::AddItem(db(), {kBolt, u"螺栓"_s, u"盒"_s, 2});
        test::AddItem(db(), {kWasher, u"垫片"_s, u"片"_s, 1});
        test::AddItem(db(), {kSpring, u"弹簧"_s, u"个"_s, 1});
        // Every note type on 螺栓 in 原料库, in the order saved.
        post(NoteKind::StockIn, {2011, 5, 1}, kBolt, 10, 2);
        post(NoteKind::StockIn, {2011, 5, 3}, kBolt, 5, 3);
        post(NoteKind::StockOut, {2011, 5, 4}, kBolt, 4, 2.5);
        post(NoteKind::ReturnToSupplier, {2011, 5, 5}, kBolt, 1, 3);
        post(NoteKind::ReturnToStock, {2011, 5, 6}, kBolt, 2, 2.5);
        post(NoteKind::Transfer, {2011, 5, 7}, kBolt, 3, 2);
        post(NoteKind::StockTakeProfit, {2011, 5, 8}, kBolt, 0.5, 2);
        post(NoteKind::StockTakeLoss, {2011, 5, 9}, kBolt, 1.5, 2);
        post(NoteKind::OutsourcingIssue, {2011, 5, 10}, kBolt, 2, 2);
        post(NoteKind::OutsourcingReceipt, {2011, 5, 11}, kBolt, 1, 4);
        post(NoteKind::DirectIssue, {2011, 5, 12}, kBolt, 7, 2);  // moves no stock: no journal row
        post(NoteKind::StockIn, {2011, 5, 2}, kBolt, 2, 2);      // back-dated, saved last
        // 弹簧: a balance of 0.0004 that the stock row stores as 0.
        post(NoteKind::StockIn, {2011, 5, 12}, kSpring, 1, 1);
        post(NoteKind::StockOut, {2011, 5, 13}, kSpring, 0.9996, 1);
        post(NoteKind::StockIn, {2011, 5, 14}, kSpring, 2, 1);
        // 垫片 in 成品库 only.
        post(NoteKind::StockIn, {2011, 5, 15}, kWasher, 6, 1, kDone);
    }

    void post(NoteKind kind, QDate date, const QString& item, double quantity, double price,
              const QString& warehouse = kRaw)
    {
        NoteHeader h;
        h.date = date;
        h.warehouse = warehouse;
        h.destination = kDone;
        h.partner = u"星河机械厂"_s;
        h.summary = u"摘要"_s;
        h.handler = u"张三"_s;
        auto number = NotePoster(db(), clock).post(
            kind, h, {{item, {}, {}, u"个"_s, price, quantity, RoundMoney(quantity * price), {}, {}}}, u"管理员"_s);
        ASSERT_TRUE(number) << number.message().toStdString();
        numbers << *number;
    }

    Result<FlowSearch> search(const QDate& from, const QDate& to, const QString& item = {}, const QString& warehouse = {})
    {
        return SearchFlowLedger(db(), {from, to, item, warehouse});
    }

    // Every row of a search, read by key in batches of `batch`, two batches held.
    std::vector<Row> ledger(const FlowSearch& s, int batch = 2)
    {
        QueryModel model(FlowColumns());
        model.setBatchSize(batch);
        model.setHeldBatches(2);
        EXPECT_TRUE(model.openByKey(db(), s.rows, s.key));
        EXPECT_TRUE(model.readToEnd());
        EXPECT_LE(model.heldBatches(), 2);
        std::vector<Row> rows;
        for (int r = 0; r < model.rowCount(); ++r) {
            const auto n = [&](const char* c) { return model.value(r, QString::fromUtf8(c)).toDouble(); };
            const auto t = [&](const char* c) { return model.text(r, QString::fromUtf8(c)); };
            rows.push_back({model.data(model.index(r, 0)).toDateTime().date().toString(u"MM-dd"_s), t("单据编号"),
                            t("单据来源"), t("物品编号"), t("仓库"), n("入库数量"), n("入库金额"), n("出库数量"),
                            n("出库金额"), n("当时库存"), n("当时金额"), t("部门")});
        }
        return rows;
    }

    static QStringList keys(const std::vector<Row>& rows)
    {
        QStringList out;
        for (const Row& r : rows)
            out << r.item + u'/' + r.warehouse + u'/' + r.date;
        return out;
    }

    FixedClock clock{QDateTime(QDate(2011, 5, 20), QTime(9, 0))};
    QStringList numbers;
};

// 螺栓 in 原料库, row by row as saved, and the transfer's receipt in 成品库:
// each balance is the one before it, as the stock row stored it (rounded),
// plus the row's movement; returns stay in the column pair they reverse.
TEST_P(FlowLedger, EachRowsBalanceIsThePreviousRoundedBalancePlusItsMovement)
{
    auto s = search({2011, 5, 1}, {2011, 5, 31}, kBolt);
    ASSERT_TRUE(s) << s.message().toStdString();
    const std::vector<Row> rows = ledger(*s);
    const struct {
        QString date, source;
        double inQty, inAmount, outQty, outAmount, balance, value;
        QString warehouse, department;
    } want[] = {
        {u"05-01"_s, u"入库单"_s, 10, 20, 0, 0, 10, 20, kRaw, u"星河机械厂"_s},
        {u"05-03"_s, u"入库单"_s, 5, 15, 0, 0, 15, 35, kRaw, u"星河机械厂"_s},
        {u"05-04"_s, u"出库单"_s, 0, 0, 4, 10, 11, 25, kRaw, u"星河机械厂"_s},
        {u"05-05"_s, u"入库退出单"_s, -1, -3, 0, 0, 10, 22, kRaw, u"星河机械厂"_s},
        {u"05-06"_s, u"出库退回单"_s, 0, 0, -2, -5, 12, 27, kRaw, u"星河机械厂"_s},
        {u"05-07"_s, u"调拨单"_s, 0, 0, 3, 6, 9, 21, kRaw, kRaw},
        {u"05-08"_s, u"盘盈盘损单"_s, 0.5, 1, 0, 0, 9.5, 22, kRaw, u"盘点仓库"_s},
        {u"05-09"_s, u"盘盈盘损单"_s, 0, 0, 1.5, 3, 8, 19, kRaw, u"盘点"_s},
        {u"05-10"_s, u"委外加工出库单"_s, 0, 0, 2, 4, 6, 15, kRaw, u"星河机械厂"_s},
        {u"05-11"_s, u"委外加工入库单"_s, 1, 4, 0, 0, 7, 19, kRaw, u"星河机械厂"_s},
        {u"05-02"_s, u"入库单"_s, 2, 4, 0, 0, 9, 23, kRaw, u"星河机械厂"_s},  // saved last, listed last
        {u"05-07"_s, u"调拨单"_s, 3, 6, 0, 0, 3, 6, kDone, kRaw},
    };
    ASSERT_EQ(rows.size(), std::size(want));
    for (size_t i = 0; i < rows.size(); ++i) {
        const Row& g = rows[i];
        const auto& w = want[i];
        EXPECT_EQ(g.date, w.date) << i;
        EXPECT_EQ(g.source, w.source) << i;
        EXPECT_EQ(g.warehouse, w.warehouse) << i;
        EXPECT_EQ(g.department, w.department) << i;
        EXPECT_NEAR(g.inQty, w.inQty, 1e-9) << i;
        EXPECT_NEAR(g.inAmount, w.inAmount, 1e-9) << i;
        EXPECT_NEAR(g.outQty, w.outQty, 1e-9) << i;
        EXPECT_NEAR(g.outAmount, w.outAmount, 1e-9) << i;
        EXPECT_NEAR(g.balance, w.balance, 1e-9) << i;
        EXPECT_NEAR(g.value, w.value, 1e-9) << i;
    }
    // The chain holds on every row of every item and warehouse.
    auto all = search({2011, 1, 1}, {2011, 12, 31});
    ASSERT_TRUE(all);
    const std::vector<Row> every = ledger(*all, 3);
    for (size_t i = 0; i < every.size(); ++i) {
        const Row& r = every[i];
        const bool first = i == 0 || every[i - 1].item != r.item || every[i - 1].warehouse != r.warehouse;
        const double before = first ? 0 : RoundQuantity(every[i - 1].balance);
        const double valueBefore = first ? 0 : RoundMoney(every[i - 1].value);
        EXPECT_NEAR(r.balance, before + r.inQty - r.outQty, 1e-9) << i;
        EXPECT_NEAR(r.value, valueBefore + r.inAmount - r.outAmount, 1e-9) << i;
        EXPECT_NE(r.source, u"直拨单"_s);
    }
}

// 弹簧: 1 in, 0.9996 out leaves a balance of 0.0004, stored as 0; the
// next receipt of 2 starts from that 0, so its balance is exactly 2.
TEST_P(FlowLedger, ABalanceRoundedToZeroStartsTheNextRowAtZero)
{
    auto s = search({2011, 5, 1}, {2011, 5, 31}, kSpring, kRaw);
    ASSERT_TRUE(s);
    const std::vector<Row> rows = ledger(*s);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_NEAR(rows[1].balance, 0.0004, 1e-9);
    EXPECT_NE(rows[1].balance, 0.0);
    EXPECT_EQ(rows[2].balance, 2.0);
    EXPECT_EQ(FlowAveragePrice(rows[1].balance, rows[1].value), 0.0) << "a rounded balance of 0 prints 0";
    EXPECT_NEAR(FlowAveragePrice(rows[2].balance, rows[2].value), 1.0002, 1e-9);
    EXPECT_EQ(FlowAveragePrice(0.0, 5.0), 0.0);
    EXPECT_NEAR(FlowAveragePrice(-2.0, -5.0), 2.5, 1e-12);
}

// The orders of the four searches, and both days of the range included.
TEST_P(FlowLedger, OrdersOfTheSearches)
{
    const QDate may1(2011, 5, 1), may31(2011, 5, 31);
    const struct {
        const char* name;
        QString item, warehouse;
        QStringList want;
    } cases[] = {
        {"every item: by item, warehouse, entry",
         {},
         {},
         {u"0010001/原料库/05-01"_s, u"0010001/原料库/05-03"_s, u"0010001/原料库/05-04"_s, u"0010001/原料库/05-05"_s,
          u"0010001/原料库/05-06"_s, u"0010001/原料库/05-07"_s, u"0010001/原料库/05-08"_s, u"0010001/原料库/05-09"_s,
          u"0010001/原料库/05-10"_s, u"0010001/原料库/05-11"_s, u"0010001/原料库/05-02"_s, u"0010001/成品库/05-07"_s,
          u"0010002/成品库/05-15"_s, u"0010003/原料库/05-12"_s, u"0010003/原料库/05-13"_s, u"0010003/原料库/05-14"_s}},
        {"one item: by warehouse, entry",
         kBolt,
         {},
         {u"0010001/原料库/05-01"_s, u"0010001/原料库/05-03"_s, u"0010001/原料库/05-04"_s, u"0010001/原料库/05-05"_s,
          u"0010001/原料库/05-06"_s, u"0010001/原料库/05-07"_s, u"0010001/原料库/05-08"_s, u"0010001/原料库/05-09"_s,
          u"0010001/原料库/05-10"_s, u"0010001/原料库/05-11"_s, u"0010001/原料库/05-02"_s, u"0010001/成品库/05-07"_s}},
        {"one item in one warehouse: by entry", kBolt, kDone, {u"0010001/成品库/05-07"_s}},
        {"one warehouse: by item, entry",
         {},
         kDone,
         {u"0010001/成品库/05-07"_s, u"0010002/成品库/05-15"_s}},
        {"an item nobody holds", u"0019999"_s, {}, {}},
        {"a blank item is given and matches nothing", u" "_s, {}, {}},
    };
    for (const auto& c : cases) {
        auto s = search(may1, may31, c.item, c.warehouse);
        ASSERT_TRUE(s) << c.name;
        EXPECT_FALSE(s->many) << c.name;
        EXPECT_EQ(keys(ledger(*s)), c.want) << c.name;
    }
    // Both days included; a range ending before it starts holds nothing.
    auto days = search({2011, 5, 2}, {2011, 5, 3}, kBolt, kRaw);
    ASSERT_TRUE(days);
    EXPECT_EQ(keys(ledger(*days)), (QStringList{u"0010001/原料库/05-03"_s, u"0010001/原料库/05-02"_s}));
    auto none = search({2011, 5, 3}, {2011, 5, 2});
    ASSERT_TRUE(none);
    EXPECT_TRUE(ledger(*none).empty());
}

// Read by key in batches of two with two held: a batch let go and come
// back to reads the same rows; a row saved meanwhile after the rows read
// shows in its place, and none is shown twice or lost.
TEST_P(FlowLedger, ReadingByKeyComesBackToTheSameRows)
{
    auto s = search({2011, 5, 1}, {2011, 5, 31});
    ASSERT_TRUE(s);
    QueryModel model(FlowColumns());
    model.setBatchSize(2);
    model.setHeldBatches(2);
    ASSERT_TRUE(model.openByKey(db(), s->rows, s->key));
    const QString firstNumber = model.text(0, u"单据编号"_s);
    model.fetchMore({});
    model.fetchMore({});
    ASSERT_EQ(model.rowCount(), 6);
    EXPECT_EQ(model.heldBatches(), 2);
    // 0010002 in 原料库 sorts after the rows read so far.
    post(NoteKind::StockIn, {2011, 5, 16}, kWasher, 1, 1, kRaw);
    ASSERT_TRUE(model.readToEnd());
    EXPECT_EQ(model.rowCount(), 17);
    EXPECT_EQ(model.text(0, u"单据编号"_s), firstNumber) << "the first batch read again";
    QStringList seen;
    for (int r = 0; r < model.rowCount(); ++r)
        seen << model.text(r, u"物品编号"_s) + u'/' + model.text(r, u"仓库"_s) + u'/' + model.text(r, u"单据编号"_s);
    EXPECT_EQ(QSet<QString>(seen.begin(), seen.end()).size(), seen.size()) << "no row twice";
    EXPECT_EQ(seen.at(12), u"0010002/原料库/"_s + numbers.last()) << "between 螺栓 and 垫片 in 成品库";
    EXPECT_LE(model.heldBatches(), 2);
}

// A key holding an empty warehouse (written by hand) sorts first; the
// batches after it are read by their place and still give every row once.
TEST_P(FlowLedger, AnEmptyKeyColumnIsReadByItsPlace)
{
    ASSERT_TRUE(db().exec(u"UPDATE 业务流水 SET 仓库 = NULL WHERE 物品编号 = ?"_s, {kSpring}));
    auto s = search({2011, 5, 1}, {2011, 5, 31});
    ASSERT_TRUE(s);
    const QStringList got = keys(ledger(*s, 2));
    ASSERT_EQ(got.size(), 16);
    EXPECT_EQ(got.mid(13), (QStringList{u"0010003//05-12"_s, u"0010003//05-13"_s, u"0010003//05-14"_s}));
    EXPECT_EQ(got.at(0), u"0010001/原料库/05-01"_s);
}

// Footer sums of a search read in slices equal one SUM over the same rows;
// a second start drops the first, a stop drops everything.
TEST_P(FlowLedger, SumsReadInSlicesEqualOneSum)
{
    const auto wait = [](SlicedSums& sums) {
        QEventLoop loop;
        QObject::connect(&sums, &SlicedSums::finished, &loop, &QEventLoop::quit);
        QObject::connect(&sums, &SlicedSums::failed, &loop, &QEventLoop::quit);
        QTimer::singleShot(10000, &loop, &QEventLoop::quit);
        loop.exec();
    };
    auto s = search({2011, 5, 1}, {2011, 5, 31}, {}, kRaw);
    ASSERT_TRUE(s);
    QueryModel model(FlowColumns());
    ASSERT_TRUE(model.openByKey(db(), s->rows, s->key));
    auto whole = model.sums(FlowSummedColumns());
    ASSERT_TRUE(whole);
    EXPECT_NEAR(whole->value(u"入库数量"_s), 10 + 5 - 1 + 0.5 + 1 + 2 + 1 + 2, 1e-9);
    EXPECT_NEAR(whole->value(u"出库数量"_s), 4 - 2 + 3 + 1.5 + 2 + 0.9996, 1e-9);

    SlicedSums sums;
    QList<QHash<QString, double>> got;
    QObject::connect(&sums, &SlicedSums::finished, [&](const QHash<QString, double>& h) { got << h; });
    sums.start(db(), search({2011, 5, 1}, {2011, 5, 31}, kSpring)->rows, u"业务流水"_s, u"自动编号"_s,
               FlowSummedColumns(), 2);
    sums.start(db(), s->rows, u"业务流水"_s, u"自动编号"_s, FlowSummedColumns(), 2);
    EXPECT_TRUE(sums.running());
    wait(sums);
    ASSERT_EQ(got.size(), 1) << "the first start was dropped";
    for (const QString& c : FlowSummedColumns())
        EXPECT_NEAR(got[0].value(c), whole->value(c), 1e-9) << c.toStdString();
    EXPECT_FALSE(sums.running());

    sums.start(db(), s->rows, u"业务流水"_s, u"自动编号"_s, FlowSummedColumns(), 2);
    sums.stop();
    QEventLoop idle;
    QTimer::singleShot(50, &idle, &QEventLoop::quit);
    idle.exec();
    EXPECT_EQ(got.size(), 1) << "stopped: nothing more";
}

// Days holding many rows: the search says so, walks the order of its key
// without an index lookup of 日期, and still gives the rows of its days.
TEST_P(FlowLedger, ManyRowsInTheDays)
{
    // A receipt of 垫片 in 成品库 on 2011-06-05 and kManyFlowRows + 10 copies
    // of its journal row, the i-th with a balance of i.
    post(NoteKind::StockIn, {2011, 6, 5}, kWasher, 1, 2, kDone);
    ASSERT_TRUE(db().exec(
        u"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
        u"INSERT INTO 业务流水 (物品编号, 仓库, 日期, 入库数量, 入库金额, 出库数量, 出库金额, 当时库存, 当时金额, "
        u"单据编号, 单据来源) SELECT j.物品编号, j.仓库, j.日期, j.入库数量, j.入库金额, j.出库数量, j.出库金额, "
        u"n.i, 2 * n.i, j.单据编号, j.单据来源 FROM n, 业务流水 j WHERE j.单据编号 = ?"_s,
        {kManyFlowRows + 10, numbers.last()}));
    auto many = search({2011, 6, 1}, {2011, 6, 10});
    ASSERT_TRUE(many);
    EXPECT_TRUE(many->many);
    EXPECT_EQ(many->key, (QStringList{u"物品编号"_s, u"仓库"_s, u"自动编号"_s}));
    QueryModel model(FlowColumns());
    ASSERT_TRUE(model.openByKey(db(), many->rows, many->key));
    EXPECT_EQ(model.rowCount(), 256);
    EXPECT_EQ(model.value(0, u"当时库存"_s).toDouble(), 7.0) << "the receipt itself, on the 6 of May";
    EXPECT_EQ(model.value(1, u"当时库存"_s).toDouble(), 1.0);
    EXPECT_EQ(model.value(255, u"当时库存"_s).toDouble(), 255.0);
    model.fetchMore({});
    EXPECT_EQ(model.value(256, u"当时库存"_s).toDouble(), 256.0);
    auto sums = model.sums(FlowSummedColumns());
    ASSERT_TRUE(sums);
    EXPECT_EQ(sums->value(u"入库数量"_s), kManyFlowRows + 11.0);
    // May's few rows are not many; an item narrows the days to its rows.
    EXPECT_FALSE(search({2011, 5, 1}, {2011, 5, 31})->many);
    EXPECT_FALSE(search({2011, 6, 1}, {2011, 6, 10}, kWasher)->many);
    // The printout refuses that many rows.
    auto pages = LayOutFlowLedger(db(), *many, clock.now());
    ASSERT_FALSE(pages);
    EXPECT_EQ(pages.message(), u"要打印的流水帐超过20000行，太多了，请缩小时间范围或指定物品后再打印!"_s);
}

// The printout of May: a page per item and warehouse, each headed by the
// row it begins with, at the places of the printed ledger (A4 landscape, margins 10 left
// and 5 top, millimetres from the paper's corner).
TEST_P(FlowLedger, ThePrintoutHeadsEachPageWithItsItemAndWarehouse)
{
    auto s = search({2011, 5, 1}, {2011, 5, 31});
    ASSERT_TRUE(s);
    auto printed = LayOutFlowLedger(db(), *s, QDateTime(QDate(2011, 5, 20), QTime(10, 0)));
    ASSERT_TRUE(printed) << printed.message().toStdString();
    EXPECT_EQ(printed->name, u"TPrintFlowNoteForm"_s);
    EXPECT_EQ(printed->orientation, QPageLayout::Landscape);
    EXPECT_EQ(printed->pageSize, QPageSize::A4);
    ASSERT_EQ(printed->pages.size(), 4u) << "螺栓 in 原料库 and 成品库, 垫片, 弹簧";

    const auto item = [](const ReportPage& page, const QString& name) -> const PageItem* {
        for (const PageItem& i : page.items)
            if (i.name == name || (i.name.isEmpty() && i.text == name))
                return &i;
        return nullptr;
    };
    const auto header = [&](const ReportPage& page) {
        QStringList out;
        for (const char* c : {"物品编号", "物品名称", "物品单位", "仓库"})
            for (const PageItem& i : page.items)
                if (i.band == BandKind::PageHeader && i.name == QString::fromUtf8(c) && i.kind == ItemKind::Text)
                    out << i.text;
        return out.join(u'/');
    };
    EXPECT_EQ(header(printed->pages[0]), u"0010001/螺栓/盒/原料库"_s);
    EXPECT_EQ(header(printed->pages[1]), u"0010001/螺栓/盒/成品库"_s);
    EXPECT_EQ(header(printed->pages[2]), u"0010002/垫片/片/成品库"_s);
    EXPECT_EQ(header(printed->pages[3]), u"0010003/弹簧/个/原料库"_s);

    const ReportPage& first = printed->pages[0];
    const PageItem* title = item(first, u"物品出入库流水帐"_s);
    ASSERT_NE(title, nullptr);
    EXPECT_NEAR(title->rect.left(), 10 + 111.1, 1e-9);
    EXPECT_NEAR(title->rect.right(), 10 + 170.6, 1e-9);
    EXPECT_NEAR(title->rect.top(), 5, 1e-9);
    EXPECT_EQ(title->face.family, u"楷体_GB2312"_s);
    EXPECT_EQ(title->face.points, 20);
    EXPECT_TRUE(title->face.underline);
    const struct {
        const char* text;
        double left, top;
    } places[] = {{"物品编号：", 2.6, 13.2}, {"物品名称：", 48.7, 13.2}, {"物品规格：", 133.3, 13.2},
                  {"单位：", 192.6, 13.2},   {"仓库：", 228.6, 13.2},   {"日期", 6.6, 21.6},
                  {"凭证号码", 28.3, 21.6},  {"摘  要", 59.0, 21.6},    {"物品单价", 83.1, 21.6},
                  {"入库数量", 108.5, 21.6}, {"入库金额", 134.7, 21.6}, {"出库数量", 160.1, 21.6},
                  {"出库金额", 184.9, 21.6}, {"结存数量", 209.6, 21.6}, {"结存金额", 233.4, 21.6},
                  {"均价", 259.3, 21.6}};
    for (const auto& p : places) {
        const PageItem* i = item(first, QString::fromUtf8(p.text));
        ASSERT_NE(i, nullptr) << p.text;
        EXPECT_NEAR(i->rect.left(), 10 + p.left, 1e-9) << p.text;
        EXPECT_NEAR(i->rect.top(), 5 + p.top, 1e-9) << p.text;
    }
    const PageItem* value = item(first, u"物品编号"_s);
    ASSERT_NE(value, nullptr);
    EXPECT_NEAR(value->rect.left(), 10 + 23.3, 1e-9);
    EXPECT_TRUE(value->face.underline);

    // The first row: 2011-05-01, a receipt of 10 at 2.00 for 20.00, balance 10 / 20.00, 均价 2.000.
    QHash<QString, QString> row;
    QHash<QString, double> rightEdge;
    for (const PageItem& i : first.items)
        if (i.band == BandKind::Detail && i.row == 0 && i.kind == ItemKind::Text) {
            row.insert(i.name, i.text);
            rightEdge.insert(i.name, i.rect.right());
        }
    EXPECT_EQ(row.value(u"日期"_s), u"2011-05-01"_s);
    EXPECT_EQ(row.value(u"单据编号"_s), numbers.first());
    EXPECT_EQ(row.value(u"单据来源"_s), u"入库单"_s);
    const struct {
        const char* column;
        const char* text;
        double right;
    } figures[] = {{"物品单价", "2.00", 101.0},  {"入库数量", "10.000", 128.8}, {"入库金额", "20.00", 154.7},
                   {"出库数量", "0.000", 180.1}, {"出库金额", "0.00", 205.3},   {"当时库存", "10.000", 229.4},
                   {"当时金额", "20.00", 252.4}, {"均价", "2.000", 274.3}};
    for (const auto& f : figures) {
        EXPECT_EQ(row.value(QString::fromUtf8(f.column)), QString::fromUtf8(f.text)) << f.column;
        EXPECT_NEAR(rightEdge.value(QString::fromUtf8(f.column)), 10 + f.right, 1e-9) << f.column;
    }
    const PageItem* firstDate = nullptr;
    for (const PageItem& i : first.items)
        if (i.band == BandKind::Detail && i.row == 0 && i.name == u"日期"_s)
            firstDate = &i;
    ASSERT_NE(firstDate, nullptr);
    EXPECT_NEAR(firstDate->rect.left(), 10 + 0.5, 1e-9);
    EXPECT_NEAR(firstDate->rect.top(), 5 + 20.6 + 6.6 + 1.4, 1e-9);

    // 弹簧's balance of 0.0004 prints 均价 0.000; every page has its number.
    QStringList springPrices;
    for (const PageItem& i : printed->pages[3].items)
        if (i.band == BandKind::Detail && i.name == u"均价"_s)
            springPrices << i.text;
    EXPECT_EQ(springPrices, (QStringList{u"1.000"_s, u"0.000"_s, u"1.000"_s}));
    for (size_t p = 0; p < printed->pages.size(); ++p) {
        EXPECT_NE(item(printed->pages[p], u"第        页"_s), nullptr);
        const PageItem* number = item(printed->pages[p], u"PageNumber"_s);
        ASSERT_NE(number, nullptr);
        EXPECT_EQ(number->text, QString::number(p + 1));
    }
    // No rows: no page.
    auto none = search({2012, 1, 1}, {2012, 1, 31});
    ASSERT_TRUE(none);
    auto empty = LayOutFlowLedger(db(), *none, QDateTime(QDate(2011, 5, 20), QTime(10, 0)));
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->pages.empty());
}

KESTROVA_ON_EVERY_ENGINE(FlowLedger);

}  // namespace
}  // namespace kestrova
