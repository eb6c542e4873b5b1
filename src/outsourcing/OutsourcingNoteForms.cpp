/*
 * Describes the outsourcing issue and receipt windows as plain data: header fields, captions,
 * messages and the settings of the line grid. TEnterWWOutNoteForm and TEnterWWInLibNoteForm hand
 * these descriptions to NoteEntryForm. Fields refer to one another by object name, so renaming one
 * means changing focusAfterPick, enterTo, linesFrom and the forms' textField() calls as well.
 */
#include "outsourcing/OutsourcingNoteForms.h"

using namespace Qt::StringLiterals;

namespace kestrova {

// Lines come from stock, with a stock column shown and the price locked. cxDateEdit2, which takes
// the focus after the processor is picked, is not among the fields: TEnterWWOutNoteForm creates it
// and places it at row 2, column 2, which the fields here leave free.
NoteWindow OutsourcingIssueWindow()
{
    // Designated initialisers must follow the order in which NoteWindow declares its members, so a
    // new setting cannot be put just anywhere.
    return {
        .windowClass = u"TEnterWWOutNoteForm"_s,
        .kind = NoteKind::OutsourcingIssue,
        .numberCaption = u"委外出库单编号:"_s,
        .hint = u"双击选择领用单位及出料仓库，在表中双击选择要出库的物品。"_s,
        .client = QSize(800, 540),
        .fields =
            {
                {.name = u"cxTextEdit2"_s, .caption = u"委托单位:"_s, .row = 1, .col = 0, .maxLength = 100,
                 .role = FieldRole::Partner, .picker = HeaderPicker::Own, .focusAfterPick = u"cxDateEdit2"_s,
                 .enterTo = u"cxTextEdit6"_s},
                {.name = u"cxTextEdit6"_s, .caption = u"摘  要:"_s, .row = 1, .col = 2, .maxLength = 100,
                 .role = FieldRole::Summary, .picker = HeaderPicker::Summary, .enterTo = u"cxTextEdit7"_s},
                {.name = u"cxTextEdit7"_s, .caption = u"出料仓库:"_s, .row = 2, .col = 0, .maxLength = 24,
                 .readOnly = true, .role = FieldRole::Warehouse, .picker = HeaderPicker::Warehouse,
                 .focusAfterPick = u"cxTextEdit6"_s, .enterTo = u"cxTextEdit4"_s,
                 .required = u"请选择对应的出料仓库再进行保存!"_s},
            },
        .secondSigner = u"审核人:"_s,
        .makerTyped = true,
        .makerAfterSave = true,
        .quantityTitle = u"出库数量"_s,
        .priceEditable = false,
        .stockTitle = u"库存数量"_s,
        .stockFormat = u"##0.###"_s,
        .paintOverStock = true,
        .lines = LineSource::Stock,
        .lineMode = u"委外出库单录入"_s,
        .linesFrom = u"cxTextEdit7"_s,
        .noWarehouse = u"请先双击选择出料仓库,谢谢!"_s,
    };
}

// Unlike the issue, the lines come from the item master instead of stock, the price can be edited,
// no stock column is set up and quitAsks is off.
NoteWindow OutsourcingReceiptWindow()
{
    return {
        .windowClass = u"TEnterWWInLibNoteForm"_s,
        .kind = NoteKind::OutsourcingReceipt,
        .numberCaption = u"委外入库单编号:"_s,
        .hint = u"双击选择委托公司及收料仓库，在表中双击选择要入库的物品。"_s,
        .client = QSize(800, 540),
        .fields =
            {
                {.name = u"cxTextEdit2"_s, .caption = u"委托公司:"_s, .row = 1, .col = 0, .maxLength = 100,
                 .role = FieldRole::Partner, .picker = HeaderPicker::Own, .focusAfterPick = u"cxTextEdit6"_s},
                {.name = u"cxTextEdit6"_s, .caption = u"摘  要:"_s, .row = 1, .col = 2, .maxLength = 100,
                 .role = FieldRole::Summary, .picker = HeaderPicker::Summary},
                {.name = u"cxTextEdit7"_s, .caption = u"收料仓库:"_s, .row = 2, .col = 0, .maxLength = 24,
                 .readOnly = true, .role = FieldRole::Warehouse, .picker = HeaderPicker::Warehouse,
                 .focusAfterPick = u"cxTextEdit6"_s, .required = u"请选择对应的收料仓库再进行保存!"_s},
            },
        .secondSigner = u"审核人:"_s,
        .quantityTitle = u"入库数量"_s,
        .priceEditable = true,
        .lines = LineSource::ItemMaster,
        .lineMode = u"委外入库单录入"_s,
        .linesFrom = u"cxTextEdit7"_s,
        .noWarehouse = u"请先双击选择收料仓库,谢谢!"_s,
        .quitAsks = false,
    };
}

}  // namespace kestrova
