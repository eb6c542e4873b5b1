/*
 * Builds the entry window for issued goods that come back into a warehouse. ReturnToStockWindow
 * describes the header and the lines, and the constructor passes it to NoteEntryForm and keeps
 * pointers to the four text fields.
 */
#include "stock/EnterUntreadNoteForm.h"

using namespace Qt::StringLiterals;

namespace kestrova {

NoteWindow ReturnToStockWindow()
{
    // The caption of cxTextEdit8 is 退回原因 while its column is 退货原因; the two differ, so changing the
    // caption must not change the column. Lines are picked from stock, yet no stockTitle is set.
    // Enter goes from cxTextEdit6 to cxTextEdit8 and on to cxTextEdit4.
    return {
        .windowClass = u"TEnterUntreadNoteForm"_s,
        .kind = NoteKind::ReturnToStock,
        .numberCaption = u"退库单编号:"_s,
        .hint = u"双击选择退回单位及收料仓库，在表中双击选择要退回的物品。"_s,
        .client = QSize(800, 540),
        .fields =
            {
                {.name = u"cxTextEdit2"_s, .caption = u"退回单位:"_s, .row = 1, .col = 0, .maxLength = 100,
                 .role = FieldRole::Partner, .picker = HeaderPicker::Unit, .pickerHeading = u"退回单位清单"_s,
                 .focusAfterPick = u"cxTextEdit2"_s, .enterTo = u"cxTextEdit6"_s},
                {.name = u"cxTextEdit6"_s, .caption = u"摘 要:"_s, .row = 1, .col = 2, .maxLength = 100,
                 .role = FieldRole::Summary, .picker = HeaderPicker::Summary, .focusAfterPick = u"cxTextEdit6"_s,
                 .enterTo = u"cxTextEdit8"_s},
                {.name = u"cxTextEdit7"_s, .caption = u"收料仓库:"_s, .row = 2, .col = 0, .maxLength = 24,
                 .readOnly = true, .role = FieldRole::Warehouse, .picker = HeaderPicker::Warehouse,
                 .focusAfterPick = u"cxTextEdit6"_s, .enterTo = u"cxTextEdit6"_s,
                 .required = u"请选择对应的出料仓库再进行保存!"_s},
                {.name = u"cxTextEdit8"_s, .caption = u"退回原因:"_s, .row = 2, .col = 2, .maxLength = 100,
                 .column = u"退货原因"_s, .enterTo = u"cxTextEdit4"_s},
            },
        .secondSigner = u"审核人:"_s,
        .makerTyped = true,
        .quantityTitle = u"退回数量"_s,
        .priceEditable = true,
        .lines = LineSource::Stock,
        .lineMode = u"出库退回单录入"_s,
        .linesFrom = u"cxTextEdit7"_s,
        .noWarehouse = u"请先双击选择收料仓库,谢谢!"_s,
        .printChecksSaved = false,
    };
}

// The pointers come from lookups by name, so a field renamed in ReturnToStockWindow has to be
// renamed here as well.
TEnterUntreadNoteForm::TEnterUntreadNoteForm(AppContext& context, QWidget* parent)
    : NoteEntryForm(context, ReturnToStockWindow(), parent),
      cxTextEdit2(textField(u"cxTextEdit2"_s)),
      cxTextEdit6(textField(u"cxTextEdit6"_s)),
      cxTextEdit7(textField(u"cxTextEdit7"_s)),
      cxTextEdit8(textField(u"cxTextEdit8"_s))
{
}

}  // namespace kestrova
