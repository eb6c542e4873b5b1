#pragma once
// The stock-take window (仓库盘点): the stock rows of a warehouse or an item
// category, the printed count sheet and the export; and the two lists it
// picks the warehouse and the category from.

#include "master/ui/WarehouseList.h"
#include "ui/PickList.h"
#include "ui/ModalForm.h"
#include "lists/PickTarget.h"
#include "ui/widgets/Editors.h"

#include <QPushButton>

namespace kestrova {

class FooterGrid;
class QueryModel;
struct StockTakeCriteria;

// Warehouse picker: a double-click on a row answers its 仓库名称 and closes.
class TListLibBoxToCheeckLibForm : public WarehouseList {
    Q_OBJECT
public:
    explicit TListLibBoxToCheeckLibForm(AppContext& context, QWidget* parent = nullptr);
};

// Category picker: a double-click on a row answers its 物品类别 and closes.
class TListObjectForCheckLibForm : public PickList {
    Q_OBJECT
public:
    explicit TListObjectForCheckLibForm(AppContext& context, QWidget* parent = nullptr);
};

class TCheckLibValueForm : public ModalForm {
    Q_OBJECT
public:
    explicit TCheckLibValueForm(AppContext& context, QWidget* parent = nullptr);

    TextEdit* cxTextEdit1;  // 盘点仓库 W
    TextEdit* cxTextEdit2;  // 物品类别 C
    FooterGrid* DBGridEh1;
    QPushButton* BitBtn1;  // 查询
    QPushButton* BitBtn2;  // 打印
    QPushButton* BitBtn3;  // 导出
    QPushButton* BitBtn4;  // 退出

    QueryModel* model() const { return model_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    StockTakeCriteria criteria() const;
    // Reads the stock rows of the edits afresh into the grid.
    bool run();
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void pickWarehouse();
    void pickCategory();

    QueryModel* model_;
    bool narrowed_ = false;  // the grid shows fewer than every stock row
};

}  // namespace kestrova
