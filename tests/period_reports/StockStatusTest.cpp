// The stock alarm and the stock lists over the stock rows as they stand,
// on both engines: a table of alarm cases at the limits, each warehouse
// judged by its own row; a warehouse or category without stock rows; an
// item held in several warehouses.

#include "period_reports/StockStatus.h"
#include "lists/QueryModel.h"
#include "support/EngineTest.h"

#include <QVariant>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kestrova {
namespace {

class StockStatus : public test::EngineTest {
protected:
    // A stock row; a null limit or quantity is an empty one.
    void add(const QString& warehouse, const QString& item, const QString& category, const QVariant& quantity,
             const QVariant& most, const QVariant& least)
    {
        ASSERT_TRUE(db().insert(u"物品库存表"_s, {{u"仓库"_s, warehouse},
                                                  {u"物品编号"_s, item},
                                                  {u"物品名称"_s, u"名称"_s + item},
                                                  {u"物品类别"_s, category},
                                                  {u"物品数量"_s, quantity},
                                                  {u"总成本"_s, quantity.isNull() ? QVariant() : QVariant(quantity.toDouble() * 2)},
                                                  {u"平均成本"_s, 2.0},
                                                  {u"最高库存限额"_s, most},
                                                  {u"最低库存限额"_s, least},
                                                  {u"安全库存数量"_s, 7.0}}));
    }
    QStringList listed(const ListQuery& query, const QString& order)
    {
        QueryModel model({u"物品编号"_s, u"仓库"_s});
        EXPECT_TRUE(model.open(db(), query, order));
        EXPECT_TRUE(model.readToEnd());
        QStringList out;
        for (int r = 0; r < model.rowCount(); ++r)
            out << model.text(r, u"物品编号"_s) + u'/' + model.text(r, u"仓库"_s);
        return out;
    }
};

TEST_P(StockStatus, TheAlarmListsARowWhoseQuantityLiesOutsideItsOwnLimits)
{
    const QVariant none;
    const struct {
        const char* item;
        QVariant quantity, most, least;
        bool listed;
        const char* why;
    } cases[] = {
        {"0010001", 9.999, 100.0, 10.0, true, "below the minimum"},
        {"0010002", 10.0, 100.0, 10.0, false, "equal to the minimum"},
        {"0010003", 100.0, 100.0, 10.0, false, "equal to the maximum"},
        {"0010004", 100.001, 100.0, 10.0, true, "above the maximum"},
        {"0010005", -5.0, 0.0, 0.0, false, "limits never set: negative stock raises nothing"},
        {"0010006", 3.0, 0.0, 5.0, true, "maximum below minimum: below 5"},
        {"0010007", 7.0, 0.0, 5.0, true, "maximum below minimum: above 0"},
        {"0010008", -5.0, none, none, false, "empty limits count as 0: equal"},
        {"0010009", 11.0, 10.0, none, true, "an empty minimum counts as 0: above 10"},
        {"0010010", -1.0, 10.0, none, true, "an empty minimum counts as 0: negative is below"},
        {"0010011", none, 10.0, 5.0, true, "an empty quantity counts as 0: below 5"},
        {"0010012", 50.0, 50.0, 50.0, false, "equal limits: no limits"},
    };
    QStringList want;
    for (const auto& c : cases) {
        add(u"原料库"_s, QString::fromLatin1(c.item), u"五金"_s, c.quantity, c.most, c.least);
        if (c.listed)
            want << QString::fromLatin1(c.item) + u"/原料库"_s;
    }
    // One item in two warehouses, each judged by its own row.
    add(u"原料库"_s, u"0020001"_s, u"电料"_s, 1.0, 20.0, 5.0);
    add(u"成品库"_s, u"0020001"_s, u"电料"_s, 1.0, 0.0, 0.0);
    add(u"成品库"_s, u"0020002"_s, u"电料"_s, 30.0, 20.0, 5.0);
    add(u"原料库"_s, u"0020002"_s, u"电料"_s, 40.0, 20.0, 5.0);
    want << u"0020001/原料库"_s << u"0020002/成品库"_s << u"0020002/原料库"_s;
    EXPECT_EQ(listed(StockAlarmQuery(), kStockAlarmOrder), want);
}

TEST_P(StockStatus, TheListsOfAWarehouseAndOfACategory)
{
    for (const char* w : {"原料库", "成品库", "备件库"})
        add(QString::fromUtf8(w), u"0010001"_s, u"五金"_s, 3.0, 0.0, 0.0);
    add(u"原料库"_s, u"0010002"_s, u"五金"_s, 1.0, 0.0, 0.0);
    add(u"成品库"_s, u"0020001"_s, u"电料"_s, 4.0, 0.0, 0.0);
    const Dialect& d = db().dialect();
    EXPECT_EQ(listed(WarehouseStockQuery(d, u"原料库"_s), kStockStatusOrder),
              (QStringList{u"0010001/原料库"_s, u"0010002/原料库"_s}));
    EXPECT_EQ(listed(WarehouseStockQuery(d, u"成品库"_s), kStockStatusOrder),
              (QStringList{u"0010001/成品库"_s, u"0020001/成品库"_s}));
    EXPECT_TRUE(listed(WarehouseStockQuery(d, u"空库"_s), kStockStatusOrder).isEmpty());
    // An item held in three warehouses: a row each, with its warehouse.
    EXPECT_EQ(listed(CategoryStockQuery(d, u"五金"_s), kStockStatusOrder),
              (QStringList{u"0010001/原料库"_s, u"0010001/备件库"_s, u"0010001/成品库"_s, u"0010002/原料库"_s}));
    EXPECT_TRUE(listed(CategoryStockQuery(d, u"办公用品"_s), kStockStatusOrder).isEmpty());
    // A quote is only a character of a name.
    EXPECT_TRUE(listed(CategoryStockQuery(d, u"五金' OR '1'='1"_s), kStockStatusOrder).isEmpty());
}

KESTROVA_ON_EVERY_ENGINE(StockStatus);

}  // namespace
}  // namespace kestrova
