/*
 * Saves a note to the database: its header row, its detail rows and, for note types that move
 * goods, the stock changes with a journal row for each. post first checks figures, dates and texts
 * without writing, then gives SaveNumbered the stock keys and a callback that runs write under the
 * number it receives. The note type supplies the tables, columns and movement rules that steer
 * these steps. write stops at the first failure and undoes nothing itself, so it has to run inside
 * a transaction that its caller abandons on failure.
 */
#include "stock/NotePosting.h"

#include "stock/Ledger.h"
#include "stock/NoteRules.h"
#include "values/InputRules.h"
#include "store/Transaction.h"
#include "store/NoteNumber.h"
#include "store/OperationLog.h"
#include "values/Rounding.h"
#include "values/StoredDate.h"

#include <QDebug>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace kestrova {

namespace {

// Both stockKeys and write choose the warehouse through this function, so the keys name the same
// rows that the movements change. The result refers into the header, which must outlive it.
const QString& warehouseOf(const MovementRule& rule, const NoteHeader& header)
{
    return rule.warehouse == WarehouseRole::Destination ? header.destination : header.warehouse;
}

QString departmentOf(const MovementRule& rule, const NoteHeader& header)
{
    switch (rule.department) {
    case DepartmentSource::Partner:
        return header.partner;
    case DepartmentSource::MainWarehouse:
        return header.warehouse;
    case DepartmentSource::FixedWord:
        return rule.fixedDepartment;
    }
    return {};
}

// Only values held as double or float are tested; texts, dates and integers pass through.
bool sensibleValues(const NamedValues& values)
{
    for (const auto& [column, value] : values)
        if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float)
            if (!IsSensibleFigure(value.toDouble()))
                return false;
    return true;
}

}  // namespace

bool NotePoster::sensible(const NoteHeader& header, const std::vector<NoteLine>& lines)
{
    for (const NoteLine& line : lines)
        if (!IsSensibleFigure(line.quantity) || !IsSensibleFigure(line.unitPrice) ||
            !IsSensibleFigure(line.amount) || !sensibleValues(line.others))
            return false;
    return IsSensibleFigure(header.quantityTotal) && IsSensibleFigure(header.amountTotal) && sensibleValues(header.others);
}

QStringList NotePoster::stockKeys(const NoteType& type, const NoteHeader& header, const std::vector<NoteLine>& lines)
{
    QStringList keys;
    // One key per line and movement rule: three lines under two rules give six keys, and an item
    // entered twice repeats its keys. A note type without movements gives an empty list.
    for (const NoteLine& line : lines)
        for (const MovementRule& rule : type.movements)
            keys << WriteTransaction::stockKey(warehouseOf(rule, header), line.item);
    return keys;
}

NamedValues NotePoster::headerRow(const NoteType& type, const QString& number, const NoteHeader& header)
{
    NamedValues row{{type.numberColumn, number}, {type.dateColumn, StoredDate(header.date)}};
    // An empty column name means that the note type has no such column, so the value is left out
    // of the row.
    if (!type.warehouseColumn.isEmpty())
        row.push_back({type.warehouseColumn, header.warehouse});
    if (!type.destinationColumn.isEmpty())
        row.push_back({type.destinationColumn, header.destination});
    if (!type.partnerColumn.isEmpty())
        row.push_back({type.partnerColumn, header.partner});
    row.push_back({u"摘要"_s, header.summary});
    if (!type.summaryCopyColumn.isEmpty())
        row.push_back({type.summaryCopyColumn, header.summary});
    row.push_back({u"经办人"_s, header.handler});
    row.push_back({u"制单人"_s, header.maker});
    row.push_back({type.secondSignerColumn, header.secondSigner});
    row.push_back({type.quantityTotalColumn, header.quantityTotal});
    row.push_back({type.totalColumn, header.amountTotal});
    // Replaces the value of a column already in the row and appends it otherwise, so the later
    // steps do not name a column twice. The order of those steps decides who wins: with a header
    // total of 10 and 12 given for the same column in others, 12 is stored, unless a derived
    // QuantityTotal for that column puts 10 back.
    const auto put = [&row](const QString& column, const QVariant& value) {
        const auto same = std::find_if(row.begin(), row.end(), [&](const auto& c) { return c.first == column; });
        if (same != row.end())
            same->second = value;
        else
            row.push_back({column, value});
    };
    // A column the caller names among the others takes the caller's value.
    for (const auto& [column, value] : header.others)
        put(column, value);
    // What the note type stores of the note itself, whatever the caller gave.
    for (const DerivedColumn& d : type.derived) {
        switch (d.from) {
        case DerivedFrom::Word:
            put(d.column, d.word);
            break;
        case DerivedFrom::Date:
            put(d.column, StoredDate(header.date));
            break;
        case DerivedFrom::QuantityTotal:
            put(d.column, header.quantityTotal);
            break;
        }
    }
    return row;
}

