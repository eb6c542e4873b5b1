#pragma once
// The note forms of the seven stock notes as data: the header fields with
// their roles, columns, captions, places and required refusals, the grid's
// titles, where lines come from and how a picked line is priced. The note
// windows are built from them; `kestrova-cli post` reads a note's header and
// fills its lines by the same descriptions, without a window.

#include "stock/NoteWindow.h"

#include <QString>

namespace kestrova {

NoteWindow StockInWindow();
NoteWindow StockOutWindow();
NoteWindow TransferWindow();
NoteWindow DirectIssueWindow();
NoteWindow ReturnToSupplierWindow();
NoteWindow ReturnToStockWindow();
NoteWindow StockTakeWindow();

// Whether a line picked from the item master under this mode word takes the
// item's 参考进货价 (when it has one) as its unit price.
bool ItemPickerTakesPurchasePrice(const QString& modeWord);
// Whether the item master picker knows this mode word.
bool ItemPickerKnows(const QString& modeWord);

}  // namespace kestrova
