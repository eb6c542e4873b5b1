#include "master/ui/UnitPicker.h"

#include "master/MasterLists.h"
#include "ui/AppContext.h"
#include "ui/MessageService.h"
#include "ui/widgets/Editors.h"

#include <QLabel>

using namespace Qt::StringLiterals;

namespace kestrova {

TListDeptInfoForm::TListDeptInfoForm(AppContext& context, QWidget* parent)
    : GridForm(context, u"TListDeptInfoForm"_s, u"单位清单"_s, QSize(463, 427),
               {u"单位编号"_s, u"单位名称"_s, u"单位地址"_s, u"单位电话"_s}, parent)
{
    setHeading(u"单位清单"_s);
    setHint(u"双击选择清单中的单位，系统将会自动加入！"_s);

    auto* search = new QHBoxLayout;
    auto* label = new QLabel(u"单位名称"_s, body());
    cxTextEdit1 = new TextEdit(body());
    cxTextEdit1->setObjectName(u"cxTextEdit1"_s);
    cxTextEdit1->setMaxBytes(50);
    search->addWidget(label);
    search->addWidget(cxTextEdit1, 1);
    bodyLayout()->insertLayout(0, search);

    showColumn(u"单位编号"_s, u"单位编号"_s, 60);
    showColumn(u"单位名称"_s, u"单位名称"_s, 150);
    showColumn(u"单位地址"_s, u"单位地址"_s, 140);
    showColumn(u"单位电话"_s, u"单位电话"_s, 100);
    grid()->setFrozenColumns(1);

    BitBtn1 = addButton(u"BitBtn1"_s, u"关闭"_s);
    BitBtn2 = addButton(u"BitBtn2"_s, u"查询"_s);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
    connect(BitBtn2, &QPushButton::clicked, this, &TListDeptInfoForm::BitBtn2Click);
    connect(cxTextEdit1, &TextEdit::enterPressed, this, &TListDeptInfoForm::BitBtn2Click);
    connect(grid(), &FooterGrid::pickDoubleClicked, this, [this] { DBGridEh1DblClick(); });
    setPickList();

    BitBtn2Click();
    CentreWindow(*this);
}

void TListDeptInfoForm::BitBtn2Click()
{
    Database& db = context().db();
    if (Status s = model()->load(db, UnitSearchQuery(db.dialect(), cxTextEdit1->text())); !s)
        context().messages().failure(s);
    setCurrentRow(0);
}

void TListDeptInfoForm::DBGridEh1DblClick()
{
    const int row = currentRow();
    if (model()->rowCount() == 0 || row < 0) {
        context().messages().plain(u"没有单位可以选择!"_s);
        return;
    }
    if (onChosen)
        onChosen(model()->text(row, u"单位名称"_s));
    accept();
}

}  // namespace kestrova
