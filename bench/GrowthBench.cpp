// The cost of saving a line as the journal grows. Stock-in and stock-out
// notes, by turns, are saved one by one through the note-posting service
// (one transaction per note, as the windows save them) until 业务流水 holds
// about 1,000,000 rows. At 0, 10 %, 25 %, 50 %, 75 % and 100 % of that,
// notes of 20 lines worth 2,000 lines are timed on their own, with the
// time of a small commit measured before and after. In between the
// journal is filled with notes of 100 lines: the same service and the same
// kinds of rows, with a fifth of the commits, so that the run stays within
// minutes on a slow disk.
//
// KESTROVA_BENCH_JOURNAL_ROWS sets another final size (for a quick look);
// KESTROVA_BENCH_GROWTH_CSV names a file that gets the curve of the filling
// notes, one row per 2 % of the final size: wall and CPU time per line, and
// what the process read from and wrote to storage per line.

#include "BenchSupport.h"

#include "values/Clock.h"
#include "store/OperationLog.h"
#include "store/SchemaManager.h"
#include "store/Transaction.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <algorithm>
#include <cstdlib>
#include <sys/resource.h>

using namespace Qt::StringLiterals;

namespace kestrova::bench {

namespace {

constexpr int kLinesPerNote = 20;       // the timed notes
constexpr int kFillLinesPerNote = 100;  // the notes in between
constexpr int kBatchLines = 2000;
// A timed batch counts as undisturbed when a small commit took at most this
// long just before and just after it.
constexpr double kQuietCommitMs = 3.0;
constexpr int kTries = 4;
constexpr unsigned long kPauseSeconds = 5;
// Notes of one prefix on a day stay under the 999 the numbering allows.
constexpr int kNotesPerDay = 400;

qint64 finalRows()
{
    if (const char* text = std::getenv("KESTROVA_BENCH_JOURNAL_ROWS")) {
        const qint64 n = std::atoll(text);
        if (n > 0)
            return n;
    }
    return 1000000;
}

// CPU time of this thread in user and in system mode. User time is the
// work of the service and of SQLite itself; system time is mostly the
// kernel writing and syncing the file.
struct CpuTime {
    double user = 0;
    double system = 0;
};

CpuTime threadCpu()
{
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    const auto us = [](const timeval& t) { return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_usec); };
    return {us(usage.ru_utime), us(usage.ru_stime)};
}

// What this process has read from and written to storage (not the page cache).
struct IoCounters {
    double readBytes = 0;
    double writeBytes = 0;
    double readCalls = 0;
};

IoCounters processIo()
{
    IoCounters io;
    QFile file(QStringLiteral("/proc/self/io"));
    if (!file.open(QIODevice::ReadOnly))
        return io;
    for (const QByteArray& line : file.readAll().split('\n')) {
        const QList<QByteArray> parts = line.split(':');
        if (parts.size() != 2)
            continue;
        const double value = parts[1].trimmed().toDouble();
        if (parts[0] == "read_bytes")
            io.readBytes = value;
        else if (parts[0] == "write_bytes")
            io.writeBytes = value;
        else if (parts[0] == "syscr")
            io.readCalls = value;
    }
    return io;
}

// Time, CPU time, storage traffic and lines over a stretch of saves.
struct Stretch {
    double wall = 0;
    double user = 0;
    double system = 0;
    double lines = 0;
    IoCounters io;

    void add(double wallUs, const CpuTime& cpu, const IoCounters& traffic, int n)
    {
        wall += wallUs;
        user += cpu.user;
        system += cpu.system;
        io.readBytes += traffic.readBytes;
        io.writeBytes += traffic.writeBytes;
        io.readCalls += traffic.readCalls;
        lines += n;
    }
};

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

// Saves notes until the journal has grown; the journal starts empty.
class Filler {
public:
    explicit Filler(Database& db) : maker_(BenchMasterData(), 77), clock_(QDateTime()), poster_(db, clock_)
    {
        maker_.setNotesPerDay(kNotesPerDay);
    }

