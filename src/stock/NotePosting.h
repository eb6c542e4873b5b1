#pragma once
// Saving a note: the one service every note window calls. In one
// transaction it makes the note number, writes the header, then per line
// the detail row, the item master read, the stock movements with their
// journal rows, and last the operation-log row. A note type that checks
// stock refuses, on the stock row as it stands inside the transaction, a
// line that would issue more than is on hand. Any failure leaves the
// database as it was and returns a message for the operator.

#include "stock/NoteTypes.h"
#include "values/Clock.h"
#include "store/Database.h"
#include "values/Status.h"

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
    QString maker;        // 制单人
    QString secondSigner; // 审批人 or 审核人, as the note type stores it
    double quantityTotal = 0;
    double amountTotal = 0;
    NamedValues others;   // header columns particular to the note type (a column named here
                          // that the poster also fills takes this value)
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
    // A quantity, price or amount that is not a finite number, or is beyond ±1e12.
    static inline const QString kNotANumber = QStringLiteral("数量、单价或金额不是有效的数字,请修改后再保存!");
    // The database refused a write; nothing of the note was kept.
    static inline const QString kDatabaseFailed = QStringLiteral("保存单据时数据库出错,单据没有保存,请稍后再试!");

    NotePoster(Database& db, const Clock& clock) : db_(db), clock_(clock) {}

    // Returns the number the note was stored under. A note with a value
    // that is not a sensible number is refused before anything is written.
    // `tried`, when given, receives the number the save was last tried under.
    Result<QString> post(NoteKind kind, const NoteHeader& header, const std::vector<NoteLine>& lines,
                         const QString& operatorName, QString* tried = nullptr);

    // The pieces of a save for a service that writes more than one note in
    // its transaction (a delivery note issued at once, a shipment).
    struct WriteOptions {
        QString overStock;  // the refusal of a line above stock; empty: the note type's own
        bool log = true;    // append the note type's log row
    };
    // Whether every figure of the note is a sensible number.
    static bool sensible(const NoteHeader& header, const std::vector<NoteLine>& lines);
    // The refusal of a date outside the notes' range or of a text with a
    // control character, naming the column (and the line); empty: none.
    static QString valueRefusal(const NoteType& type, const NoteHeader& header, const std::vector<NoteLine>& lines);
    // The stock rows the note's movements touch, as lock keys.
    static QStringList stockKeys(const NoteType& type, const NoteHeader& header, const std::vector<NoteLine>& lines);
    // Writes the note under `number` inside the caller's transaction.
    Status write(const NoteType& type, const QString& number, const NoteHeader& header,
                 const std::vector<NoteLine>& lines, const QString& operatorName, const WriteOptions& options);
    Status write(const NoteType& type, const QString& number, const NoteHeader& header,
                 const std::vector<NoteLine>& lines, const QString& operatorName)
    {
        return write(type, number, header, lines, operatorName, WriteOptions{});
    }
    // The header row and a line row of a note as they are stored.
    static NamedValues headerRow(const NoteType& type, const QString& number, const NoteHeader& header);
    static NamedValues lineRow(const NoteType& type, const QString& number, const NoteLine& line);
    // A failed save as the operator reads it: the database's own text goes to the program's log.
    static Status forOperator(const Status& failed);

private:

    Database& db_;
    const Clock& clock_;
};

}  // namespace kestrova
