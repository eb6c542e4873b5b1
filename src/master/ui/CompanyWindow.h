#pragma once
// The company's own data; its name is printed on every note.

#include "ui/ModalForm.h"
#include "ui/widgets/Editors.h"

#include <QPushButton>

namespace kestrova {

class TInitCompanyInfoForm : public ModalForm {
    Q_OBJECT
public:
    explicit TInitCompanyInfoForm(AppContext& context, QWidget* parent = nullptr);

    TextEdit* cxDBTextEdit1;  // 公司名称
    TextEdit* cxDBTextEdit2;  // 联系人
    TextEdit* cxDBTextEdit3;  // 公司地址
    TextEdit* cxDBTextEdit4;  // 公司电话
    TextEdit* cxDBTextEdit5;  // 公司传真
    TextEdit* cxDBTextEdit6;  // 公司帐号
    QPushButton* BitBtn1;     // 保存
    QPushButton* BitBtn2;     // 退出

    void BitBtn1Click();
};

}  // namespace kestrova
