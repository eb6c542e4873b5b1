// kestrova-cli check: the books checked, nothing changed. A few grouped
// statements read inside one read-only transaction, so a journal of a
// million rows is read a handful of times, not once per row, and every
// finding is of one moment of the books.
//
// Stock against journal: opening balances and imported items have stock
// rows without journal rows, so a stock row is checked against its journal
// from the stock it held before its first journal row (that row's 当时库存
// less its own movement). Receipts add 入库数量 and issues add 出库数量,
// returns with a negative figure in the column of the movement they undo,
// so the movement of every row is 入库 − 出库. The ledger rounds a stock
// row's quantity to 3 decimals and its cost to 4 at every movement: the
// sum may drift from the row by half a unit of those per movement, and the
// row may differ from its last journal row's 当时库存 by half a unit.

#include "cli/Cli.h"

#include "stock/NoteTypes.h"
#include "values/Rounding.h"
#include "store/Schema.h"
#include "store/SchemaManager.h"

#include <QDate>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace kestrova::cli {

namespace {

constexpr double kQuantityStep = 0.0005;  // half a unit of 3 decimals
constexpr double kMoneyStep = 0.00005;    // half a unit of 4 decimals

// A difference within the rounding of `steps` movements (and a double's own error).
bool within(double a, double b, double step, double steps)
{
    return std::abs(a - b) <= step * steps + 1e-7 + 1e-12 * std::max(std::abs(a), std::abs(b));
}

QString figure(double value) { return QString::number(value, 'f', 4).remove(QRegularExpression(u"\\.?0+$"_s)); }

// One header table with its line table (the stock-take's two kinds share theirs).
struct NoteTables {
    QString name;
    QString prefix;
    QString header;
    QString lines;
    QString number;
};

std::vector<NoteTables> noteTables()
{
    std::vector<NoteTables> tables;
    QSet<QString> seen;
    for (const NoteType& t : NoteTypes())
        if (!seen.contains(t.headerTable)) {
            seen.insert(t.headerTable);
            tables.push_back({t.name, t.prefix, t.headerTable, t.lineTable, t.numberColumn});
        }
    return tables;
}

// prefix + yymmdd + a 3-digit sequence from 001.
bool wellFormed(const QString& number, const QString& prefix)
{
    if (number.size() != prefix.size() + 9 || !number.startsWith(prefix))
        return false;
    const QString rest = number.mid(prefix.size());
    for (QChar c : rest)
        if (c < u'0' || c > u'9')
            return false;
    const QDate day(2000 + rest.mid(0, 2).toInt(), rest.mid(2, 2).toInt(), rest.mid(4, 2).toInt());
    return day.isValid() && rest.mid(6, 3).toInt() >= 1;
}

class Checker {
public:
    Checker(Database& db, QTextStream& out) : db_(db), out_(out) {}

    int problems() const { return problems_; }

    Status run()
    {
        auto version = SchemaManager::storedVersion(db_);
        if (!version)
            return version.status();
        if (*version != kSchemaVersion) {
            report(*version == 0 ? u"数据库没有版本表 %1, 不是本程序的数据库"_s.arg(kVersionTable)
                                 : u"数据库版本是 %1, 本程序的版本是 %2"_s.arg(*version).arg(kSchemaVersion));
            return Status::success();  // the tables of another version are not ours to read
        }
        // A damaged file is named first; its tables are not read further.
        if (!db_.filePath().isEmpty()) {
            auto findings = db_.column(u"PRAGMA quick_check(20)"_s);
            if (!findings)
                return findings.status();
            if (*findings != QStringList{u"ok"_s}) {
                for (const QString& finding : *findings)
                    report(u"数据库文件已损坏: %1"_s.arg(finding));
                return Status::success();
            }
        }
        for (const auto& step : {&Checker::stockAgainstJournal, &Checker::journalWithoutStock,
                                 &Checker::journalNotes, &Checker::notesAndLines, &Checker::noteNumbers})
            if (Status s = (this->*step)(); !s)
                return s;
        return Status::success();
    }

private:
    void report(const QString& problem)
    {
        ++problems_;
        out_ << problem << u'\n';
    }

