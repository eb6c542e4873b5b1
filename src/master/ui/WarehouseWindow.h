#pragma once
// Warehouses: codes made by 新增, names entered once, the other columns
// edited in the grid and kept when the cursor leaves the row.

#include "ui/GridForm.h"

#include <QSet>

namespace kestrova {

class TInitLibBoxInfoForm : public GridForm {
    Q_OBJECT
public:
    explicit TInitLibBoxInfoForm(AppContext& context, QWidget* parent = nullptr);

    QPushButton* BitBtn1;  // 新增
    QPushButton* BitBtn2;  // 保存
    QPushButton* BitBtn3;  // 删除
    QPushButton* BitBtn4;  // 关闭窗口

    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    // Posts the changes of an existing row (when the cursor leaves it).
    bool postRow(int row);

private:
    void reload();
    QSet<int> changed_;
};

}  // namespace kestrova
