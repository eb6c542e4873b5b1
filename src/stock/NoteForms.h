#pragma once
// The note forms as data: the header fields with their roles, columns,
// captions, places and required refusals, the grid's titles, where lines
// come from and how a picked line is priced. The note windows are built
// from them; `kestrova-cli post` reads a note's header, finds its missing
// fields and fills its lines by the same forms and functions, without a
// window.

#include "stock/NotePosting.h"
#include "stock/NoteWindow.h"
#include "lists/PickTarget.h"

#include <QString>
#include <functional>
#include <optional>

namespace kestrova {

NoteWindow StockInWindow();
NoteWindow StockOutWindow();
NoteWindow TransferWindow();
NoteWindow DirectIssueWindow();
NoteWindow ReturnToSupplierWindow();
NoteWindow ReturnToStockWindow();
NoteWindow StockTakeWindow();
NoteWindow OutsourcingIssueWindow();
NoteWindow OutsourcingReceiptWindow();

// The form a note type is entered in, from the catalogue; none for a note
// entered in a window of its own (the delivery note).
std::optional<NoteWindow> NoteFormOf(NoteKind kind);

// How a line picked into a note takes its unit price.
enum class LinePricing {
    Typed,            // no price: the user types it
    PurchasePrice,    // the item's 参考进货价, when it has one
    AverageCost,      // the stock row's 平均成本
    Wholesale,        // the stock row's 参考批发价
    WholesaleAtCost,  // 参考批发价, with 平均成本 kept as the line's cost
};

// The pricing a picker's mode word gives the lines it adds; none for a
// word that picker does not know (a double-click then adds nothing).
std::optional<LinePricing> PricingOfMode(LineSource picker, const QString& modeWord);

// What a picker's row holds of an item: a row of the item master or of a
// warehouse's stock.
struct PickRow {
    QString item;
    QString name;
    QString packing;
    QString unit;
    double purchasePrice = 0;             // 参考进货价 (item master)
    std::optional<double> stockQuantity;  // 物品数量 (stock row)
    double averageCost = 0;               // 平均成本 (stock row)
    double wholesalePrice = 0;            // 参考批发价 (stock row)
    QString barcode;                      // 代替品编号 (stock row)
};

// The line a picked row makes, priced as given.
PickedLine LineOf(const PickRow& row, LinePricing pricing);

// The header column a field is stored in.
QString StoredColumn(const NoteType& type, const HeaderField& field);

// A header field's text in a note header, and a text put in its place.
QString HeaderValue(const NoteHeader& header, const HeaderField& field);
void SetHeaderValue(NoteHeader& header, const HeaderField& field, const QString& text);

// The first field a save refuses as empty, in the form's order; none when
// all are filled. `valueOf` gives a field's text as typed; a combo field is
// never empty.
const HeaderField* FirstMissingField(const NoteWindow& form, const std::function<QString(const HeaderField&)>& valueOf);

}  // namespace kestrova
