#pragma once
// The rules a note must meet before it is posted, shared by every way of
// entering one (the note windows, kestrova-cli): the line checks in their
// order, the header rules of particular note types, and the columns some
// note types store besides the common header.

#include "stock/NotePosting.h"
#include "stock/NoteTypes.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

namespace kestrova {

// An item picked a second time on one note.
inline const QString kItemPickedTwice = QStringLiteral("该物品已经选择过了, 不用重复选择。");
// A transfer into its own source would write two journal rows that cancel out.
inline const QString kSameWarehouses = QStringLiteral("调出仓库,调入仓库不能一样!");
// An outsourcing issue's goods cannot come back before they left.
inline const QString kDatesOutOfOrder = QStringLiteral("收料日期不正确,请重新输入!!");

// The figures of one line as entered.
struct LineFigures {
    QString item;
    std::optional<double> quantity;  // empty counts as 0
    std::optional<double> price;     // empty counts as 0
    // The stock on hand the line was picked with; empty: not known where the
    // line is checked (the posting service checks it inside its transaction).
    std::optional<double> stock;
};

// The refusal of a line that may not be saved, checked in this order: no
// item, no quantity, above the stock it was picked with (a note type that
// checks stock), a negative unit price (where the note type refuses one).
// Empty: the line may be saved.
QString LineRefusal(const NoteType& type, const LineFigures& line);

// The header's totals as the lines' footer shows them: the quantities
// summed at 3 decimals, the amounts at 2.
void SetNoteTotals(NoteHeader& header, const std::vector<NoteLine>& lines);

// Whether a transfer names one warehouse twice (blanks around ignored).
bool SameWarehouses(const NoteHeader& header);

// The stock-take note: one type for both kinds, the kind stored in 盘点盈状态.
inline const QString kStockTakeStateColumn = QStringLiteral("盘点盈状态");
inline const QString kStockTakeProfit = QStringLiteral("盘盈");
inline const QString kStockTakeLoss = QStringLiteral("盘损");
NoteKind StockTakeKind(bool profit);

// The outsourcing issue stores when the goods are due back (应收日期); the
// posting service refuses a date before the note's. (The stock-take's kind
// and the receipt's due and received figures are the posting service's.)
void CompleteOutsourcingIssue(NoteHeader& header, const QDate& due);

}  // namespace kestrova
