#pragma once
// Opening balances: the categories on the left, the items of the clicked
// category in the middle, and on the right the stock row a click on an
// item opens, in the item's default warehouse, for its unit cost and
// quantity. An item that has a stock row in any warehouse shows that row,
// read-only: its opening balance is set once and never changed here.

#include "master/OpeningBalance.h"
#include "ui/ModalForm.h"
#include "ui/widgets/Editors.h"

#include <QGroupBox>
#include <QPushButton>

namespace kestrova {

class FooterGrid;
class RecordModel;

class TInitBeginDataForm : public ModalForm {
    Q_OBJECT
public:
    explicit TInitBeginDataForm(AppContext& context, QWidget* parent = nullptr);

    FooterGrid* DBGrid1;      // categories
    FooterGrid* DBGridEh1;    // the items of the category
    QGroupBox* GroupBox1;     // the stock row
    TextEdit* cxDBTextEdit1;  // 物品编号
    TextEdit* cxDBTextEdit2;  // 物品名称
    TextEdit* cxDBTextEdit3;  // 物品品牌
    TextEdit* cxDBTextEdit4;  // 物品类别
    TextEdit* cxDBTextEdit5;  // 物品规格 (物品型号)
    TextEdit* cxDBTextEdit6;  // 金额合计 (总成本)
    TextEdit* cxDBTextEdit7;  // 物品单位
    TextEdit* cxDBTextEdit8;  // 物品单价 (平均成本)
    TextEdit* cxDBTextEdit9;  // 物品数量
    TextEdit* cxDBTextEdit10; // 最高库存限额
    TextEdit* cxDBTextEdit11; // 最低库存限额
    TextEdit* cxDBTextEdit12; // 安全库存量 (安全库存数量)
    QPushButton* BitBtn1;     // 保存
    QPushButton* BitBtn2;     // 退出

    RecordModel* categories() const { return categories_; }
    RecordModel* items() const { return items_; }
    // The item whose opening row is open for editing; empty when none is.
    const QString& openItem() const { return opening_; }

private:
    void showItems(int categoryRow);
    void itemClicked(int row);
    void showStored(const OpeningRow& row);
    void showOpening(const OpeningRow& row);
    // Drops the opening row not saved and disables the group.
    void closeOpening();
    void costOrQuantityLeft();
    bool readValues(OpeningValues* values) const;
    void BitBtn1Click();

    RecordModel* categories_;
    RecordModel* items_;
    QString opening_;
};

}  // namespace kestrova
