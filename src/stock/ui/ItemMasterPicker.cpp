/*
 * Fills the shared item picker frame with categories and items of the item master. The base class
 * calls back into it: itemsOfCategory gives the statement for a chosen category, knows tests the
 * mode word, and lineOf turns the picked row into a note line. A name search replaces the listed
 * items through the same loadItems that a category uses.
 */
#include "stock/ui/ItemMasterPicker.h"

#include "stock/NoteForms.h"
#include "store/Database.h"
#include "master/MasterLists.h"
#include "ui/AppContext.h"
#include "ui/MessageService.h"

using namespace Qt::StringLiterals;

namespace kestrova {

TPub_ListMaterialForm::TPub_ListMaterialForm(AppContext& context, QWidget* parent)
    : ItemPickerBase(context, u"TPub_ListMaterialForm"_s, u"物品清单"_s, QSize(760, 460),
                     {u"物品编号"_s, u"物品名称"_s, u"物品规格"_s, u"物品单位"_s, u"替换号码"_s, u"参考进货价"_s}, parent)
{
    setHeading(u"物品清单"_s);
    setHint(u"双击选择所需物品，或输入物品名称可模糊查询该物品。"_s);
    // The base set all columns up hidden, so the sixth, 参考进货价, stays out of sight while lineOf
    // still reads it.
    DBGridEh1->setColumn(0, u"物品编号"_s, 70);
    DBGridEh1->setColumn(1, u"物品全称"_s, 200);
    DBGridEh1->setColumn(2, u"规格"_s, 100);
    DBGridEh1->setColumn(3, u"单位"_s, 50);
    DBGridEh1->setColumn(4, u"企业编码"_s, 80);
    DBGridEh1->setFrozenColumns(3);
    BitBtn1 = addButton(u"BitBtn1"_s, u"退出"_s);
    BitBtn2 = addButton(u"BitBtn2"_s, u"查询"_s);
    BitBtn3 = addButton(u"BitBtn3"_s, u"新增物品"_s);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
    connect(BitBtn2, &QPushButton::clicked, this, &TPub_ListMaterialForm::BitBtn2Click);
    connect(Edit1, &TextEdit::enterPressed, this, &TPub_ListMaterialForm::BitBtn2Click);
    // Items added meanwhile are listed at once, in the category or search shown.
    connect(BitBtn3, &QPushButton::clicked, this, [this] {
        this->context().openWindowModal(u"TInitProduceInfoForm"_s, this);
        readAgain([this] { loadCategories(); });
    });
    loadCategories();
    CentreWindow(*this);
}

void TPub_ListMaterialForm::loadCategories()
{
    // A failed read is reported and the picker stays open.
    if (Status s = categories()->load(context().db(), CategoriesQuery()); !s)
        context().messages().failure(s);
}

ListQuery TPub_ListMaterialForm::itemsOfCategory(const QString& category) const
{
    return ItemsOfCategoryQuery(category);
}

void TPub_ListMaterialForm::BitBtn2Click()
{
    // An empty box leaves the list as it is; blanks alone are not empty and do start a search.
    if (Edit1->text().isEmpty())
        return;
    loadItems(ItemSearchQuery(context().db().dialect(), Edit1->text()));
}

PickedLine TPub_ListMaterialForm::lineOf(int row) const
{
    const PickRow picked{.item = items()->text(row, u"物品编号"_s),
                         .name = items()->text(row, u"物品名称"_s),
                         .packing = items()->text(row, u"物品规格"_s),
                         .unit = items()->text(row, u"物品单位"_s),
                         .purchasePrice = items()->value(row, u"参考进货价"_s).toDouble()};
    // The double-click handler asks knows() first, so Typed is a fallback for a mode word without
    // a pricing for this source.
    return LineOf(picked, PricingOfMode(LineSource::ItemMaster, ModeWord).value_or(LinePricing::Typed));
}

bool TPub_ListMaterialForm::knows(const QString& modeWord) const
{
    return PricingOfMode(LineSource::ItemMaster, modeWord).has_value();
}

}  // namespace kestrova
