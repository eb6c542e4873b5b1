// The plans of the report statements: each reads the journal, the note
// lines and the note headers through an index that serves its most
// selective term, never by walking the whole table, whatever the engine's
// statistics. SQLite's EXPLAIN QUERY PLAN is read as it is; PostgreSQL's
// EXPLAIN with sequential scans priced out, so that a plan still holding
// one has no index to use.

#include "lists/ListQuery.h"
#include "period_reports/Analyses.h"
#include "period_reports/FlowLedger.h"
#include "period_reports/MonthlyClosing.h"
#include "period_reports/NoteStatistics.h"
#include "stock/NoteTypes.h"
#include "stock/StockLists.h"
#include "store/Database.h"
#include "support/EngineTest.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kestrova {
namespace {

// Asks the database how it would run each report statement and checks the answer, without looking
// at any result rows. Each test builds statements with the same functions the reports use, adds
// the order and a limit, and passes them to check() as a Case. check() gets the steps from plan()
// and rejects any that walksWhole() recognises; on SQLite it also looks for the expected index.
// PostgreSQL words its plans differently, so there only the search for whole walks applies.
class ReportPlans : public test::EngineTest {
protected:
    // The plan of a statement, one line per step.
    QStringList plan(const ListQuery& query)
    {
        // Column 3 of SQLite's answer holds the wording of the step. A failure comes back as a
        // single line starting with "failed: ", which check() looks for before it reads any step.
        QStringList steps;
        if (GetParam() == test::Engine::Sqlite) {
            Query q(db(), u"EXPLAIN QUERY PLAN "_s + query.sql);
            if (Status s = q.exec(query.values); !s)
                return {u"failed: "_s + s.message};
            while (q.next())
                steps << q.value(3).toString();
            return steps;
        }
        // EXPLAIN cannot be prepared: the test's own values are written in.
        QString sql = query.sql;
        // Fills the question marks from left to right, so the values must be in the order of the
        // marks and contain no question mark themselves. Quotes are doubled: a'b becomes 'a''b'.
        // Numbers are quoted as well; PostgreSQL gives such a literal the type its place calls
        // for.
        for (const QVariant& v : query.values) {
            const qsizetype at = sql.indexOf(u'?');
            if (at < 0)
                break;
            sql.replace(at, 1, u"'"_s + v.toString().replace(u"'"_s, u"''"_s) + u"'"_s);
        }
        // The setting lasts for the session, so it is reset below once the plan has been read.
        if (Status s = db().execDirect(u"SET enable_seqscan = off"_s); !s)
            return {u"failed: "_s + s.message};
        // Run as it is, not prepared (PREPARE takes no EXPLAIN).
        QSqlQuery q(db().handle());
        if (!q.exec(u"EXPLAIN "_s + sql))
            return {u"failed: EXPLAIN "_s + sql};
        while (q.next())
            steps << q.value(0).toString();
        if (Status s = db().execDirect(u"RESET enable_seqscan"_s); !s)
            return {u"failed: "_s + s.message};
        return steps;
    }

    // The tables a report must never walk whole, and the names they go by in the statements.
    static QStringList tables()
    {
        // A plan may name a table by its alias in the statement, so j, l and h are listed beside
        // the real names.
        QStringList names{u"业务流水"_s, u"j"_s, u"l"_s, u"h"_s};
        for (NoteKind kind : {NoteKind::StockIn, NoteKind::StockOut, NoteKind::Transfer, NoteKind::DirectIssue,
                              NoteKind::ReturnToSupplier, NoteKind::ReturnToStock})
            names << NoteTypeOf(kind).lineTable << NoteTypeOf(kind).headerTable;
        return names;
    }

    // Whether a step walks one of those tables whole.
    bool walksWhole(const QString& step) const
    {
        // Walking an index from end to end counts as walking the table: "SCAN j USING INDEX x"
        // matches, while "SEARCH j USING INDEX x" does not. Scans of anything outside tables(),
        // such as a subquery, are let through.
        if (GetParam() == test::Engine::Sqlite) {
            static const QRegularExpression scan(u"^SCAN (\\S+)( USING (COVERING )?INDEX \\S+)?$"_s);
            const auto m = scan.match(step.trimmed());
            return m.hasMatch() && tables().contains(m.captured(1));
        }
        // Not tied to the start of the line, because PostgreSQL indents its steps and may put an
        // arrow or "Parallel" before them.
        static const QRegularExpression seq(u"Seq Scan on \"?([^\" ]+)\"?"_s);
        const auto m = seq.match(step);
        return m.hasMatch() && tables().contains(m.captured(1));
    }

