#pragma once
// A logged-in administrator keeping master data: the windows of 基本资料
// and 公司信息录入, opened from the main window and played by mouse and keys.

#include "Scenario.h"

#include "store/Database.h"
#include "ui/widgets/FooterGrid.h"

#include <QAbstractButton>
#include <QApplication>

namespace kestrova::test {

class MasterScenario : public Scenario {
protected:
    void SetUp() override;

    // The rows of a query, each as its values joined by "|" (null as "").
    QStringList rows(const QString& sql);
    // From here on the operation log is watched (the data a test puts in
    // place beforehand writes log rows of its own).
    void markLog();
    // 业务内容 of the operation-log rows written since markLog(), in order.
    QStringList newLogRows();

    static QAbstractButton* button(QDialog& window, const QString& name)
    {
        return user::Find<QAbstractButton>(window, name);
    }
    static FooterGrid* grid(QDialog& window, const QString& name = QStringLiteral("DBGridEh1"))
    {
        return user::Find<FooterGrid>(window, name);
    }
    // The row of a grid that shows this text in this column; -1 when none does.
    static int rowShowing(const FooterGrid* grid, int column, const QString& text);
    // The widget that has the keyboard focus.
    static QWidget* focus() { return QApplication::focusWidget(); }

private:
    qlonglong logsBefore_ = 0;
};

}  // namespace kestrova::test
