// Several processes saving notes on one database, and a process killed in
// the middle of saving.

#include "support/EngineTest.h"
#include "support/Fixtures.h"

#include "store/DatabaseFiles.h"
#include "support/TempDir.h"

#include <QProcess>
#include <QThread>
#include <algorithm>
#include <csignal>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kestrova {
namespace {

class Workstations : public test::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        for (int i = 1; i <= 4; ++i)
            test::AddItem(db(), {u"001000%1"_s.arg(i), u"物品%1"_s.arg(i), u"个"_s, 2.25});
    }

    std::unique_ptr<QProcess> startWorker(int seed, int count)
    {
        auto p = std::make_unique<QProcess>();
        p->setProcessChannelMode(QProcess::SeparateChannels);
        p->start(QString::fromUtf8(POSTING_WORKER),
                 QStringList{QString::number(seed), QString::number(count)} + scratch().workerArguments());
        EXPECT_TRUE(p->waitForStarted());
        return p;
    }

    qlonglong notes() { return test::CountRows(db(), u"入库单主表"_s) + test::CountRows(db(), u"出库单主表"_s); }
};

// Four workstations save 200 notes each on the same items and warehouses:
// no save is lost, no number is stored twice, every stock row is the sum
// of its journal movements, and no stock-out took more than was on hand.
TEST_P(Workstations, ConcurrentSavesLoseNothing)
{
    constexpr int kWorkers = 4;
    constexpr int kNotes = 200;
    std::vector<std::unique_ptr<QProcess>> workers;
    for (int i = 0; i < kWorkers; ++i)
        workers.push_back(startWorker(100 + i, kNotes));
    int saved = 0;
    int refused = 0;
    for (auto& p : workers) {
        ASSERT_TRUE(p->waitForFinished(600000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
        const QByteArray out = p->readAllStandardOutput();
        saved += static_cast<int>(out.count("saved "));
        refused += static_cast<int>(out.count("refused"));
    }
    EXPECT_EQ(saved + refused, kWorkers * kNotes);
    EXPECT_GE(saved, kWorkers * kNotes / 2) << "every stock-in is saved";
    EXPECT_EQ(notes(), saved);
    EXPECT_EQ(test::CountRows(db(), u"操作流水表"_s), saved);
    auto distinctIn = db().scalar(u"SELECT COUNT(DISTINCT 入库单编号) FROM 入库单主表"_s);
    auto distinctOut = db().scalar(u"SELECT COUNT(DISTINCT 出库单编号) FROM 出库单主表"_s);
    EXPECT_EQ(distinctIn->toLongLong() + distinctOut->toLongLong(), saved);
    EXPECT_EQ(test::CountRows(db(), u"物品库存表"_s, u"物品数量 < 0"_s), 0);
    EXPECT_EQ(test::LedgerProblems(db()), QStringList());
    EXPECT_GT(test::CountRows(db(), u"物品库存表"_s), 0);
    EXPECT_LE(test::CountRows(db(), u"物品库存表"_s), 8) << "one row per warehouse and item";
}

// A workstation killed in the middle of saving leaves only whole notes,
// however often it happens.
TEST_P(Workstations, AKilledSaveLeavesOnlyWholeNotes)
{
    qlonglong killedAfter = 0;
    for (int round = 0; round < 3; ++round) {
        auto worker = startWorker(7 + round, 100000);
        // Let it save some notes, then kill it wherever it is.
        QByteArray out;
        const int wanted = 15 + 10 * round;
        while (out.count("saved ") < wanted && worker->state() == QProcess::Running) {
            worker->waitForReadyRead(10000);
            out += worker->readAllStandardOutput();
        }
        ASSERT_EQ(worker->state(), QProcess::Running) << worker->readAllStandardError().toStdString();
        ::kill(static_cast<pid_t>(worker->processId()), SIGKILL);
        ASSERT_TRUE(worker->waitForFinished(30000));
        EXPECT_EQ(worker->exitStatus(), QProcess::CrashExit);
        killedAfter += out.count("saved ");
    }

    // A fresh connection, as the next start of the program would open.
    auto after = scratch().connect();
    const qlonglong stored = test::CountRows(*after, u"入库单主表"_s) + test::CountRows(*after, u"出库单主表"_s);
    EXPECT_GE(stored, killedAfter) << "every save reported before the kill is kept";
    EXPECT_EQ(test::CountRows(*after, u"操作流水表"_s), stored);
    EXPECT_EQ(test::LedgerProblems(*after), QStringList());
}

// Two workstations issue the last 6 units of an item at the same time:
// exactly one is saved, the other is refused with the stock-out's message
// and writes nothing, and the stock ends at 0.
TEST_P(Workstations, TwoIssuesOfTheLastUnitsSaveOnce)
{
    for (int round = 0; round < 3; ++round) {
        for (const QString& table : {u"物品库存表"_s, u"出库单主表"_s, u"出库单明细表"_s, u"业务流水"_s})
            ASSERT_TRUE(db().exec(u"DELETE FROM "_s + table));
        test::AddStockRow(db(), u"仓库A"_s, u"0010001"_s, 6, 13.5, 2.25);
        std::vector<std::unique_ptr<QProcess>> workers;
        for (int i = 0; i < 2; ++i) {
            auto p = std::make_unique<QProcess>();
            p->start(QString::fromUtf8(POSTING_WORKER), QStringList{u"last"_s, u"6"_s} + scratch().workerArguments());
            ASSERT_TRUE(p->waitForStarted());
            workers.push_back(std::move(p));
        }
        QByteArray out;
        for (auto& p : workers) {
            ASSERT_TRUE(p->waitForFinished(60000));
            EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
            out += p->readAllStandardOutput();
        }
        EXPECT_EQ(out.count("saved "), 1) << out.toStdString();
        EXPECT_EQ(out.count("refused"), 1) << out.toStdString();
        EXPECT_EQ(test::CountRows(db(), u"出库单主表"_s), 1);
        EXPECT_EQ(test::CountRows(db(), u"出库单明细表"_s), 1);
        EXPECT_EQ(test::CountRows(db(), u"业务流水"_s), 1);
        EXPECT_EQ(test::CountRows(db(), u"物品库存表"_s, u"物品数量 = 0"_s), 1);
    }
}

// Backups taken while two workstations save notes: each backup is one
// moment of the books, its stock rows the sums of its journal.
TEST_P(Workstations, ABackupWhileOthersSaveIsConsistent)
{
    if (db().filePath().isEmpty())
        GTEST_SKIP() << "a server's backup is pg_dump's snapshot";
    std::vector<std::unique_ptr<QProcess>> workers;
    for (int i = 0; i < 2; ++i)
        workers.push_back(startWorker(300 + i, 150));
    test::TempDir backups;
    int taken = 0;
    while (taken < 8 || std::any_of(workers.begin(), workers.end(), [](auto& p) { return p->state() != QProcess::NotRunning; })) {
        const QString target = backups.file(u"backup%1.mdb"_s.arg(taken));
        ASSERT_TRUE(BackupSqliteFile(db().filePath(), target));
        auto copy = Database::openSqliteReadOnly(target);
        ASSERT_TRUE(copy);
        EXPECT_EQ(test::LedgerProblems(**copy), QStringList()) << "backup " << taken;
        ++taken;
        QThread::msleep(20);
        if (taken > 200)
            break;
    }
    for (auto& p : workers) {
        ASSERT_TRUE(p->waitForFinished(600000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
    }
    EXPECT_GT(notes(), 0);
}

KESTROVA_ON_EVERY_ENGINE(Workstations);

}  // namespace
}  // namespace kestrova
