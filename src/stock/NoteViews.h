#pragma once
// The read-only views of one stored note as data: title, the header's and
// the signatures' captions with the columns they show, the grid's quantity
// title, footer text and patterns. Each note type's catalogue row points to
// its view; the detail window is built from it.

#include <vector>

namespace kestrova {

struct NoteViewPair {
    const char* label;
    const char* column;  // of the note type's header table
};

struct NoteView {
    const char* title;
    std::vector<NoteViewPair> header;
    std::vector<NoteViewPair> signatures;
    const char* quantityTitle;
    const char* footerText;
    const char* priceFormat = "##0.000000";
    const char* quantitySum = "##0.000";
    const char* amountSum = "##0.00";
    bool remarkColumn = true;
};

const NoteView& StockInView();
const NoteView& StockOutView();
const NoteView& TransferView();
const NoteView& DirectIssueView();
const NoteView& ReturnToSupplierView();
const NoteView& ReturnToStockView();
const NoteView& StockTakeView();
const NoteView& OutsourcingIssueView();
const NoteView& OutsourcingReceiptView();
const NoteView& DeliveryView();

}  // namespace kestrova
