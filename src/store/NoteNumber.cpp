/*
 * Makes note numbers by reading the greatest one stored for the day and adding one. SaveNumbered
 * does this inside a write transaction under a lock on the prefix, so the number is stored before
 * another save of that prefix can read. NoteNumberMaker takes the same path without a lock or a
 * write, so its number is not reserved and may be taken before the note is saved.
 */
#include "store/NoteNumber.h"

#include "store/Database.h"
#include "store/Transaction.h"

#include <QDebug>

using namespace Qt::StringLiterals;

namespace kestrova {

const std::vector<NotePrefix>& NotePrefixes()
{
    // Built once and never changed, so the pointers FindNotePrefix returns stay valid. WO and WI
    // share a column name and differ only in their table.
    static const std::vector<NotePrefix> prefixes{
        {u"IL"_s, u"入库单主表"_s, u"入库单编号"_s},
        {u"OL"_s, u"出库单主表"_s, u"出库单编号"_s},
        {u"PT"_s, u"调拨单主表"_s, u"调拨单编号"_s},
        {u"PP"_s, u"直拨单主表"_s, u"直拨单编号"_s},
        {u"PO"_s, u"入库退出单主表"_s, u"退出单编号"_s},
        {u"PI"_s, u"出库退回单主表"_s, u"退货单编号"_s},
        {u"PD"_s, u"盘损盈单主表"_s, u"盘损盈单编号"_s},
        {u"WO"_s, u"委托加工单主表"_s, u"外委加工单编号"_s},
        {u"WI"_s, u"委托加工入库单主表"_s, u"外委加工单编号"_s},
        {u"SE"_s, u"销售单主表"_s, u"销售单编号"_s},
    };
    return prefixes;
}

const NotePrefix* FindNotePrefix(const QString& prefix)
{
    for (const NotePrefix& p : NotePrefixes())
        if (p.prefix == prefix)
            return &p;
    return nullptr;
}

namespace {

QString datePart(const QDate& today)
{
    const QString year = QString::number(today.year());
    const auto twoDigits = [](int n) {
        const QString s = QString::number(n);
        return s.size() < 2 ? u"0"_s + s : s;
    };
    // Year 2024, month 3, day 5 gives 240305. The padding keeps the part six characters wide,
    // which the fixed positions in NextNoteNumber rely on.
    return year.mid(2, 2) + twoDigits(today.month()) + twoDigits(today.day());
}

// True for empty text as well, so the caller tests for that separately. Only ASCII digits pass.
bool allDigits(const QString& text)
{
    for (QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

}  // namespace

Result<QString> NextNoteNumber(const QString& prefix, const QVariant& greatest, const QDate& today)
{
    const QString date = datePart(today);
    QString sequence = u"000"_s;
    if (!greatest.isNull()) {
        const QString last = greatest.toString();
        // Position 2 follows the two-letter prefix and position 8 the date. On 240305, IL240305007
        // yields 007 and the next number is IL240305008; a number of another date leaves 000, so
        // the day starts at 001.
        if (last.mid(2, 6) == date)
            sequence = last.mid(8, 3);
        if (sequence.isEmpty() || !allDigits(sequence))
            return Status::failure(u"单据编号%1的序号不是数字,无法生成新的单据编号."_s.arg(last));
    }
    const int next = sequence.toInt() + 1;
    if (next > kLastDailySequence)
        return Status::failure(
            u"今天的%1单据已有%2张,单据编号已经用完,无法再生成新的单据编号."_s.arg(prefix).arg(kLastDailySequence));
    const QString digits = QString::number(next);
    // For 42, left(1) supplies one zero and gives 042. The limit check above must stay ahead of
    // this, since left() with a negative count returns the whole string.
    return prefix + date + u"000"_s.left(3 - digits.size()) + digits;
}

Result<QString> MakeNoteNumber(Database& db, const QString& prefix, const QString& table, const QString& column,
                               const QDate& today)
{
    const NotePrefix* known = FindNotePrefix(prefix);
    // Table and column become part of the SQL text, so only the pair listed for the prefix is let
    // through.
    if (!known || known->table != table || known->column != column)
        return Status::failure(u"未知的单据类型:%1 %2.%3"_s.arg(prefix, table, column));
    // Only numbers made today count: one dated ahead by a workstation whose
    // clock was wrong must not restart the day's sequence at 001 again and again.
    const QString day = prefix + datePart(today);
    const QString name = QuoteName(column);
    // The numbers have a fixed width, so their text order is their numeric order and the first row
    // in descending order is the day's greatest.
    auto greatest = db.scalar(u"SELECT "_s + name + u" FROM "_s + QuoteName(table) + u" WHERE "_s + name +
                                  u" >= ? AND "_s + name + u" <= ? ORDER BY "_s + db.dialect().orderBy(name, true) +
                                  db.dialect().firstRowOnly(),
                              {day + u"000"_s, day + u"999"_s});
    if (!greatest)
        return greatest.status();
    return NextNoteNumber(prefix, *greatest, today);
}

Result<QString> MakeNoteNumber(Database& db, const QString& prefix, const QDate& today)
{
    const NotePrefix* known = FindNotePrefix(prefix);
    if (!known)
        return Status::failure(u"未知的单据类型:%1"_s.arg(prefix));
    return MakeNoteNumber(db, prefix, known->table, known->column, today);
}

Status NoteNumberMaker::MakeNoteNumber(const QString& prefix, const QString& table, const QString& column)
{
    auto made = kestrova::MakeNoteNumber(db_, prefix, table, column, clock_.today());
    // Written before the failure is looked at, so a refused call never leaves the number of an
    // earlier one behind.
    newNoteNumber_ = made ? *made : QString();
    if (made)
        return Status::success();
    if (made.status().fromDatabase()) {
        // The database's own text goes to the log; the window shows the system's words.
        qWarning().noquote() << "no note number made:" << made.status().logged();
        return Status::failure(u"读取单据编号时数据库出错,无法生成新的单据编号!"_s);
    }
    return made.status();
}

// `write` may run up to eight times, each time in a new transaction and perhaps with another
// number, so it should change nothing outside the database that a repeat would spoil.
Result<QString> SaveNumbered(Database& db, const QString& prefix, const Clock& clock, const QStringList& lockKeys,
                             const NumberedWrite& write, QString* tried)
{
    constexpr int kAttempts = 8;
    Status last;
    QString refused;  // the number a unique key refused in the attempt before
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        WriteTransaction tx(db);
        if (last = tx.begin(); !last) {
            if (last.retryable())
                continue;
            return last;
        }
        // The prefix key makes saves of the same kind of note wait for each other, so the greatest
        // number read below still holds at the commit.
        QStringList keys{u"note:"_s + prefix};
        keys << lockKeys;
        if (last = tx.lock(keys); !last) {
            if (last.retryable())
                continue;
            return last;
        }
        auto number = MakeNoteNumber(db, prefix, clock.today());
        if (!number)
            return number;
        if (tried)
            *tried = *number;
        // Running again would meet the same refusal.
        if (!refused.isEmpty() && *number == refused)
            return Status::failure(u"单据编号%1已被占用,无法生成新的单据编号,单据没有保存!"_s.arg(refused));
        if (last = write(*number); !last) {
            tx.rollback();
            // Remembered only after a duplicate. If IL240305008 was refused and the next attempt
            // makes it again, the loop stops; after a serialisation failure the same number may be
            // tried again.
            refused = last.duplicate() ? *number : QString();
            if (last.retryable())
                continue;
            return last;
        }
        // A serialisation failure may show only at commit, so this too can start the save over.
        if (last = tx.commit(); !last) {
            if (last.retryable())
                continue;
            return last;
        }
        return number;
    }
    // Reached when every attempt met a retryable failure; the caller gets the latest one.
    return last;
}

}  // namespace kestrova
