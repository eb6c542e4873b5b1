#pragma once
// The stock alarm (仓库告警): every stock row whose quantity lies outside
// the limits set for it, listed once when the window opens.

#include "ui/ModalForm.h"

#include <QPushButton>

namespace kestrova {

class FooterGrid;
class QueryModel;

class TLibAlarmForm : public ModalForm {
    Q_OBJECT
public:
    explicit TLibAlarmForm(AppContext& context, QWidget* parent = nullptr);

    FooterGrid* DBGridEh1;
    QPushButton* BitBtn1;  // 导出Excel
    QPushButton* BitBtn2;  // 退出

    QueryModel* model() const { return model_; }

    void BitBtn1Click();

private:
    QueryModel* model_;
};

}  // namespace kestrova
