#include "stock/EnterInLibNoteForm.h"

#include "stock/ListBinessNoteForm.h"
#include "stock/ListBoxToOutLibForm.h"
#include "stock/ListDeptInfoToInLibForm.h"
#include "stock/Pub_ListMaterialForm.h"
#include "ui/AppContext.h"
#include "ui/MessageService.h"

using namespace Qt::StringLiterals;

namespace kestrova {

TEnterInLibNoteForm::TEnterInLibNoteForm(AppContext& context, QWidget* parent)
    : NoteEntryForm(context, NoteKind::StockIn,
                    {u"TEnterInLibNoteForm"_s, u"入库单"_s, u"入库单编号:"_s, u"质量验收人:"_s, u"TPrintInLibNoteForm"_s,
                     u"您的入库单中有一项物品入库数量为零, 请先修改或删除再进行保存!"_s,
                     u"双击选择交货单位及收料仓库，在表中双击选择要入库的物品。"_s, u"入库单录入"_s, QSize(800, 540)},
                    parent)
{
    cxTextEdit2 = addHeaderEdit(u"cxTextEdit2"_s, u"交货单位:"_s, 1, 0, 100);
    cxTextEdit6 = addHeaderEdit(u"cxTextEdit6"_s, u"摘  要:"_s, 1, 2, 100);
    cxTextEdit7 = addHeaderEdit(u"cxTextEdit7"_s, u"收料仓库:"_s, 2, 0, 24, true);
    cxComboBox1 = new ComboEdit(body());
    cxComboBox1->setObjectName(u"cxComboBox1"_s);
    cxComboBox1->addItems({u"材料入库"_s, u"产品入库"_s, u"工程材料"_s, u"办公耗材"_s, u"仪器工具"_s, u"劳保用品"_s,
                           u"固定资产"_s, u"特殊采购"_s, u"服务采购"_s, u"办公家俬"_s, u"其他入库"_s});
    cxComboBox1->lineEdit()->setMaxLength(24);
    cxComboBox1->setCurrentText(u"材料入库"_s);
    addHeaderWidget(cxComboBox1, u"入库类型:"_s, 2, 2);
    setQuantityTitle(u"入库数量"_s);
    setPriceEditable(true);
    setStockColumn(false);

    chainEnter(cxTextEdit2, cxTextEdit6);
    chainEnter(cxTextEdit6, cxTextEdit7);
    chainEnter(cxTextEdit7, cxTextEdit4);
    setTabOrder(cxTextEdit2, cxTextEdit6);
    setTabOrder(cxTextEdit6, cxTextEdit7);
    setTabOrder(cxTextEdit7, cxComboBox1);
    setTabOrder(cxComboBox1, BitBtn1);
    setTabOrder(BitBtn1, BitBtn2);
    setTabOrder(BitBtn2, BitBtn3);
    setTabOrder(BitBtn3, BitBtn4);
    setTabOrder(BitBtn4, cxTextEdit3);
    setTabOrder(cxTextEdit3, cxTextEdit4);
    setTabOrder(cxTextEdit4, cxTextEdit5);
    setTabOrder(cxTextEdit5, DBGridEh1->view());

    connect(cxTextEdit2, &TextEdit::doubleClicked, this, [this] {
        TListDeptInfoToInLibForm picker(this->context(), this);
        openPicker(picker);
    });
    connect(cxTextEdit6, &TextEdit::doubleClicked, this, [this] {
        TListBinessNoteForm picker(this->context(), this);
        picker.ModeWord = u"入库单"_s;
        openPicker(picker);
    });
    connect(cxTextEdit7, &TextEdit::doubleClicked, this, [this] {
        TListBoxToOutLibForm picker(this->context(), this);
        picker.ModeWord = u"入库单"_s;
        openPicker(picker);
    });
    start();
}

bool TEnterInLibNoteForm::checkHeader()
{
    if (cxTextEdit7->text().isEmpty()) {
        context().messages().plain(u"请选择对应的收料仓库再进行保存!"_s);
        cxTextEdit7->setFocus();
        return false;
    }
    return true;
}

NoteHeader TEnterInLibNoteForm::header() const
{
    NoteHeader h;
    h.warehouse = cxTextEdit7->text();
    h.partner = cxTextEdit2->text();
    h.summary = cxTextEdit6->text();
    h.handler = cxTextEdit4->text();
    h.others = {{u"入库类型"_s, cxComboBox1->currentText()},
                {u"备注"_s, cxTextEdit6->text()},
                {u"入库总数量"_s, DBGridEh1->footerValue(NoteLinesModel::Quantity)},
                {u"总金额"_s, DBGridEh1->footerValue(NoteLinesModel::Amount)},
                {u"制单人"_s, cxTextEdit3->text()},
                {u"审批人"_s, cxTextEdit5->text()}};
    return h;
}

void TEnterInLibNoteForm::clearHeader()
{
    cxTextEdit2->clear();
    cxTextEdit6->clear();
    cxTextEdit7->clear();
}

void TEnterInLibNoteForm::openLinePicker()
{
    if (cxTextEdit7->text().isEmpty()) {
        context().messages().warning(u"请先双击选择收料仓库,谢谢!"_s);
        cxTextEdit7->setFocus();
        return;
    }
    TPub_ListMaterialForm picker(context(), this);
    picker.ModeWord = u"入库单录入"_s;
    openPicker(picker);
}

}  // namespace kestrova
