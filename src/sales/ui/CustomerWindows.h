#pragma once
// The customers of the sales windows: the customer list kept in
// `TEnterClientForm`, and the customer picker `TPub_ListClientForm` every
// sales window opens on a double-click on its 收货单位.

#include "ui/GridForm.h"
#include "ui/PickList.h"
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

// The customer picker: a search by name, 选择 or a double-click answers
// the row's 客户名称, 新增客户 opens the customers' window and lists the
// search shown again.
class TPub_ListClientForm : public PickList {
    Q_OBJECT
public:
    explicit TPub_ListClientForm(AppContext& context, QWidget* parent = nullptr);

    TextEdit* Edit1;  // 客户名称
};

// Opens the customer picker; the chosen name goes to `answer`.
void PickCustomer(AppContext& context, QWidget* owner, const PickAnswer& answer);
// The customer chosen in the picker, once it has closed; none when it was closed without a choice.
std::optional<QString> ChooseCustomer(AppContext& context, QWidget* owner);

}  // namespace kestrova
