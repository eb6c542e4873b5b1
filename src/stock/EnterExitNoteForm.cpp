/*
 * Builds the entry window for returning goods to a supplier, with the option of reading a whole
 * stock-in note into it. ReturnToSupplierWindow describes the window; leaving cxTextEdit8 starts
 * the read, which fills the header and replaces the lines. Three members carry the state between
 * reads: loaded_ is the number read last, editedSinceLoad_ tells whether the lines changed since
 * then, and loading_ marks changes made by the read itself.
 */
#include "stock/EnterExitNoteForm.h"

#include "stock/StockInForReturn.h"
#include "ui/AppContext.h"
#include "ui/MessageService.h"

using namespace Qt::StringLiterals;

namespace kestrova {

namespace {
const QString kReplaceEditedLines = u"读入入库单将替换已经修改过的物品明细,确定要读入吗？"_s;
}

NoteWindow ReturnToSupplierWindow()
{
    // cxTextEdit8 is stored in the column 目标单编号 and is marked trimmed, in line with
    // cxTextEdit8Exit, which trims the number before the lookup.
    return {
        .windowClass = u"TEnterExitNoteForm"_s,
        .kind = NoteKind::ReturnToSupplier,
        .numberCaption = u"退出单编号:"_s,
        .hint = u"双击选择返还单位及出料仓库，在表中双击选择要返还出库的物品。"_s,
        .client = QSize(800, 540),
        .fields =
            {
                {.name = u"cxTextEdit2"_s, .caption = u"返还单位:"_s, .row = 1, .col = 0, .maxLength = 100,
                 .role = FieldRole::Partner, .picker = HeaderPicker::Unit, .pickerHeading = u"返还单位清单"_s,
                 .focusAfterPick = u"cxTextEdit2"_s, .enterTo = u"cxTextEdit6"_s},
                {.name = u"cxTextEdit6"_s, .caption = u"摘  要:"_s, .row = 1, .col = 2, .maxLength = 100,
                 .role = FieldRole::Summary, .picker = HeaderPicker::Summary, .focusAfterPick = u"cxTextEdit6"_s,
                 .enterTo = u"cxTextEdit7"_s},
                {.name = u"cxTextEdit7"_s, .caption = u"出料仓库:"_s, .row = 2, .col = 0, .maxLength = 24,
                 .readOnly = true, .role = FieldRole::Warehouse, .picker = HeaderPicker::Warehouse,
                 .focusAfterPick = u"cxTextEdit6"_s, .enterTo = u"cxTextEdit4"_s,
                 .required = u"请选择对应的出料仓库再进行保存!"_s},
                {.name = u"cxTextEdit8"_s, .caption = u"入库单号:"_s, .row = 2, .col = 2, .column = u"目标单编号"_s,
                 .enterTo = u"cxTextEdit7"_s, .toolTip = u"注意:若录入入库单号则是将整个入库单读入!"_s,
                 .trimmed = true},
            },
        .secondSigner = u"审核人:"_s,
        .makerTyped = true,
        .makerAfterSave = true,
        .secondSignerEnterTo = u"BitBtn1"_s,
        .quantityTitle = u"退出数量"_s,
        .priceEditable = true,
        .stockTitle = u"库存数量"_s,
        .stockFormat = u"##0.###"_s,
        .lines = LineSource::Stock,
        .lineMode = u"入库退出单录入"_s,
        .linesFrom = u"cxTextEdit7"_s,
        .noWarehouse = u"请先双击选择出料仓库,谢谢!"_s,
    };
}

TEnterExitNoteForm::TEnterExitNoteForm(AppContext& context, QWidget* parent)
    : NoteEntryForm(context, ReturnToSupplierWindow(), parent),
      cxTextEdit2(textField(u"cxTextEdit2"_s)),
      cxTextEdit6(textField(u"cxTextEdit6"_s)),
      cxTextEdit7(textField(u"cxTextEdit7"_s)),
      cxTextEdit8(textField(u"cxTextEdit8"_s))
{
    // Changed cells, inserted rows and removed rows all count as edits. Rows that setLines writes
    // during a read are kept out by loading_.
    const auto edited = [this] {
        if (!loading_)
            editedSinceLoad_ = true;
    };
    connect(lines(), &NoteLinesModel::edited, this, edited);
    connect(lines(), &QAbstractItemModel::rowsInserted, this, edited);
    connect(lines(), &QAbstractItemModel::rowsRemoved, this, edited);
    OnLeave(cxTextEdit8, [this] { cxTextEdit8Exit(); });
}

// The note is read in when its number differs from the one read last (or
// nothing is on the lines any more); lines the user changed are replaced
// only when the user says so.
void TEnterExitNoteForm::cxTextEdit8Exit()
{
    const QString number = cxTextEdit8->text().trimmed();
    // With note A read and lines present, leaving the field again does nothing; once all the lines
    // are gone, the same number is read again.
    if (number.isEmpty() || (number == loaded_ && lines()->count() > 0))
        return;
    auto note = ReadStockInForReturn(context().db(), number);
    if (!note) {
        context().messages().failure(note.status());
        return;
    }
    if (!*note)
        return;  // no such stock-in note: nothing happens
    // Lines untouched since the last read are replaced without a question. Declining leaves
    // loaded_ as it was, so the next time the field is left the note is read and the question
    // asked again.
    if (lines()->count() > 0 && editedSinceLoad_ && !context().messages().confirm(kReplaceEditedLines))
        return;
    // The first dereference opens the Result and the second the note inside it; both were tested
    // above. The reference points into note, which lives to the end of the method.
    const StockInForReturn& in = **note;
    cxTextEdit2->setText(in.supplier);
    cxTextEdit6->setText(in.summary);
    cxTextEdit7->setText(in.warehouse);
    std::vector<PickedLine> read;
    for (const StockInForReturn::Line& l : in.lines) {
        PickedLine p;
        p.item = l.item;
        p.name = l.name;
        p.packing = l.packing;
        p.unit = l.unit;
        p.unitPrice = l.unitPrice;
        p.quantity = l.quantity;
        p.stockQuantity = l.stock;
        p.remark = l.remark;
        read.push_back(p);
    }
    // The flag has to be up before setLines and down right after it, or later edits by the user
    // would go unnoticed.
    loading_ = true;
    setLines(read);
    loading_ = false;
    loaded_ = number;
    // Edits made before this read set the flag too, so it is reset here once their lines are
    // replaced.
    editedSinceLoad_ = false;
}

}  // namespace kestrova
