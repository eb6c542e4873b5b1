#pragma once
// Choosing the account set the working database holds: the local set kept
// in Data/LibDB0.mdb, or a network set loaded from a chosen file (on a
// server: the database the alias names, or another database of the server).

#include "ui/ModalForm.h"

#include <QPushButton>
#include <QRadioButton>

namespace kestrova {

class TSelectLibForm : public ModalForm {
    Q_OBJECT
public:
    explicit TSelectLibForm(AppContext& context, QWidget* parent = nullptr);

    QRadioButton* RadioButton1;  // 本机仓库账套
    QRadioButton* RadioButton2;  // 网络仓库账套
    QPushButton* BitBtn1;        // 确定
    QPushButton* BitBtn2;        // 退出

    void BitBtn1Click();

private:
    void loadLocalSet();
    void loadNetworkSet();
    // The file (or server database) of the network set; empty when cancelled.
    QString chooseNetworkSet();
    void reopen();
};

}  // namespace kestrova
