#pragma once
// Which notes call what: for every kind of note, its number prefix, its
// tables, and the stock movements and journal rows one line makes. This is
// the one place that knows it; windows name their kind and nothing more.

#include <QString>
#include <vector>

namespace kestrova {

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

struct NoteType {
    NoteKind kind;
    QString prefix;
    QString headerTable;
    QString numberColumn;
    QString lineTable;
    QString dateColumn;
    QString warehouseColumn;        // empty: the note has no warehouse
    QString destinationColumn;      // transfers only
    QString partnerColumn;
    QString source;                 // 单据来源
    QString logSentence;            // + note number
    bool sufficiencyCheck;          // the window checks stock before saving
    std::vector<MovementRule> movements;  // in the order they run per line
};

const NoteType& NoteTypeOf(NoteKind kind);
const std::vector<NoteType>& NoteTypes();

}  // namespace kestrova
