#pragma once
// The catalogue of note types: for every kind of note its number prefix,
// its tables and columns, the stock movements and journal rows one line
// makes, its line checks, log sentence, printed layout, detail view and entry form.
// Numbering, posting, printing and the windows read it; nothing else
// knows these facts.

#include <QString>
#include <optional>
#include <vector>

namespace kestrova {

struct NoteView;
struct NoteWindow;

enum class NoteKind {
    StockIn,             // 入库单
    StockOut,            // 出库单
    Transfer,            // 调拨单
    DirectIssue,         // 直拨单
    ReturnToSupplier,    // 入库退出单
    ReturnToStock,       // 出库退回单
    StockTakeProfit,     // 盘盈
    StockTakeLoss,       // 盘损
    OutsourcingIssue,    // 委外加工出库单
    OutsourcingReceipt,  // 委外加工入库单
    Delivery,            // 送货单: goods for a customer, no stock movement of its own
};

// The printed voucher of a note type.
enum class PrintedNote {
    StockIn,             // 入库单
    StockOut,            // 出库单 (also shipments)
    Transfer,            // 调拨单
    DirectIssue,         // 直拨单
    ReturnToSupplier,    // 入库退出单
    ReturnToStock,       // 出库退回单
    StockTake,           // 盘盈损单
    OutsourcingReceipt,  // 委外加工入库单
    OutsourcingIssue,    // 委外加工出库单
    Delivery,            // 送货单
};

enum class StockOperation { Receive, Issue };

// Which header warehouse a movement touches.
enum class WarehouseRole { Main, Destination };

// Where the journal's 部门 comes from.
enum class DepartmentSource { Partner, MainWarehouse, FixedWord };

// Which journal column pair carries the line, and with which sign.
enum class JournalColumns { Receipt, Issue };

struct MovementRule {
    StockOperation operation;
    WarehouseRole warehouse;
    QString business;           // 业务名称
    JournalColumns columns;
    int sign;                   // +1: q / a, −1: −q / −a
    DepartmentSource department;
    QString fixedDepartment;    // with DepartmentSource::FixedWord
};

// The columns of a line table that hold the item and its figures: the
// stock notes' 物品… columns, or the delivery note's 商品… columns.
struct LineColumns {
    QString item = QStringLiteral("物品编号");
    QString name = QStringLiteral("物品名称");
    QString packing = QStringLiteral("物品规格");
    QString unit = QStringLiteral("物品单位");
    QString unitPrice = QStringLiteral("物品单价");
    QString quantity = QStringLiteral("物品数量");
    QString amount = QStringLiteral("金额合计");
};

// What the posting service stores in a header column of a note type's own,
// whoever enters the note.
enum class DerivedFrom {
    Word,           // a fixed word (the stock-take's kind)
    Date,           // the note's date
    QuantityTotal,  // the note's quantity total
};

struct DerivedColumn {
    QString column;
    DerivedFrom from = DerivedFrom::Word;
    QString word;  // with DerivedFrom::Word
};

struct NoteType {
    NoteKind kind;
    QString name;                   // "入库单"
    QString prefix;
    QString headerTable;
    QString numberColumn;
    QString lineTable;
    QString lineIdColumn;
    QString dateColumn;
    QString warehouseColumn;        // empty: the note has no warehouse
    QString destinationColumn;      // transfers only
    QString partnerColumn;
    QString summaryCopyColumn;      // a second column that stores the 摘要 text
    QString quantityTotalColumn;
    QString totalColumn;            // the stored total amount
    QString secondSignerColumn;     // 审批人 or 审核人
    QString source;                 // 单据来源
    QString logSentence;            // + note number
    QString zeroQuantity;           // refusal of a line without quantity
    QString overStock;              // refusal of a line above stock; empty: no stock check
    QString negativePrice;          // refusal of a line with a negative unit price; empty: allowed
    PrintedNote layout;
    QString detailView;             // the read-only window of one note
    NoteWindow (*form)() = nullptr; // the form it is entered in (stock/NoteForms.h); none: a window of its own
    const NoteView& (*view)() = nullptr;  // what its detail view shows (stock/NoteViews.h)
    std::vector<MovementRule> movements;  // in the order they run per line
    LineColumns lineColumns;
    std::vector<DerivedColumn> derived;   // header columns the posting service fills from the note
    QString dueColumn;                    // a date column that may not come before the note's date

    bool checksStock() const { return !overStock.isEmpty(); }
};

const NoteType& NoteTypeOf(NoteKind kind);
// The note type whose journal rows carry this 单据来源 (the stock-take's
// profit for "盘盈盘损单": both have one table and one view); none for
// any other word.
std::optional<NoteKind> NoteKindOfSource(const QString& source);
const std::vector<NoteType>& NoteTypes();

// A line with no item.
inline const QString kNoItemOnLine = QStringLiteral("请先正确选择物品后再进行保存!");

}  // namespace kestrova
