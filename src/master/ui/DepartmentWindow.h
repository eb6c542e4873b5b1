#pragma once
// Departments, and the frame they share with suppliers: one table,
// 部门信息, told apart by 类别, each kind numbered on its own.

#include "ui/GridForm.h"

#include <QSet>

namespace kestrova {

class UnitInfoForm : public GridForm {
    Q_OBJECT
public:
    QPushButton* BitBtn1;  // 新增
    QPushButton* BitBtn2;  // 保存
    QPushButton* BitBtn3;  // 删除
    QPushButton* BitBtn4;  // 关闭窗口

    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    // Removes units that never received a name, then closes.
    void BitBtn4Click();
    // Posts the changes of a stored unit.
    bool postRow(int row);

protected:
    struct Kind {
        QString kind;            // 类别
        QString deleteQuestion;  // asked before deleting
        QString saved;           // confirmation after 保存
        QString nameMissing;     // refusal of a new unit without a name
        bool postOnLeave;        // changes posted when the cursor leaves a row
    };
    // `columns` in the order the grid shows them.
    UnitInfoForm(AppContext& context, const QString& objectName, const QString& title, QSize client,
                 const QStringList& columns, Kind kind, QWidget* parent);
    // Loads the units; the window's columns are declared first.
    void reload();

private:
    Kind kind_;
    QSet<QString> changed_;  // codes of stored units changed in the grid
};

class TInitDeptInfoForm : public UnitInfoForm {
    Q_OBJECT
public:
    explicit TInitDeptInfoForm(AppContext& context, QWidget* parent = nullptr);
};

}  // namespace kestrova