    Status stockAgainstJournal()
    {
        Query q(db_, u"SELECT s.仓库, s.物品编号, s.物品数量, s.总成本, k.n, j.cnt, j.q, j.a, "
                     u"f.当时库存, f.当时金额, f.入库数量, f.出库数量, f.入库金额, f.出库金额, l.当时库存, l.当时金额 "
                     u"FROM (SELECT 仓库, 物品编号, MIN(自动编号) AS first_id, COUNT(*) AS n FROM 物品库存表 "
                     u"GROUP BY 仓库, 物品编号) k "
                     u"JOIN 物品库存表 s ON s.自动编号 = k.first_id "
                     u"LEFT JOIN (SELECT 仓库, 物品编号, COUNT(*) AS cnt, MIN(自动编号) AS first_id, "
                     u"MAX(自动编号) AS last_id, SUM(COALESCE(入库数量, 0) - COALESCE(出库数量, 0)) AS q, "
                     u"SUM(COALESCE(入库金额, 0) - COALESCE(出库金额, 0)) AS a FROM 业务流水 "
                     u"GROUP BY 仓库, 物品编号) j ON j.仓库 = s.仓库 AND j.物品编号 = s.物品编号 "
                     u"LEFT JOIN 业务流水 f ON f.自动编号 = j.first_id "
                     u"LEFT JOIN 业务流水 l ON l.自动编号 = j.last_id "
                     u"ORDER BY s.仓库, s.物品编号"_s);
        if (Status s = q.exec(); !s)
            return s;
        while (q.next()) {
            const QString where = u"仓库\"%1\" 物品 %2"_s.arg(q.value(0).toString(), q.value(1).toString());
            const double quantity = q.value(2).toDouble();
            const double cost = q.value(3).toDouble();
            if (q.value(4).toLongLong() > 1)
                report(u"%1 在物品库存表中有 %2 行, 应只有一行"_s.arg(where).arg(q.value(4).toLongLong()));
            const double rows = q.value(5).toDouble();
            if (rows == 0)
                continue;  // an opening balance without movements: nothing to check it against
            const double openingQuantity = q.value(8).toDouble() - (q.value(10).toDouble() - q.value(11).toDouble());
            const double openingCost = q.value(9).toDouble() - (q.value(12).toDouble() - q.value(13).toDouble());
            const double expectedQuantity = openingQuantity + q.value(6).toDouble();
            const double expectedCost = openingCost + q.value(7).toDouble();
            const double lastQuantity = q.value(14).toDouble();
            const double lastCost = q.value(15).toDouble();
            const bool sums = within(quantity, expectedQuantity, kQuantityStep, rows) &&
                              within(cost, expectedCost, kMoneyStep, rows);
            const bool last = within(quantity, lastQuantity, kQuantityStep, 1) && within(cost, lastCost, kMoneyStep, 1);
            if (sums && last)
                continue;
            report(u"%1 的库存与业务流水不符: 库存数量 %2, 总成本 %3; 按 %4 行业务流水应为数量 %5, 金额 %6"_s
                       .arg(where, figure(quantity), figure(cost))
                       .arg(static_cast<qlonglong>(rows))
                       .arg(figure(sums ? lastQuantity : expectedQuantity), figure(sums ? lastCost : expectedCost)));
        }
        return Status::success();
    }

    Status journalWithoutStock()
    {
        Query q(db_, u"SELECT j.仓库, j.物品编号, COUNT(*) FROM 业务流水 j LEFT JOIN 物品库存表 s "
                     u"ON s.仓库 = j.仓库 AND s.物品编号 = j.物品编号 WHERE s.自动编号 IS NULL "
                     u"GROUP BY j.仓库, j.物品编号 ORDER BY j.仓库, j.物品编号"_s);
        if (Status s = q.exec(); !s)
            return s;
        while (q.next())
            report(u"仓库\"%1\" 物品 %2 有 %3 行业务流水, 但物品库存表中没有它"_s.arg(q.value(0).toString(),
                                                                                   q.value(1).toString())
                       .arg(q.value(2).toLongLong()));
        return Status::success();
    }

    // Every journal row's note is found in the header table of its 单据来源.
    Status journalNotes()
    {
        QStringList found;
        Values values;
        QSet<QString> sources;
        for (const NoteType& t : NoteTypes()) {
            if (t.source.isEmpty() || sources.contains(t.source))
                continue;
            sources.insert(t.source);
            found << u"(COALESCE(j.单据来源, '') = ? AND EXISTS (SELECT 1 FROM %1 h WHERE h.%2 = j.单据编号))"_s.arg(
                         QuoteName(t.headerTable), QuoteName(t.numberColumn));
            values << t.source;
        }
        Query q(db_, u"SELECT j.单据来源, j.单据编号, COUNT(*) FROM 业务流水 j WHERE NOT ("_s + found.join(u" OR "_s) +
                         u") GROUP BY j.单据来源, j.单据编号 ORDER BY j.单据来源, j.单据编号"_s);
        if (Status s = q.exec(values); !s)
            return s;
        while (q.next()) {
            const QString source = q.value(0).toString();
            const QString number = q.value(1).toString();
            const qlonglong rows = q.value(2).toLongLong();
            if (!NoteKindOfSource(source))
                report(u"%1 行业务流水的单据来源\"%2\"不是已知的单据类型 (单据编号 %3)"_s.arg(rows).arg(source, number));
            else
                report(u"%1 %2 不存在, 但有 %3 行业务流水"_s.arg(source, number).arg(rows));
        }
        return Status::success();
    }