    struct Case {
        QString what;
        ListQuery query;
        QString sqliteUses;  // a step of SQLite's plan matches this
        // Plain text, unlike sqliteUses, which is a regular expression; empty means there is
        // nothing to rule out.
        QString sqliteNever;  // and none this
    };

    // A failed assertion ends only this call, so the caller's loop still goes on to its next case,
    // and the trace tells which one failed.
    void check(const Case& c)
    {
        SCOPED_TRACE(c.what.toStdString());
        const QStringList steps = plan(c.query);
        ASSERT_FALSE(steps.isEmpty());
        ASSERT_FALSE(steps.first().startsWith(u"failed: "_s)) << steps.first().toStdString();
        const std::string shown = steps.join(u"\n"_s).toStdString();
        for (const QString& step : steps) {
            EXPECT_FALSE(walksWhole(step)) << "walks a table whole:\n" << shown;
        }
        if (GetParam() == test::Engine::Sqlite) {
            const QRegularExpression uses(c.sqliteUses);
            EXPECT_TRUE(std::any_of(steps.begin(), steps.end(), [&](const QString& s) { return s.contains(uses); }))
                << c.sqliteUses.toStdString() << " not in:\n" << shown;
            if (!c.sqliteNever.isEmpty()) {
                EXPECT_FALSE(steps.join(u"\n"_s).contains(c.sqliteNever)) << shown;
            }
        }
    }

