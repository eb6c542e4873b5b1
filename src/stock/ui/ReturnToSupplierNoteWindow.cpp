#include "stock/ui/ReturnToSupplierNoteWindow.h"

#include "stock/StockInForReturn.h"
#include "ui/AppContext.h"
#include "ui/MessageService.h"

using namespace Qt::StringLiterals;

namespace kestrova {

namespace {
const QString kReplaceEditedLines = u"读入入库单将替换已经修改过的物品明细,确定要读入吗？"_s;
}

TEnterExitNoteForm::TEnterExitNoteForm(AppContext& context, QWidget* parent)
    : NoteEntryForm(context, ReturnToSupplierWindow(), parent),
      cxTextEdit2(textField(u"cxTextEdit2"_s)),
      cxTextEdit6(textField(u"cxTextEdit6"_s)),
      cxTextEdit7(textField(u"cxTextEdit7"_s)),
      cxTextEdit8(textField(u"cxTextEdit8"_s))
{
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
    if (number.isEmpty() || (number == loaded_ && lines()->count() > 0))
        return;
    auto note = ReadStockInForReturn(context().db(), number);
    if (!note) {
        context().messages().failure(note.status());
        return;
    }
    if (!*note)
        return;  // no such stock-in note: nothing happens
    if (lines()->count() > 0 && editedSinceLoad_ && !context().messages().confirm(kReplaceEditedLines))
        return;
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
    loading_ = true;
    setLines(read);
    loading_ = false;
    loaded_ = number;
    editedSinceLoad_ = false;
}

}  // namespace kestrova
