/*
 * Shows the company's data in six text fields and writes them back on 保存. The constructor builds
 * the fields and fills them once from ReadCompany; BitBtn1Click gathers all six into one
 * CompanyInfo for SaveCompany, together with the operator and the time. Nothing is written before
 * that, so 退出 drops whatever was typed.
 */
#include "master/ui/CompanyWindow.h"

#include "master/CompanyData.h"
#include "ui/AppContext.h"
#include "ui/MessageService.h"

#include <QFormLayout>
#include <QHBoxLayout>

using namespace Qt::StringLiterals;

namespace kestrova {

TInitCompanyInfoForm::TInitCompanyInfoForm(AppContext& context, QWidget* parent)
    : ModalForm(context, u"TInitCompanyInfoForm"_s, u"公司信息录入"_s, QSize(400, 229), Frame::HeadingAndStatus, parent)
{
    setHeading(u"公司信息初始化"_s);
    setHint(u"直接修改公司信息,然后按保存!"_s);
    auto* form = new QFormLayout(body());
    form->setContentsMargins(16, 6, 16, 4);
    form->setVerticalSpacing(3);
    // The limit counts bytes, not characters. A Chinese character takes more than one byte, so the
    // 8-byte contact field holds fewer than eight of them.
    const auto edit = [this](const char* name, int bytes) {
        auto* e = new TextEdit(body());
        e->setObjectName(QString::fromLatin1(name));
        e->setMaxBytes(bytes);
        return e;
    };
    cxDBTextEdit1 = edit("cxDBTextEdit1", 50);
    cxDBTextEdit2 = edit("cxDBTextEdit2", 8);
    cxDBTextEdit3 = edit("cxDBTextEdit3", 50);
    cxDBTextEdit4 = edit("cxDBTextEdit4", 50);
    cxDBTextEdit5 = edit("cxDBTextEdit5", 50);
    cxDBTextEdit6 = edit("cxDBTextEdit6", 50);
    form->addRow(u"公司名称"_s, cxDBTextEdit1);
    form->addRow(u"联系人"_s, cxDBTextEdit2);
    form->addRow(u"公司地址"_s, cxDBTextEdit3);
    form->addRow(u"公司电话"_s, cxDBTextEdit4);
    form->addRow(u"公司传真"_s, cxDBTextEdit5);
    form->addRow(u"公司帐号"_s, cxDBTextEdit6);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    BitBtn1 = new QPushButton(u"保存"_s, body());
    BitBtn1->setObjectName(u"BitBtn1"_s);
    BitBtn2 = new QPushButton(u"退出"_s, body());
    BitBtn2->setObjectName(u"BitBtn2"_s);
    // Push buttons in a dialog are auto-default in Qt; switching this off keeps Enter in a field
    // from pressing one of them.
    for (QPushButton* b : {BitBtn1, BitBtn2}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    form->addRow(buttons);
    connect(BitBtn1, &QPushButton::clicked, this, &TInitCompanyInfoForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);

    auto info = ReadCompany(context.db());
    // When reading fails the window still opens after the message, with its fields empty.
    if (!info) {
        context.messages().failure(info.status());
    } else {
        cxDBTextEdit1->setText(info->name);
        cxDBTextEdit2->setText(info->contact);
        cxDBTextEdit3->setText(info->address);
        cxDBTextEdit4->setText(info->phone);
        cxDBTextEdit5->setText(info->fax);
        cxDBTextEdit6->setText(info->account);
    }
    CentreWindow(*this);
}

// The texts are passed by position, in the same order in which the constructor fills the fields,
// so a change in one place needs the same change in the other. Success gives no message, and the
// window stays open either way.
void TInitCompanyInfoForm::BitBtn1Click()
{
    const CompanyInfo info{cxDBTextEdit1->text(), cxDBTextEdit2->text(), cxDBTextEdit3->text(),
                           cxDBTextEdit4->text(), cxDBTextEdit5->text(), cxDBTextEdit6->text()};
    if (Status s = SaveCompany(context().db(), info, {context().operatorName(), context().clock().now()}); !s)
        context().messages().failure(s);
}

}  // namespace kestrova
