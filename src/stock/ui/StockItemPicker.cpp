/*
 * Lets the user pick stock items of one warehouse, either by category or by a search text, and
 * turns the chosen row into a note line. The warehouse set by the caller goes into the category,
 * item and search queries alike, so it has to be set before any of them runs. The mode word
 * decides which pricing the line gets.
 */
#include "stock/ui/StockItemPicker.h"

#include "store/Database.h"
#include "stock/NoteForms.h"
#include "stock/StockLists.h"
#include "ui/AppContext.h"
#include "ui/MessageService.h"


using namespace Qt::StringLiterals;

namespace kestrova {

TEnterProduceToOutLibForm2::TEnterProduceToOutLibForm2(AppContext& context, QWidget* parent)
    : ItemPickerBase(context, u"TEnterProduceToOutLibForm2"_s, u"仓库物品选择"_s, QSize(760, 460),
                     {u"物品类别"_s, u"物品编号"_s, u"物品名称"_s, u"物品型号"_s, u"物品单位"_s, u"物品数量"_s,
                      u"平均成本"_s, u"参考批发价"_s, u"代替品编号"_s},
                     parent)
{
    setHeading(u"仓库物品选择"_s);
    setHint(u"点击物品类别，然后从物品库存表中双击选择相应的物品出库。"_s);
    DBGridEh1->setColumn(0, u"物品类别"_s, 90);
    DBGridEh1->setColumn(1, u"物品编号"_s, 70);
    DBGridEh1->setColumn(2, u"物品名称"_s, 180);
    DBGridEh1->setColumn(3, u"规格"_s, 90);
    DBGridEh1->setColumn(4, u"单位"_s, 50);
    DBGridEh1->setColumn(5, u"库存数量"_s, 80, u"##0.###"_s);
    DBGridEh1->view()->setSelectionBehavior(QAbstractItemView::SelectRows);
    BitBtn1 = addButton(u"BitBtn1"_s, u"查询"_s);
    BitBtn2 = addButton(u"BitBtn2"_s, u"关闭"_s);
    connect(BitBtn1, &QPushButton::clicked, this, &TEnterProduceToOutLibForm2::BitBtn1Click);
    // Enter in the search box runs the same search as the button.
    connect(Edit1, &TextEdit::enterPressed, this, &TEnterProduceToOutLibForm2::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    CentreWindow(*this);
}

void TEnterProduceToOutLibForm2::setWarehouse(const QString& warehouse)
{
    warehouse_ = warehouse;
    // The listed items belong to the previous warehouse, so they are cleared before the new
    // categories are loaded.
    items()->clear();
    if (Status s = categories()->load(context().db(), StockCategoriesQuery(context().db().dialect(), warehouse)); !s)
        context().messages().failure(s);
}

ListQuery TEnterProduceToOutLibForm2::itemsOfCategory(const QString& category) const
{
    return StockOfCategoryQuery(warehouse_, category);
}

void TEnterProduceToOutLibForm2::BitBtn1Click()
{
    // An empty search text leaves the current item list as it is.
    if (Edit1->text().isEmpty())
        return;
    loadItems(StockSearchQuery(context().db().dialect(), warehouse_, Edit1->text()));
}

// Copies the row's columns by name into a PickRow, from which LineOf makes the line. Cost,
// wholesale price and quantity are all passed along, since the pricing is chosen only afterwards.
PickedLine TEnterProduceToOutLibForm2::lineOf(int row) const
{
    const PickRow picked{.item = items()->text(row, u"物品编号"_s),
                         .name = items()->text(row, u"物品名称"_s),
                         .packing = items()->text(row, u"物品型号"_s),
                         .unit = items()->text(row, u"物品单位"_s),
                         .stockQuantity = items()->value(row, u"物品数量"_s).toDouble(),
                         .averageCost = items()->value(row, u"平均成本"_s).toDouble(),
                         .wholesalePrice = items()->value(row, u"参考批发价"_s).toDouble(),
                         .barcode = items()->text(row, u"代替品编号"_s)};
    // A mode word without a pricing for stock lines falls back to average cost.
    return LineOf(picked, PricingOfMode(LineSource::Stock, ModeWord).value_or(LinePricing::AverageCost));
}

// A mode word is known exactly when it has a pricing for stock lines, the same lookup lineOf uses.
bool TEnterProduceToOutLibForm2::knows(const QString& modeWord) const
{
    return PricingOfMode(LineSource::Stock, modeWord).has_value();
}

}  // namespace kestrova
