#pragma once
// The stock export: every stock row, read-only, with the totals of
// quantity and cost, copied to a spreadsheet.

#include "ui/ModalForm.h"

#include <QPushButton>

namespace kestrova {

class FooterGrid;
class QueryModel;

class TOutDataForm : public ModalForm {
    Q_OBJECT
public:
    explicit TOutDataForm(AppContext& context, QWidget* parent = nullptr);

    FooterGrid* DBGridEh1;
    QPushButton* BitBtn1;  // 导出Excel
    QPushButton* BitBtn2;  // 退出

    QueryModel* model() const { return model_; }
    void BitBtn1Click();

private:
    QueryModel* model_;
};

}  // namespace kestrova
