#pragma once
// Saving a note: the one service every note window calls. In one
// transaction it makes the note number, writes the header, then per line
// the detail row, the item master read, the stock movements with their
// journal rows, and last the operation-log row. Any failure leaves the
// database as it was and returns the database's message.

#include "stock/NoteTypes.h"
#include "store/Clock.h"
#include "store/Database.h"
#include "store/Status.h"

#include <QDate>
#include <QString>
#include <vector>

namespace kestrova {

struct NoteHeader {
    QDate date;
    QString warehouse;    // the note's warehouse (for a transfer: the one goods leave)
    QString destination;  // transfer: the warehouse goods enter
    QString partner;      // supplier, department, customer or processor text
    QString summary;      // 摘要
    QString handler;      // 经办人
    NamedValues others;   // every other header column the window writes
};

struct NoteLine {
    QString item;         // 物品编号
    QString name;         // 物品名称
    QString packing;         // 物品规格
    QString unit;         // the unit shown on the line
    double unitPrice = 0; // 物料单价
    double quantity = 0;  // 物品数量
    double amount = 0;    // 金额合计
    QString remark;       // 备注
    NamedValues others;   // line columns particular to the note type
};

class NotePoster {
public:
    NotePoster(Database& db, const Clock& clock) : db_(db), clock_(clock) {}

    // Returns the number the note was stored under.
    Result<QString> post(NoteKind kind, const NoteHeader& header, const std::vector<NoteLine>& lines,
                         const QString& operatorName);

private:
    Status write(const NoteType& type, const QString& number, const NoteHeader& header,
                 const std::vector<NoteLine>& lines, const QString& operatorName);

    Database& db_;
    const Clock& clock_;
};

}  // namespace kestrova