    // Every header has lines, every line its header.
    Status notesAndLines()
    {
        for (const NoteTables& t : noteTables()) {
            const QString h = QuoteName(t.header);
            const QString d = QuoteName(t.lines);
            const QString n = QuoteName(t.number);
            Query empty(db_, u"SELECT h.%1 FROM %2 h WHERE NOT EXISTS (SELECT 1 FROM %3 d WHERE d.%1 = h.%1) "
                             u"ORDER BY h.%1"_s.arg(n, h, d));
            if (Status s = empty.exec(); !s)
                return s;
            while (empty.next())
                report(u"%1 %2 没有明细"_s.arg(t.name, empty.value(0).toString()));
            Query orphans(db_, u"SELECT d.%1, COUNT(*) FROM %3 d WHERE NOT EXISTS (SELECT 1 FROM %2 h "
                               u"WHERE h.%1 = d.%1) GROUP BY d.%1 ORDER BY d.%1"_s.arg(n, h, d));
            if (Status s = orphans.exec(); !s)
                return s;
            while (orphans.next())
                report(u"%1 %2 不存在, 但%3中有它的 %4 行明细"_s.arg(t.name, orphans.value(0).toString(), t.lines)
                           .arg(orphans.value(1).toLongLong()));
        }
        return Status::success();
    }

    // Numbers as the posting service makes them, each once in its table.
    Status noteNumbers()
    {
        for (const NoteTables& t : noteTables()) {
            const QString n = QuoteName(t.number);
            Query q(db_, u"SELECT %1, COUNT(*) FROM %2 GROUP BY %1 ORDER BY %1"_s.arg(n, QuoteName(t.header)));
            if (Status s = q.exec(); !s)
                return s;
            while (q.next()) {
                const QString number = q.value(0).toString();
                const qlonglong count = q.value(1).toLongLong();
                if (number.isEmpty())
                    report(u"%1主表中有 %2 张单据没有单据编号"_s.arg(t.name).arg(count));
                else if (!wellFormed(number, t.prefix))
                    report(u"%1 编号\"%2\"格式不正确 (应为 %3 + 年月日6位 + 序号3位)"_s.arg(t.name, number, t.prefix));
                if (!number.isEmpty() && count > 1)
                    report(u"%1 编号 %2 重复了 %3 次"_s.arg(t.name, number).arg(count));
            }
        }
        return Status::success();
    }

    Database& db_;
    QTextStream& out_;
    int problems_ = 0;
};

}  // namespace

int RunCheck(CliContext& context, const QStringList& args)
{
    if (!args.isEmpty()) {
        context.err << u"check: 不明白的参数 %1\n"_s.arg(args.first()) << HelpText(u"check"_s);
        return kUsage;
    }
    // One read-only snapshot of the books; no write lock is ever asked for.
    const bool server = context.db.server().has_value();
    if (Status s = context.db.execDirect(server ? u"BEGIN TRANSACTION ISOLATION LEVEL REPEATABLE READ, READ ONLY"_s
                                                : u"BEGIN DEFERRED"_s);
        !s) {
        context.err << Explained(s, u"检查时数据库出错, 没有完成检查"_s) << u"\n"_s;
        return kUsage;
    }
    Checker checker(context.db, context.out);
    const Status done = checker.run();
    if (Status s = context.db.execDirect(u"ROLLBACK"_s); !s)
        context.err << u"结束检查时数据库出错\n"_s;
    if (!done) {
        context.err << Explained(done, u"检查时数据库出错, 没有完成检查"_s) << u"\n"_s;
        return done.cause == Cause::Damaged ? kRefused : kUsage;
    }
    if (checker.problems() == 0) {
        context.out << u"帐目正常, 没有发现问题\n"_s;
        return kDone;
    }
    context.out << u"共发现 %1 个问题\n"_s.arg(checker.problems());
    return kRefused;
}

}  // namespace kestrova::cli