    // Saves the next note of `lineCount` lines; gives its wall and CPU time and its lines.
    Status saveOne(int lineCount, double* microseconds, CpuTime* cpu, int* lines)
    {
        if (notesToday_ == kNotesPerDay) {
            do
                day_ = day_.addDays(1);
            while (!IsWorkingDay(day_));
            notesToday_ = 0;
        }
        const PlannedNote note = (notesToday_ % 2 == 0) ? maker_.stockIn(day_, lineCount)
                                                        : maker_.stockOut(day_, lineCount);
        ++notesToday_;
        clock_.set(note.savedAt);
        const CpuTime cpuBefore = threadCpu();
        QElapsedTimer timer;
        timer.start();
        auto number = poster_.post(note.kind, note.header, note.lines, maker_.operatorName());
        *microseconds = static_cast<double>(timer.nsecsElapsed()) / 1e3;
        const CpuTime cpuAfter = threadCpu();
        *cpu = {cpuAfter.user - cpuBefore.user, cpuAfter.system - cpuBefore.system};
        if (!number)
            return number.status();
        maker_.posted(note, *number);
        *lines = static_cast<int>(note.lines.size());
        rows_ += note.journalRows();
        lines_ += *lines;
        notes_ += 1;
        return Status::success();
    }

    qint64 rows() const { return rows_; }
    qint64 lines() const { return lines_; }
    qint64 notes() const { return notes_; }

private:
    NoteMaker maker_;
    FixedClock clock_;
    NotePoster poster_;
    QDate day_{2015, 1, 5};
    int notesToday_ = 0;
    qint64 rows_ = 0;
    qint64 lines_ = 0;
    qint64 notes_ = 0;
};

// Median wall time of a few commits that write one log row each: how slow
// the disk is at this moment.
double commitMilliseconds(Database& db, const QDateTime& at)
{
    std::vector<double> times;
    for (int i = 0; i < 15; ++i) {
        QElapsedTimer timer;
        timer.start();
        WriteTransaction tx(db);
        if (!tx.begin() || !AppendOperationLog(db, QStringLiteral("磁盘提交测试"), kAdministratorName, at) ||
            !tx.commit())
            return -1;
        times.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    }
    return median(times);
}

}  // namespace