NamedValues NotePoster::lineRow(const NoteType& type, const QString& number, const NoteLine& line)
{
    const LineColumns& c = type.lineColumns;
    NamedValues detail{{type.numberColumn, number}, {c.item, line.item},           {c.name, line.name},
                       {c.packing, line.packing},   {c.unit, line.unit},           {c.unitPrice, line.unitPrice},
                       {c.quantity, line.quantity}, {c.amount, line.amount},       {u"备注"_s, line.remark}};
    // These are appended without looking for a column of the same name, unlike in headerRow, so
    // others should hold only columns not filled above.
    detail.insert(detail.end(), line.others.begin(), line.others.end());
    return detail;
}

Status NotePoster::forOperator(const Status& failed)
{
    // Success and refusals that did not come from the database pass through unchanged, since their
    // text is already meant for the operator.
    if (failed || !failed.fromDatabase())
        return failed;
    qWarning().noquote() << "note not saved:" << failed.logged();
    // The message is replaced but the cause is carried over, so a caller can still tell failures
    // apart.
    return Status::failure(kDatabaseFailed).because(failed.cause);
}

QString NotePoster::valueRefusal(const NoteType& type, const NoteHeader& header, const std::vector<NoteLine>& lines)
{
    if (!IsNoteDate(header.date))
        return NoteDateRefusal(u"日期"_s);
    // A transfer into its own source would write two journal rows that cancel out.
    if (!type.destinationColumn.isEmpty() && SameWarehouses(header))
        return kSameWarehouses;
    // The due date travels among the header's other columns. A due date on the note's own day is
    // accepted, one a day earlier is refused, and an empty or unreadable one is not compared.
    if (!type.dueColumn.isEmpty())
        for (const auto& [column, value] : header.others)
            if (column == type.dueColumn) {
                const QDateTime due = FromStored(value);
                if (due.isValid() && header.date > due.date())
                    return kDatesOutOfOrder;
            }
    const auto textRefusal = [](const NamedValues& row, const QString& where) -> QString {
        for (const auto& [column, value] : row)
            if (value.typeId() == QMetaType::QString && HasControlCharacter(value.toString()))
                return where + ControlCharacterRefusal(column);
        return {};
    };
    // The rows are built by the same functions that write uses, so the texts checked are those to
    // be stored, after the caller's and the derived values have taken their places. The number
    // does not exist yet and is passed empty.
    if (QString refused = textRefusal(headerRow(type, QString(), header), {}); !refused.isEmpty())
        return refused;
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (QString refused = textRefusal(lineRow(type, QString(), lines[i]), u"第%1行: "_s.arg(i + 1));
            !refused.isEmpty())
            return refused;
    return {};
}

Result<QString> NotePoster::post(NoteKind kind, const NoteHeader& header, const std::vector<NoteLine>& lines,
                                 const QString& operatorName, QString* tried)
{
    // Figures come first, so the later steps work only with finite numbers within range.
    if (!sensible(header, lines))
        return Status::failure(kNotANumber);
    const NoteType& type = NoteTypeOf(kind);
    if (const QString refused = valueRefusal(type, header, lines); !refused.isEmpty())
        return Status::failure(refused);
    // An empty negativePrice text means that the note type accepts prices below zero. A price of
    // exactly 0 passes in either case.
    if (!type.negativePrice.isEmpty())
        for (const NoteLine& line : lines)
            if (line.unitPrice < 0)
                return Status::failure(type.negativePrice);
    // The keys are handed over before the callback runs, because the stock check in write relies
    // on the rows being locked. The number reaches write as an argument, so header, details,
    // journal and log carry the same one.
    auto saved = SaveNumbered(db_, type.prefix, clock_, stockKeys(type, header, lines), [&](const QString& number) {
        return write(type, number, header, lines, operatorName);
    }, tried);
    if (!saved)
        return forOperator(saved.status());
    return saved;
}

