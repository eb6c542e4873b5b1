#pragma once
// The item master picker: lines from 物品资料表 for the notes that receive
// goods from outside (stock-in, outsourcing receipt) or issue them directly.

#include "stock/ui/ItemPickerBase.h"

namespace kestrova {

class TPub_ListMaterialForm : public ItemPickerBase {
    Q_OBJECT
public:
    explicit TPub_ListMaterialForm(AppContext& context, QWidget* parent = nullptr);

    QPushButton* BitBtn1;  // 退出
    QPushButton* BitBtn2;  // 查询
    QPushButton* BitBtn3;  // 新增物品

    void BitBtn2Click();

protected:
    ListQuery itemsOfCategory(const QString& category) const override;
    PickedLine lineOf(int row) const override;
    bool knows(const QString& modeWord) const override;

private:
    void loadCategories();
};

}  // namespace kestrova
