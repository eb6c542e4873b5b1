#include "stock/ui/SupplierPicker.h"

#include "store/Database.h"
#include "master/MasterLists.h"
#include "ui/AppContext.h"
#include "ui/MessageService.h"

#include <QLabel>

using namespace Qt::StringLiterals;

namespace kestrova {

TListDeptInfoToInLibForm::TListDeptInfoToInLibForm(AppContext& context, QWidget* parent)
    : GridForm(context, u"TListDeptInfoToInLibForm"_s, u"交货单位清单"_s, QSize(463, 427),
               {u"单位编号"_s, u"单位名称"_s, u"单位地址"_s, u"单位电话"_s}, parent)
{
    setHeading(u"交货单位清单"_s);
    setHint(u"双击选择清单中的单位，系统将会自动加入！"_s);
    auto* search = new QHBoxLayout;
    search->addWidget(new QLabel(u"单位名称"_s, body()));
    Edit1 = new TextEdit(body());
    Edit1->setObjectName(u"Edit1"_s);
    search->addWidget(Edit1, 1);
    bodyLayout()->insertLayout(0, search);
    showColumn(u"单位编号"_s, u"单位编号"_s, 60);
    showColumn(u"单位名称"_s, u"单位名称"_s, 150);
    showColumn(u"单位地址"_s, u"单位地址"_s, 130);
    showColumn(u"单位电话"_s, u"单位电话"_s, 90);
    grid()->setFrozenColumns(1);
    BitBtn1 = addButton(u"BitBtn1"_s, u"新增单位"_s);
    BitBtn2 = addButton(u"BitBtn2"_s, u"关闭"_s);
    BitBtn3 = addButton(u"BitBtn3"_s, u"查询"_s);
    connect(BitBtn1, &QPushButton::clicked, this, [this] {
        this->context().openWindowModal(u"TInitClientInfoForm"_s, this);
        BitBtn3Click();
    });
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    connect(BitBtn3, &QPushButton::clicked, this, &TListDeptInfoToInLibForm::BitBtn3Click);
    connect(Edit1, &TextEdit::enterPressed, this, &TListDeptInfoToInLibForm::BitBtn3Click);
    connect(grid(), &FooterGrid::pickDoubleClicked, this, [this] { DBGridEh1DblClick(); });
    setPickList();
    BitBtn3Click();
    CentreWindow(*this);
}

void TListDeptInfoToInLibForm::BitBtn3Click()
{
    Status s = model()->load(context().db(), UnitSearchQuery(context().db().dialect(), Edit1->text()));
    if (!s)
        context().messages().failure(s);
    if (model()->rowCount() > 0)
        setCurrentRow(0);
}

void TListDeptInfoToInLibForm::DBGridEh1DblClick()
{
    if (model()->rowCount() == 0) {
        context().messages().plain(u"没有单位可以选择!"_s);
        return;
    }
    if (onChosen)
        onChosen(model()->text(currentRow(), u"单位名称"_s));
    accept();
}

}  // namespace kestrova