Status NotePoster::write(const NoteType& type, const QString& number, const NoteHeader& header,
                         const std::vector<NoteLine>& lines, const QString& operatorName,
                         const WriteOptions& options)
{
    if (Status s = db_.insert(type.headerTable, headerRow(type, number, header)); !s)
        return s;

    // The item master is read once for the whole note.
    QHash<QString, ItemMaster> masters;
    if (!type.movements.empty()) {
        QStringList items;
        items.reserve(static_cast<qsizetype>(lines.size()));
        for (const NoteLine& line : lines)
            items << line.item;
        auto read = ReadItemMasters(db_, items);
        if (!read)
            return read.status();
        masters = std::move(*read);
    }
    // Stands in for an item that the master does not hold: the line is still written, with default
    // master values in its stock movement and journal row.
    const ItemMaster missing;

    for (const NoteLine& line : lines) {
        if (Status s = db_.insert(type.lineTable, lineRow(type, number, line)); !s)
            return s;
        if (type.movements.empty())
            continue;

        const auto known = masters.constFind(line.item);
        const ItemMaster* master = known != masters.constEnd() ? &*known : &missing;
        const MovementLine movement{line.item, line.unit, line.quantity, line.unitPrice, line.amount};
        for (const MovementRule& rule : type.movements) {
            const QString& warehouse = warehouseOf(rule, header);
            // Checked line by line just before the issue, so earlier lines of the same note count:
            // with 10 on hand, two lines of 6 for one item fail at the second, which finds 4.
            if (type.checksStock() && rule.operation == StockOperation::Issue) {
                // The row is locked by the transaction: what it holds now is what the issue takes from.
                auto onHand = StockOnHand(db_, warehouse, line.item);
                if (!onHand)
                    return onHand.status();
                // Rounding both sides lets a line take exactly what is on hand.
                if (RoundQuantity(*onHand) < RoundQuantity(line.quantity))
                    return Status::refused(Refusal::OverStock, options.overStock.isEmpty() ? type.overStock : options.overStock);
            }
            // The stock must move before the journal row is built, because the row records the
            // state that this call returns.
            auto after = rule.operation == StockOperation::Receive
                             ? ReceiveIntoStock(db_, warehouse, movement, *master)
                             : IssueFromStock(db_, warehouse, movement, *master);
            if (!after)
                return after.status();
            JournalRow journal;
            journal.date = header.date;
            journal.warehouse = warehouse;
            journal.line = movement;
            journal.master = *master;
            journal.department = departmentOf(rule, header);
            journal.summary = header.summary;
            journal.handler = header.handler;
            journal.business = rule.business;
            // The sign affects only the journal; the stock functions above received the quantity
            // unsigned by the rule. With a sign of -1 and receipt columns, a line of 5 is
            // journalled as -5 received, not as 5 issued.
            const double q = rule.sign * line.quantity;
            const double a = rule.sign * line.amount;
            if (rule.columns == JournalColumns::Receipt) {
                journal.inQuantity = q;
                journal.inAmount = a;
            } else {
                journal.outQuantity = q;
                journal.outAmount = a;
            }
            journal.noteNumber = number;
            journal.source = type.source;
            journal.after = *after;
            if (Status s = AppendJournalRow(db_, journal); !s)
                return s;
        }
    }
    // A caller that writes several notes in one transaction can switch this row off and log in its
    // own way.
    if (!options.log)
        return Status::success();
    // A failure here is returned like the others, so a note is not reported as saved without its
    // log row.
    return AppendOperationLog(db_, type.logSentence + number, operatorName, clock_.now());
}

}  // namespace kestrova
