#pragma once
// The customers of the sales windows: the customer list kept in
// `TEnterClientForm`, and the customer picker `TPub_ListClientForm` every
// sales window opens on a double-click on its 收货单位.

#include "ui/GridForm.h"
#include "lists/PickTarget.h"
#include "ui/widgets/Editors.h"

#include <QSet>
#include <optional>

namespace kestrova {

class TEnterClientForm : public GridForm {
    Q_OBJECT
public:
    explicit TEnterClientForm(AppContext& context, QWidget* parent = nullptr);

    QPushButton* BitBtn1;  // 新增
    QPushButton* BitBtn2;  // 保存
    QPushButton* BitBtn3;  // 删除
    QPushButton* BitBtn4;  // 退出

    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();

private:
    void reload();
    bool saveRow(int row);

    QSet<QString> changed_;  // numbers of stored customers changed in the grid
};

class TPub_ListClientForm : public GridForm {
    Q_OBJECT
public:
    explicit TPub_ListClientForm(AppContext& context, QWidget* parent = nullptr);

    // Set by the caller: receives the chosen 客户名称.
    PickAnswer onChosen;
    TextEdit* Edit1;       // 客户名称
    QPushButton* BitBtn1;  // 选择
    QPushButton* BitBtn2;  // 查询
    QPushButton* BitBtn3;  // 新增客户
    QPushButton* BitBtn4;  // 关闭窗口

    void BitBtn1Click();
    void BitBtn2Click();

private:
    // The customers of the search shown last, read again.
    void readAgain();
    QString searched_;
};

// Opens the customer picker; the chosen name goes to `answer`.
void PickCustomer(AppContext& context, QWidget* owner, const PickAnswer& answer);
// The customer chosen in the picker, once it has closed; none when it was closed without a choice.
std::optional<QString> ChooseCustomer(AppContext& context, QWidget* owner);

}  // namespace kestrova
