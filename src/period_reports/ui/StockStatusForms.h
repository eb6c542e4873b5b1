#pragma once
// Browsing the stock rows as they stand: 仓库情况表 lists the stock of the
// warehouse picked on the left, 物品明细表 the stock of the item category
// picked on the left, over every warehouse. Both only read.

#include "ui/ModalForm.h"

#include <QPushButton>

namespace kestrova {

class FooterGrid;
class QueryModel;
class RecordModel;

class TListLibForm : public ModalForm {
    Q_OBJECT
public:
    explicit TListLibForm(AppContext& context, QWidget* parent = nullptr);

    FooterGrid* DBGrid1;    // warehouses
    FooterGrid* DBGridEh1;  // stock rows of the warehouse
    QPushButton* BitBtn1;   // 关闭

    RecordModel* warehouses() const { return warehouses_; }
    QueryModel* stock() const { return stock_; }

private:
    void listWarehouse();

    RecordModel* warehouses_;
    QueryModel* stock_;
};

class TListProducInfoForm : public ModalForm {
    Q_OBJECT
public:
    explicit TListProducInfoForm(AppContext& context, QWidget* parent = nullptr);

    FooterGrid* DBGrid1;    // item categories
    FooterGrid* DBGridEh1;  // stock rows of the category
    QPushButton* BitBtn1;   // 退出

    RecordModel* categories() const { return categories_; }
    QueryModel* stock() const { return stock_; }

private:
    void listCategory();

    RecordModel* categories_;
    QueryModel* stock_;
};

}  // namespace kestrova
