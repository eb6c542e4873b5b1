#pragma once
// Item categories: 新增 makes the code, the name is typed and the
// warehouse picked from the warehouse list (or typed and checked).

#include "ui/GridForm.h"

namespace kestrova {

class TInitProdObjectInfoForm : public GridForm {
    Q_OBJECT
public:
    explicit TInitProdObjectInfoForm(AppContext& context, QWidget* parent = nullptr);

    QPushButton* BitBtn1;  // 新增
    QPushButton* BitBtn2;  // 保存
    QPushButton* BitBtn3;  // 删除
    QPushButton* BitBtn4;  // 关闭

    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    // Double-click or F1 in the grid: the warehouse list for the new category.
    void DBGridEh1DblClick();
    // A typed warehouse must exist: otherwise the cell is emptied, the user
    // told, and false returned.
    bool checkWarehouse(int row);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void reload();
    void finishAdding();
};

}  // namespace kestrova
