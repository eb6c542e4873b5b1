/*
 * Builds the entry window for goods issued from one warehouse. StockOutWindow describes the
 * header, the issue type and the line grid; the constructor passes it to NoteEntryForm, whose
 * fields it then looks up by name.
 */
#include "stock/EnterOutLibNoteForm.h"

using namespace Qt::StringLiterals;

namespace kestrova {

NoteWindow StockOutWindow()
{
    // Lines come from the stock of the warehouse in cxTextEdit7, shown with a stock column, and
    // the price is not editable. The place of a field is given by row and col, not by its position
    // in the list: cxComboBox1 is listed before cxTextEdit7 but sits to its right in row 2.
    // Partner and summary take 50 characters here, against 100 in the other note windows of this
    // kind. The initial type is the second choice, not the first.
    return {
        .windowClass = u"TEnterOutLibNoteForm"_s,
        .kind = NoteKind::StockOut,
        .numberCaption = u"出库单编号:"_s,
        .hint = u"双击选择领用单位及出料仓库，在表中双击选择要出库的物品。"_s,
        .client = QSize(800, 540),
        .fields =
            {
                {.name = u"cxTextEdit2"_s, .caption = u"领用单位:"_s, .row = 1, .col = 0, .maxLength = 50,
                 .role = FieldRole::Partner, .picker = HeaderPicker::Unit, .pickerHeading = u"出库领用单位"_s,
                 .focusAfterPick = u"cxTextEdit2"_s, .enterTo = u"cxTextEdit6"_s},
                {.name = u"cxTextEdit6"_s, .caption = u"摘  要:"_s, .row = 1, .col = 2, .maxLength = 50,
                 .role = FieldRole::Summary, .picker = HeaderPicker::Summary, .focusAfterPick = u"cxTextEdit6"_s,
                 .enterTo = u"cxTextEdit7"_s},
                {.name = u"cxComboBox1"_s, .caption = u"出库类型:"_s, .row = 2, .col = 2, .maxLength = 24,
                 .column = u"出库类型"_s,
                 .choices = {u"工程领用"_s, u"生产领用"_s, u"销售出库"_s, u"使用领用"_s, u"其他领用"_s},
                 .initial = u"生产领用"_s},
                {.name = u"cxTextEdit7"_s, .caption = u"出料仓库:"_s, .row = 2, .col = 0, .maxLength = 24,
                 .readOnly = true, .role = FieldRole::Warehouse, .picker = HeaderPicker::Warehouse,
                 .focusAfterPick = u"cxTextEdit6"_s, .enterTo = u"cxTextEdit4"_s,
                 .required = u"请选择对应的出料仓库再进行保存!"_s},
            },
        .secondSigner = u"审核人:"_s,
        .makerTyped = true,
        .secondSignerEnterTo = u"BitBtn1"_s,
        .quantityTitle = u"出库数量"_s,
        .priceEditable = false,
        .stockTitle = u"库存数量"_s,
        .stockFormat = u"##0.###"_s,
        .paintOverStock = true,
        .lines = LineSource::Stock,
        .lineMode = u"出库单录入"_s,
        .linesFrom = u"cxTextEdit7"_s,
        .noWarehouse = u"请先双击选择出料仓库,谢谢!"_s,
    };
}

TEnterOutLibNoteForm::TEnterOutLibNoteForm(AppContext& context, QWidget* parent)
    : NoteEntryForm(context, StockOutWindow(), parent),
      cxTextEdit2(textField(u"cxTextEdit2"_s)),
      cxTextEdit6(textField(u"cxTextEdit6"_s)),
      cxTextEdit7(textField(u"cxTextEdit7"_s)),
      cxComboBox1(comboField(u"cxComboBox1"_s))
{
}

}  // namespace kestrova
