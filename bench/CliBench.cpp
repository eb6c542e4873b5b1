// kestrova-cli post of a file of 10,000 mixed notes, against the same
// notes posted through the note-posting service, one note per transaction
// every way, each on a fresh copy of the master-data database. Prints
// lines per second of each.
//
// A note is numbered by the day it is saved, at most 999 of a type a day,
// so 10,000 notes cannot all be saved in one day: the service and the
// command's own code (`RunPost`, what the executable runs) are given a
// clock that moves a minute each time it is read. The executable itself,
// on the real clock, posts the first 2,000 notes (within one day's numbers).

#include "BenchSupport.h"

#include "cli/Cli.h"

#include "stock/NoteTypes.h"
#include "values/Clock.h"
#include "store/SchemaManager.h"
#include "values/StoredDate.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTextStream>
#include <cstdio>

using namespace Qt::StringLiterals;
using namespace kestrova;
using namespace kestrova::bench;

namespace {

constexpr int kNotes = 10000;

// The mix of a working day: receipts, issues, transfers and returns from departments.
std::vector<PlannedNote> makeNotes()
{
    NoteMaker maker(BenchMasterData(), 42);
    maker.setNotesPerDay(40);
    std::vector<PlannedNote> notes;
    QDate day(2026, 1, 5);
    int onDay = 0;
    while (static_cast<int>(notes.size()) < kNotes) {
        const int pick = maker.random().below(100);
        PlannedNote note = pick < 45   ? maker.stockIn(day, maker.usualLineCount())
                           : pick < 85 ? maker.stockOut(day, maker.usualLineCount())
                           : pick < 93 ? maker.transfer(day, maker.usualLineCount())
                                       : maker.returnToStock(day);
        maker.posted(note, u"N%1"_s.arg(notes.size()));
        notes.push_back(std::move(note));
        if (++onDay == 40) {
            onDay = 0;
            day = day.addDays(1);
        }
    }
    return notes;
}

QJsonValue json(const QVariant& v)
{
    return v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Int ? QJsonValue(v.toDouble())
                                                                          : QJsonValue(v.toString());
}

// A note as the file gives it: header columns by name, lines with item, quantity and price.
QJsonObject fileNote(const PlannedNote& note)
{
    const NoteType& t = NoteTypeOf(note.kind);
    QJsonObject o;
    o[u"type"_s] = t.name;
    o[u"date"_s] = ShortDate(note.header.date);
    const auto put = [&](const QString& column, const QString& value) {
        if (!column.isEmpty() && !value.isEmpty())
            o[column] = value;
    };
    put(t.warehouseColumn, note.header.warehouse);
    put(t.destinationColumn, note.header.destination);
    put(t.partnerColumn, note.header.partner);
    put(u"摘要"_s, note.header.summary);
    put(u"经办人"_s, note.header.handler);
    for (const auto& [column, value] : note.header.others)
        if (column != t.quantityTotalColumn && column != t.totalColumn && column != t.summaryCopyColumn &&
            column != u"制单人"_s && !value.isNull())
            o[column] = json(value);
    QJsonArray lines;
    for (const NoteLine& l : note.lines) {
        QJsonObject line;
        line[t.lineColumns.item] = l.item;
        line[t.lineColumns.quantity] = l.quantity;
        // Issues and transfers go at the stock's average cost: their windows take no price.
        if (note.kind == NoteKind::StockIn || note.kind == NoteKind::ReturnToStock)
            line[t.lineColumns.unitPrice] = l.unitPrice;
        lines.append(line);
    }
    o[u"lines"_s] = lines;
    return o;
}

// A day passes every 1,440 readings.
class SteppingClock : public Clock {
public:
    QDateTime now() const override
    {
        at_ = at_.addSecs(60);
        return at_;
    }

private:
    mutable QDateTime at_{QDate(2026, 1, 5), QTime(0, 0)};
};

bool writeFile(const QString& path, const QJsonArray& notes)
{
    QFile out(path);
    return out.open(QIODevice::WriteOnly) && out.write(QJsonDocument(notes).toJson(QJsonDocument::Compact)) >= 0;
}

// A start directory holding a copy of the master-data file, or of the
// database KESTROVA_BENCH_CLI_DB names (made by kestrova_generate with the
// same seed, 1, so that its items are the notes' items).
QString startDirectory(const QString& name)
{
    const QString home = ScratchDirectory() + u"/"_s + name;
    QDir().mkpath(home + u"/Data"_s);
    const QString given = qEnvironmentVariable("KESTROVA_BENCH_CLI_DB");
    if (!QFile::copy(given.isEmpty() ? MasterDataFile() : given, home + u"/Data/LibDB.mdb"_s)) {
        std::fprintf(stderr, "cannot copy the database into %s\n", qPrintable(home));
        std::exit(1);
    }
    return home;
}

qlonglong journalRows(const QString& home)
{
    QString error;
    auto db = OpenFile(home + u"/Data/LibDB.mdb"_s, &error);
    auto rows = db ? db->scalar(u"SELECT COUNT(*) FROM 业务流水"_s) : Result<QVariant>(Status::failure(error));
    return rows ? rows->toLongLong() : -1;
}

}  // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const std::vector<PlannedNote> notes = makeNotes();
    constexpr int kProcessNotes = 2000;
    qint64 lines = 0;
    qint64 processLines = 0;
    QJsonArray file;
    QJsonArray processFile;
    for (const PlannedNote& n : notes) {
        lines += static_cast<qint64>(n.lines.size());
        file.append(fileNote(n));
        if (processFile.size() < kProcessNotes) {
            processLines += static_cast<qint64>(n.lines.size());
            processFile.append(file.last());
        }
    }
    const QString path = ScratchDirectory() + u"/notes.json"_s;
    const QString processPath = ScratchDirectory() + u"/notes-2000.json"_s;
    if (!writeFile(path, file) || !writeFile(processPath, processFile)) {
        std::fprintf(stderr, "cannot write the note files\n");
        return 1;
    }
    QElapsedTimer timer;

    // The service.
    const QString serviceHome = startDirectory(u"service"_s);
    std::printf("journal rows before: %lld\n", journalRows(serviceHome));
    {
        QString error;
        auto db = OpenFile(serviceHome + u"/Data/LibDB.mdb"_s, &error);
        if (!db) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 1;
        }
        SteppingClock clock;
        NotePoster poster(*db, clock);
        timer.start();
        for (const PlannedNote& n : notes)
            if (auto number = poster.post(n.kind, n.header, n.lines, kAdministratorName); !number) {
                std::fprintf(stderr, "the service refused a note: %s\n", qPrintable(number.message()));
                return 1;
            }
    }
    const double serviceSeconds = double(timer.nsecsElapsed()) / 1e9;

    // The command's code on the file of 10,000 notes: JSON read, checks, posting.
    double commandSeconds = 0;
    {
        QString error;
        const QString home = startDirectory(u"command"_s);
        auto db = OpenFile(home + u"/Data/LibDB.mdb"_s, &error);
        if (!db) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 1;
        }
        SteppingClock clock;
        QString printed;
        QString messages;
        QTextStream out(&printed);
        QTextStream err(&messages);
        cli::CliContext context{home, *db, clock, out, err};
        timer.restart();
        const int code = cli::RunPost(context, {path});
        commandSeconds = double(timer.nsecsElapsed()) / 1e9;
        if (code != cli::kDone) {
            out.flush();
            err.flush();
            std::fprintf(stderr, "RunPost refused the file (%d):\n%s\n%s\n", code, qPrintable(printed.right(2000)),
                         qPrintable(messages.right(2000)));
            return 1;
        }
    }

    // The executable, as a separate process, on the first 2,000 notes.
    QProcess cli;
    cli.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    timer.restart();
    cli.start(QStringLiteral(KESTROVA_CLI), {u"--home"_s, startDirectory(u"process"_s), u"post"_s, processPath});
    cli.waitForFinished(-1);
    const double processSeconds = double(timer.nsecsElapsed()) / 1e9;
    if (cli.exitStatus() != QProcess::NormalExit || cli.exitCode() != 0) {
        std::fprintf(stderr, "kestrova-cli post failed (exit %d):\n%s\n", cli.exitCode(),
                     cli.readAllStandardOutput().right(2000).constData());
        return 1;
    }

    std::printf("%d notes, %lld lines, file %lld bytes\n", kNotes, static_cast<long long>(lines),
                static_cast<long long>(QFile(path).size()));
    std::printf("  NotePoster::post, one note per transaction:   %8.2f s  %8.0f lines/s\n", serviceSeconds,
                double(lines) / serviceSeconds);
    std::printf("  post command (RunPost) on the file:           %8.2f s  %8.0f lines/s\n", commandSeconds,
                double(lines) / commandSeconds);
    std::printf("%d notes, %lld lines:\n", kProcessNotes, static_cast<long long>(processLines));
    std::printf("  kestrova-cli post FILE, the whole process:    %8.2f s  %8.0f lines/s\n", processSeconds,
                double(processLines) / processSeconds);
    return 0;
}
