#include "support/EngineTest.h"

#include "store/Database.h"

#include <QProcess>
#include <QSet>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kestrova {
namespace {

using ConcurrentNumbering = test::EngineTest;

// Two workstations save notes of one prefix at the same moment: every
// number is stored once, none is lost, and the day's sequence has no gap.
TEST_P(ConcurrentNumbering, TwoProcessesNeverStoreTheSameNumber)
{
    constexpr int kPerProcess = 80;
    std::vector<std::unique_ptr<QProcess>> workers;
    for (int i = 0; i < 2; ++i) {
        auto p = std::make_unique<QProcess>();
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->start(QString::fromUtf8(STORE_WORKER),
                 QStringList{u"OL"_s, QString::number(kPerProcess)} + scratch().workerArguments());
        workers.push_back(std::move(p));
    }
    for (auto& p : workers) {
        ASSERT_TRUE(p->waitForFinished(240000));
        EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p->exitCode(), 0);
    }

    QStringList numbers;
    Query q(db(), u"SELECT 出库单编号 FROM 出库单主表 ORDER BY 出库单编号"_s);
    ASSERT_TRUE(q.exec());
    while (q.next())
        numbers << q.text(u"出库单编号"_s);
    ASSERT_EQ(numbers.size(), 2 * kPerProcess);
    for (int i = 0; i < numbers.size(); ++i)
        EXPECT_EQ(numbers.at(i), u"OL110503%1"_s.arg(i + 1, 3, 10, QChar(u'0')));
    auto logs = db().scalar(u"SELECT COUNT(*) FROM 操作流水表"_s);
    ASSERT_TRUE(logs);
    EXPECT_EQ(logs->toInt(), 2 * kPerProcess);
}

KESTROVA_ON_EVERY_ENGINE(ConcurrentNumbering);

}  // namespace
}  // namespace kestrova
