#pragma once
// The stock item picker: lines from the stock rows of one warehouse, with
// the average cost as price and the quantity on hand at the time of picking.

#include "stock/ui/ItemPickerBase.h"

namespace kestrova {

class TEnterProduceToOutLibForm2 : public ItemPickerBase {
    Q_OBJECT
public:
    explicit TEnterProduceToOutLibForm2(AppContext& context, QWidget* parent = nullptr);

    // Set by the caller before showing the picker.
    void setWarehouse(const QString& warehouse);
    const QString& warehouse() const { return warehouse_; }

    QPushButton* BitBtn1;  // 查询
    QPushButton* BitBtn2;  // 关闭

    void BitBtn1Click();

protected:
    ListQuery itemsOfCategory(const QString& category) const override;
    PickedLine lineOf(int row) const override;
    bool knows(const QString& modeWord) const override;

private:
    QString warehouse_;
};

}  // namespace kestrova
