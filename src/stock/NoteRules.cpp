/*
 * Checks an entered line against its note type and fills in header figures before posting. A
 * refusal is the message text itself, so an empty string means the line passed.
 */
#include "stock/NoteRules.h"

#include "values/NumberFormat.h"
#include "values/Rounding.h"
#include "values/StoredDate.h"

using namespace Qt::StringLiterals;

namespace kestrova {

QString LineRefusal(const NoteType& type, const LineFigures& line)
{
    const double quantity = line.quantity.value_or(0.0);
    if (line.item.isEmpty())
        return kNoItemOnLine;
    if (quantity == 0.0)
        return type.zeroQuantity;
    // Both sides are rounded first, so a difference too small to survive rounding does not refuse
    // the line.
    if (type.checksStock() && line.stock && RoundQuantity(*line.stock) < RoundQuantity(quantity))
        return type.overStock;
    if (!type.negativePrice.isEmpty() && line.price.value_or(0.0) < 0)
        return type.negativePrice;
    return {};
}

void SetNoteTotals(NoteHeader& header, const std::vector<NoteLine>& lines)
{
    double quantity = 0;
    double amount = 0;
    for (const NoteLine& line : lines) {
        quantity += line.quantity;
        amount += line.amount;
    }
    // Rounding comes once, after summing: three lines of 0.0004 make 0.0012 and give 0.001, where
    // rounding each line would give 0.
    header.quantityTotal = ParseFormatted(FormatNumber(quantity, u"##0.000"_s));
    header.amountTotal = ParseFormatted(FormatNumber(amount, u"##0.00"_s));
}

bool SameWarehouses(const NoteHeader& header) { return header.warehouse.trimmed() == header.destination.trimmed(); }

NoteKind StockTakeKind(bool profit) { return profit ? NoteKind::StockTakeProfit : NoteKind::StockTakeLoss; }

void CompleteOutsourcingIssue(NoteHeader& header, const QDate& due)
{
    header.others.push_back({u"应收日期"_s, StoredDate(due)});
}

}  // namespace kestrova