    // The order and limit belong in the plan: to save a sort, an engine may prefer an index that
    // already has the wanted order over one that narrows the rows.
    static ListQuery firstScreen(const ListQuery& rows, const QString& order)
    {
        return {rows.sql + u" ORDER BY "_s + order + u" LIMIT 256"_s, rows.values};
    }
};

// kFirst to kLast is wide enough that the days narrow nothing, which leaves the item as the
// selective term; May alone makes the days selective.
const QDate kMay1(2011, 5, 1), kMay31(2011, 5, 31), kFirst(2001, 1, 1), kLast(2030, 12, 31);

TEST_P(ReportPlans, TheMonthlyClosingReadsTheDaysOfItsPeriod)
{
    const Dialect& d = db().dialect();
    // With one warehouse the days must still lead, since the warehouse index would bring in rows
    // of every period. Being plain text, the forbidden name also rules out longer names that begin
    // with it.
    const Case cases[] = {
        {u"every warehouse"_s, firstScreen(MonthlyClosingQuery(d, {kMay1, kMay31, {}, false}), kClosingOrder),
         uR"(ix_业务流水_日期 \(日期>\? AND 日期<\?\))"_s, {}},
        {u"one warehouse"_s, firstScreen(MonthlyClosingQuery(d, {kMay1, kMay31, u"原料库"_s, false}), kClosingOrder),
         uR"(ix_业务流水_日期 \(日期>\? AND 日期<\?\))"_s, u"ix_业务流水_仓库"_s},
    };
    for (const Case& c : cases)
        check(c);
}

TEST_P(ReportPlans, TheFlowLedgerReadsItsItemItsWarehouseOrItsDays)
{
    // For an item in a warehouse both columns are compared for equality, so an index starting with
    // either one serves equally well.
    const struct {
        const char* what;
        FlowCriteria criteria;
        const char* uses;
    } shapes[] = {
        {"one item, all years", {kFirst, kLast, u"0010001"_s, {}}, R"(ix_业务流水_物品编号_仓库_自动编号 \(物品编号=\?)"},
        {"one item in one warehouse", {kFirst, kLast, u"0010001"_s, u"原料库"_s},
         R"(ix_业务流水_(物品编号_仓库|仓库_物品编号)_自动编号 \((物品编号=\? AND 仓库=\?|仓库=\? AND 物品编号=\?))"},
        {"all items, one month", {kMay1, kMay31, {}, {}}, R"(ix_业务流水_日期 \(日期>\? AND 日期<\?\))"},
        {"one warehouse, one month", {kMay1, kMay31, {}, u"原料库"_s}, R"(ix_业务流水_日期 \(日期>\? AND 日期<\?\))"},
    };
    for (const auto& shape : shapes) {
        auto search = SearchFlowLedger(db(), shape.criteria);
        ASSERT_TRUE(search);
        const QString order = FlowOrder(db(), *search);
        check({QString::fromUtf8(shape.what), firstScreen(search->rows, order), QString::fromUtf8(shape.uses), {}});
        // The batch after a key.
        QStringList names, marks;
        // The key's values go after those of the search because their marks come later in the
        // statement. 自动编号 gets a number and the other key columns a text.
        Values values = search->rows.values;
        for (const QString& k : search->key) {
            names << QuoteName(k);
            marks << u"?"_s;
            values << (k == u"自动编号"_s ? QVariant(1) : QVariant(u"0010001"_s));
        }
        const ListQuery after{u"SELECT * FROM ("_s + search->rows.sql + u") q WHERE ("_s + names.join(u", "_s) +
                                  u") > ("_s + marks.join(u", "_s) + u") ORDER BY "_s + order + u" LIMIT 256"_s,
                              values};
        // Any index will do for this batch, as the key may favour a different one; whole walks are
        // still refused.
        check({QString::fromUtf8(shape.what) + u", after a key"_s, after, u"USING (COVERING )?INDEX"_s, {}});
    }
}

TEST_P(ReportPlans, TheNotesOfAnItemReadTheLinesOfTheItemsOfThatName)
{
    for (NoteKind kind : {NoteKind::StockIn, NoteKind::StockOut, NoteKind::Transfer, NoteKind::DirectIssue,
                          NoteKind::ReturnToSupplier, NoteKind::ReturnToStock}) {
        const NoteType& t = NoteTypeOf(kind);
        // The item is given by name, yet the lines must be found through the index on 物品编号. Its
        // name is built from each kind's own line table.
        check({t.headerTable, firstScreen(NotesByItemQuery(db().dialect(), kind, {}, u"扳手"_s, kFirst, kLast),
                                          NotesByItemOrder(kind)),
               u"ix_"_s + t.lineTable + uR"(_物品编号 \(物品编号=\?\))"_s, {}});
    }
}

TEST_P(ReportPlans, TheAnalysesReadTheDaysOfTheirRange)
{
    for (JournalAnalysis a : {JournalAnalysis::ByUnit, JournalAnalysis::ByHandler, JournalAnalysis::ByItem,
                              JournalAnalysis::BySupplier}) {
        // Without and with a criterion, the plan must start from the days. COVERING means that the
        // index alone supplies the columns, with no visit to the table's rows.
        for (const QString& criterion : {QString(), u"张三"_s}) {
            const AnalysisQuery q = JournalAnalysisQuery(db().dialect(), a, kMay1, kMay31, criterion);
            check({u"analysis %1 %2"_s.arg(int(a)).arg(criterion), firstScreen(q.rows, q.order),
                   uR"(COVERING INDEX ix_业务流水_日期合计 \(日期>\? AND 日期<\?)"_s, {}});
        }
    }
}

TEST_P(ReportPlans, TheNoteStatisticsReadTheHeadersOfTheirDays)
{
    const auto& types = StatisticsTypes();
    // Runs over the whole list of types, so one added to it is checked too.
    for (int type = 0; type < static_cast<int>(types.size()); ++type) {
        for (const QString& warehouse : {QString(), u"原料库"_s}) {
            StatisticsCriteria criteria;
            criteria.type = type;
            criteria.from = kMay1;
            criteria.to = kMay31;
            criteria.warehouse = warehouse;
            const auto q = NoteStatisticsQuery(db().dialect(), criteria);
            ASSERT_TRUE(q);
            // No index is named here, only that a range of 日期 is searched.
            check({types.at(static_cast<size_t>(type)).caption + warehouse, firstScreen(q->rows, q->order),
                   uR"(日期>\? AND )"_s, {}});
        }
    }
}

KESTROVA_ON_EVERY_ENGINE(ReportPlans);

}  // namespace
}  // namespace kestrova
