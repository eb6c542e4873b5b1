// Eight workstations saving at once: separate processes of this program,
// each posting 20-line stock-in and stock-out notes through the posting
// service for two minutes, on one SQLite file and then on the server
// KESTROVA_BENCH_PG names. Prints the notes and lines saved per second,
// the saves refused, and what the books say after: note numbers stored
// twice (none may be), stock rows whose quantity or cost differs from the
// sum of their journal rows (none may).
//
//   kestrova_bench_workstations [--workers N] [--seconds S]
//
// A note is numbered by the day it is saved, at most 999 of a type a day,
// so the workstations share a clock on which a day lasts two seconds:
// they contend for the numbers of the same day, as workstations do.

#include "BenchSupport.h"

#include "stock/NoteTypes.h"
#include "store/SchemaManager.h"
#include "values/Clock.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QProcess>
#include <QStringList>
#include <cstdio>

using namespace Qt::StringLiterals;
using namespace kestrova;
using namespace kestrova::bench;

namespace {

constexpr int kLines = 20;
const QDate kFirstDay(2026, 1, 5);

// The shared clock: a day every two seconds from a start all workstations know.
class SharedDays : public Clock {
public:
    explicit SharedDays(qint64 startMs) : startMs_(startMs) {}
    QDateTime now() const override
    {
        const qint64 ms = QDateTime::currentMSecsSinceEpoch() - startMs_;
        return QDateTime(kFirstDay.addDays(ms / 2000), QTime(8, 0)).addMSecs(ms % 2000);
    }

private:
    qint64 startMs_;
};

std::unique_ptr<Database> Connect(const QString& engine, const QString& target)
{
    if (engine == u"sqlite"_s) {
        QString error;
        auto db = OpenFile(target, &error);
        if (!db)
            qFatal("cannot open %s: %s", qPrintable(target), qPrintable(error));
        return db;
    }
    // The server KESTROVA_BENCH_PG names (inherited: no password on a command line), database `target`.
    PgSettings settings = ReadPgSettings(qEnvironmentVariable("KESTROVA_BENCH_PG"));
    settings.database = target;
    auto db = Database::openPostgres(settings);
    if (!db)
        qFatal("cannot reach the server: %s", qPrintable(db.message()));
    return std::move(*db);
}

// One workstation: stock-in and stock-out notes by turns until the time is up.
int Work(const QString& engine, const QString& target, int index, qint64 startMs, int seconds)
{
    auto db = Connect(engine, target);
    SharedDays clock(startMs);
    NotePoster poster(*db, clock);
    NoteMaker maker(BenchMasterData(), 1000 + static_cast<std::uint64_t>(index));
    int saved = 0, refused = 0;
    qint64 lines = 0;
    QString firstRefusal;
    const qint64 until = startMs + qint64(seconds) * 1000;
    for (int n = 0; QDateTime::currentMSecsSinceEpoch() < until; ++n) {
        const QDate day = clock.today();
        PlannedNote note = n % 2 == 0 ? maker.stockIn(day, kLines) : maker.stockOut(day, kLines);
        auto number = poster.post(note.kind, note.header, note.lines, maker.operatorName());
        if (number) {
            maker.posted(note, *number);
            ++saved;
            lines += static_cast<qint64>(note.lines.size());
        } else {
            if (firstRefusal.isEmpty())
                firstRefusal = number.message();
            ++refused;
        }
    }
    std::printf("%d %d %lld %s\n", saved, refused, static_cast<long long>(lines), qPrintable(firstRefusal));
    return 0;
}

struct Books {
    qint64 twice = 0;     // note numbers stored more than once
    qint64 differing = 0;  // stock rows unlike their journal
    qint64 journal = 0;
};

Books Check(Database& db)
{
    Books books;
    for (NoteKind kind : {NoteKind::StockIn, NoteKind::StockOut}) {
        const NoteType& t = NoteTypeOf(kind);
        const QString number = QuoteName(t.numberColumn);
        auto twice = db.scalar(u"SELECT COUNT(*) FROM (SELECT "_s + number + u" FROM "_s + QuoteName(t.headerTable) +
                               u" GROUP BY "_s + number + u" HAVING COUNT(*) > 1) d"_s);
        if (!twice)
            qFatal("cannot read the notes");
        books.twice += twice->toLongLong();
    }
    auto differing = db.scalar(
        u"SELECT COUNT(*) FROM 物品库存表 s LEFT JOIN (SELECT 仓库, 物品编号, SUM(入库数量) - SUM(出库数量) AS q, "
        u"SUM(入库金额) - SUM(出库金额) AS c FROM 业务流水 GROUP BY 仓库, 物品编号) j ON j.仓库 = s.仓库 AND "
        u"j.物品编号 = s.物品编号 WHERE ABS(s.物品数量 - COALESCE(j.q, 0)) > 0.0005 OR ABS(s.总成本 - COALESCE(j.c, 0)) > 0.005"_s);
    auto journal = db.scalar(u"SELECT COUNT(*) FROM 业务流水"_s);
    if (!differing || !journal)
        qFatal("cannot read the stock");
    books.differing = differing->toLongLong();
    books.journal = journal->toLongLong();
    return books;
}

void Run(const QString& engine, const QString& target, int workers, int seconds)
{
    const qint64 startMs = QDateTime::currentMSecsSinceEpoch() + 2000;  // every worker started by then
    std::vector<std::unique_ptr<QProcess>> processes;
    for (int i = 0; i < workers; ++i) {
        auto p = std::make_unique<QProcess>();
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->start(QCoreApplication::applicationFilePath(),
                 {u"worker"_s, engine, target, QString::number(i), QString::number(startMs), QString::number(seconds)});
        processes.push_back(std::move(p));
    }
    int saved = 0, refused = 0;
    qint64 lines = 0;
    QStringList refusals;
    for (auto& p : processes) {
        if (!p->waitForFinished(-1) || p->exitCode() != 0)
            qFatal("a workstation failed");
        const QStringList out = QString::fromUtf8(p->readAllStandardOutput()).trimmed().split(u' ');
        saved += out.value(0).toInt();
        refused += out.value(1).toInt();
        lines += out.value(2).toLongLong();
        if (out.size() > 3)
            refusals << out.mid(3).join(u' ');
    }
    auto db = Connect(engine, target);
    const Books books = Check(*db);
    std::printf("%-10s %d workstations, %d s: %d notes saved (%.1f notes/s, %.0f lines/s), %d refused%s; "
                "numbers stored twice: %lld; stock rows unlike their journal: %lld (journal %lld rows)\n",
                qPrintable(engine), workers, seconds, saved, saved / double(seconds), lines / double(seconds), refused,
                refusals.isEmpty() ? "" : qPrintable(u" (first: "_s + refusals.first() + u")"_s),
                static_cast<long long>(books.twice), static_cast<long long>(books.differing),
                static_cast<long long>(books.journal));
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.value(1) == u"worker"_s)
        return Work(args.value(2), args.value(3), args.value(4).toInt(), args.value(5).toLongLong(),
                    args.value(6).toInt());
    int workers = 8, seconds = 120;
    for (int i = 1; i + 1 < args.size(); i += 2) {
        if (args.at(i) == u"--workers"_s)
            workers = args.at(i + 1).toInt();
        else if (args.at(i) == u"--seconds"_s)
            seconds = args.at(i + 1).toInt();
    }
    // SQLite: one file with the master data, shared by every workstation.
    Run(u"sqlite"_s, FreshCopy(), workers, seconds);
    // The server: a database made afresh with the schema and the master data.
    if (const auto settings = BenchServerDatabase(u"kestrova_bench_workstations"_s, true)) {
        auto db = Database::openPostgres(*settings);
        if (!db || !SchemaManager::prepare(**db) || !WriteMasterData(**db, BenchMasterData()))
            qFatal("cannot prepare the server database");
        db->reset();
        Run(u"postgresql"_s, settings->database, workers, seconds);
    } else {
        std::printf("postgresql skipped: KESTROVA_BENCH_PG is not set\n");
    }
    return 0;
}