void BM_JournalGrowth(benchmark::State& state)
{
    const qint64 target = finalRows();
    const std::vector<qint64> checkpoints{0, target / 10, target / 4, target / 2, target * 3 / 4, target};
    const qint64 curveStep = std::max<qint64>(1000, target / 50);

    for (auto _ : state) {
        state.PauseTiming();
        const QString path = FreshCopy();
        QString error;
        auto db = OpenFile(path, &error);
        if (!db) {
            state.SkipWithError(qPrintable(error));
            break;
        }
        QString curveText = u"journal_rows,wall_us_per_line,user_us_per_line,system_us_per_line,read_kb_per_line,"
                            u"write_kb_per_line,read_calls_per_line\n"_s;
        state.ResumeTiming();

        Filler filler(*db);
        QElapsedTimer total;
        total.start();
        double postMicroseconds = 0;
        Stretch curve;
        qint64 curveStart = 0;
        Status status;
        const auto saveOne = [&](Stretch* batch) {
            double us = 0;
            CpuTime cpu;
            int lines = 0;
            const IoCounters ioBefore = processIo();
            status = filler.saveOne(batch ? kLinesPerNote : kFillLinesPerNote, &us, &cpu, &lines);
            const IoCounters ioAfter = processIo();
            const IoCounters traffic{ioAfter.readBytes - ioBefore.readBytes, ioAfter.writeBytes - ioBefore.writeBytes,
                                     ioAfter.readCalls - ioBefore.readCalls};
            postMicroseconds += us;
            if (batch)
                batch->add(us, cpu, traffic, lines);
            else
                curve.add(us, cpu, traffic, lines);
            if (filler.rows() - curveStart >= curveStep && curve.lines > 0) {
                const IoCounters& io = curve.io;
                curveText += u"%1,%2,%3,%4,%5,%6,%7\n"_s.arg(filler.rows())
                                 .arg(curve.wall / curve.lines, 0, 'f', 1)
                                 .arg(curve.user / curve.lines, 0, 'f', 1)
                                 .arg(curve.system / curve.lines, 0, 'f', 1)
                                 .arg(io.readBytes / 1024 / curve.lines, 0, 'f', 2)
                                 .arg(io.writeBytes / 1024 / curve.lines, 0, 'f', 2)
                                 .arg(io.readCalls / curve.lines, 0, 'f', 2);
                curve = Stretch();
                curveStart = filler.rows();
            }
            return lines > 0 ? us / lines : 0.0;
        };

        for (const qint64 checkpoint : checkpoints) {
            // Grow to the checkpoint.
            while (status && filler.rows() < checkpoint)
                saveOne(nullptr);
            if (!status)
                break;
            // Time the next 2,000 lines on their own. A disk shared with other
            // work has spells in which every commit takes tens of milliseconds
            // instead of about one; a batch with such a spell around it is
            // timed again after a pause, up to kTries times, and the tries
            // are reported with the figures.
            const QDateTime probeTime(QDate(2015, 1, 5), QTime(18, 0));
            int tries = 0;
            double commitMs = 0;
            Stretch batch;
            std::vector<double> perLine;
            while (status && tries < kTries) {
                if (tries > 0)
                    QThread::sleep(kPauseSeconds);
                ++tries;
                const double before = commitMilliseconds(*db, probeTime);
                batch = Stretch();
                perLine.clear();
                while (status && batch.lines < kBatchLines)
                    perLine.push_back(saveOne(&batch));
                commitMs = std::max(before, commitMilliseconds(*db, probeTime));
                if (commitMs <= kQuietCommitMs)
                    break;
            }
            if (!status)
                break;
            const IoCounters& io = batch.io;
            const std::string at = std::to_string(checkpoint);
            state.counters["mean@" + at] = batch.wall / batch.lines;
            state.counters["median@" + at] = median(perLine);
            state.counters["user@" + at] = batch.user / batch.lines;
            state.counters["system@" + at] = batch.system / batch.lines;
            state.counters["readKB@" + at] = io.readBytes / 1024 / batch.lines;
            state.counters["commit_ms@" + at] = commitMs;
            state.counters["tries@" + at] = tries;
        }
        if (!status) {
            state.SkipWithError(qPrintable(status.message));
            break;
        }
        const double seconds = static_cast<double>(total.nsecsElapsed()) / 1e9;

        state.PauseTiming();
        auto counted = db->scalar(u"SELECT count(*) FROM 业务流水"_s);
        db.reset();
        state.counters["journal_rows"] = counted ? counted->toDouble() : -1.0;
        state.counters["notes"] = static_cast<double>(filler.notes());
        state.counters["lines"] = static_cast<double>(filler.lines());
        state.counters["lines_per_s"] = static_cast<double>(filler.lines()) / seconds;
        state.counters["post_share"] = postMicroseconds / 1e6 / seconds;
        state.counters["file_MB"] = static_cast<double>(QFileInfo(path).size()) / (1024.0 * 1024.0);
        RemoveDatabaseFile(path);
        if (const char* csv = std::getenv("KESTROVA_BENCH_GROWTH_CSV")) {
            QFile out(QString::fromLocal8Bit(csv));
            if (out.open(QIODevice::WriteOnly | QIODevice::Truncate))
                out.write(curveText.toUtf8());
        }
        state.ResumeTiming();
    }
}

BENCHMARK(BM_JournalGrowth)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1)->Repetitions(1);

}  // namespace kestrova::bench
