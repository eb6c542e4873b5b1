// Several processes saving notes on one database, and a process killed in
// the middle of saving.

#include "support/EngineTest.h"
#include "support/Fixtures.h"

#include <QProcess>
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
// no save is lost, no number is stored twice, and every stock row is the
// sum of its journal movements.
TEST_P(Workstations, ConcurrentSavesLoseNothing)
{
    constexpr int kWorkers = 4;
    constexpr int kNotes = 200;
    std::vector<std::unique_ptr<QProcess>> workers;
    for (int i = 0; i < kWorkers; ++i)
        workers.push_back(startWorker(100 + i, kNotes));
    int saved = 0;
    for (auto& p : workers) {
        ASSERT_TRUE(p->waitForFinished(600000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
        saved += static_cast<int>(p->readAllStandardOutput().count("saved "));
    }
    EXPECT_EQ(saved, kWorkers * kNotes);
    EXPECT_EQ(notes(), kWorkers * kNotes);
    EXPECT_EQ(test::CountRows(db(), u"操作流水表"_s), kWorkers * kNotes);
    auto distinctIn = db().scalar(u"SELECT COUNT(DISTINCT 入库单编号) FROM 入库单主表"_s);
    auto distinctOut = db().scalar(u"SELECT COUNT(DISTINCT 出库单编号) FROM 出库单主表"_s);
    EXPECT_EQ(distinctIn->toLongLong() + distinctOut->toLongLong(), kWorkers * kNotes);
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

KESTROVA_ON_EVERY_ENGINE(Workstations);

}  // namespace
}  // namespace kestrova
