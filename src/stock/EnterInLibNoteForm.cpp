/*
 * Builds the entry window for goods received into one warehouse. StockInWindow describes the
 * header, the choice of receipt type and the source of the lines; the constructor passes it to
 * NoteEntryForm and keeps pointers to three text fields and one combo box.
 */
#include "stock/EnterInLibNoteForm.h"

using namespace Qt::StringLiterals;

namespace kestrova {

NoteWindow StockInWindow()
{
    // Lines are picked from the item master, not from stock, so an item without a stock row in the
    // warehouse can still be received. The warehouse is read-only and filled through its picker;
    // linesFrom names that field, and noWarehouse is the text that asks for it. The initial type
    // has to be one of the choices.
    return {
        .windowClass = u"TEnterInLibNoteForm"_s,
        .kind = NoteKind::StockIn,
        .numberCaption = u"入库单编号:"_s,
        .hint = u"双击选择交货单位及收料仓库，在表中双击选择要入库的物品。"_s,
        .client = QSize(800, 540),
        .fields =
            {
                {.name = u"cxTextEdit2"_s, .caption = u"交货单位:"_s, .row = 1, .col = 0, .maxLength = 100,
                 .role = FieldRole::Partner, .picker = HeaderPicker::Supplier, .focusAfterPick = u"cxTextEdit6"_s,
                 .enterTo = u"cxTextEdit6"_s},
                {.name = u"cxTextEdit6"_s, .caption = u"摘  要:"_s, .row = 1, .col = 2, .maxLength = 100,
                 .role = FieldRole::Summary, .picker = HeaderPicker::Summary, .focusAfterPick = u"cxTextEdit6"_s,
                 .enterTo = u"cxTextEdit7"_s},
                {.name = u"cxTextEdit7"_s, .caption = u"收料仓库:"_s, .row = 2, .col = 0, .maxLength = 24,
                 .readOnly = true, .role = FieldRole::Warehouse, .picker = HeaderPicker::Warehouse,
                 .focusAfterPick = u"cxTextEdit6"_s, .enterTo = u"cxTextEdit4"_s,
                 .required = u"请选择对应的收料仓库再进行保存!"_s},
                {.name = u"cxComboBox1"_s, .caption = u"入库类型:"_s, .row = 2, .col = 2, .maxLength = 24,
                 .column = u"入库类型"_s,
                 .choices = {u"材料入库"_s, u"产品入库"_s, u"工程材料"_s, u"办公耗材"_s, u"仪器工具"_s, u"劳保用品"_s,
                             u"固定资产"_s, u"特殊采购"_s, u"服务采购"_s, u"办公家俬"_s, u"其他入库"_s},
                 .initial = u"材料入库"_s},
            },
        .secondSigner = u"质量验收人:"_s,
        .quantityTitle = u"入库数量"_s,
        .priceEditable = true,
        .lines = LineSource::ItemMaster,
        .lineMode = u"入库单录入"_s,
        .linesFrom = u"cxTextEdit7"_s,
        .noWarehouse = u"请先双击选择收料仓库,谢谢!"_s,
    };
}

// Each name has to match a field in StockInWindow, and the kind of lookup its editor: comboField
// for the field with choices, textField for the others.
TEnterInLibNoteForm::TEnterInLibNoteForm(AppContext& context, QWidget* parent)
    : NoteEntryForm(context, StockInWindow(), parent),
      cxTextEdit2(textField(u"cxTextEdit2"_s)),
      cxTextEdit6(textField(u"cxTextEdit6"_s)),
      cxTextEdit7(textField(u"cxTextEdit7"_s)),
      cxComboBox1(comboField(u"cxComboBox1"_s))
{
}

}  // namespace kestrova
