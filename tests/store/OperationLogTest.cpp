/*
 * Checks that AppendOperationLog writes one row for each call, with the given time, sentence and
 * operator, and cuts a sentence that is too long. The rows are read back with plain SQL, so the
 * stored columns themselves are tested.
 */
#include "store/OperationLog.h"
#include "support/EngineTest.h"

#include "store/Database.h"
#include "values/GbkText.h"
#include "values/StoredDate.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kestrova {
namespace {

using OperationLogTest = test::EngineTest;

TEST_P(OperationLogTest, AppendsOneRowPerActionInOrder)
{
    const QDateTime first(QDate(2011, 5, 3), QTime(9, 15, 2));
    const QDateTime second(QDate(2011, 5, 3), QTime(9, 16, 40));
    ASSERT_TRUE(AppendOperationLog(db(), u"保存入库单,编号是:IL110503001"_s, u"张三"_s, first));
    ASSERT_TRUE(AppendOperationLog(db(), u"修改登录密码"_s, u"李四"_s, second));

    Query q(db(), u"SELECT 流水编号, 发生时间, 业务内容, 操作员 FROM 操作流水表 ORDER BY 流水编号"_s);
    ASSERT_TRUE(q.exec());
    ASSERT_TRUE(q.next());
    // The first number is kept only for comparison: the test relies on numbers that grow, not on a
    // certain start or step.
    const qlonglong firstId = q.value(0).toLongLong();
    EXPECT_EQ(FromStored(q.value(1)), first);
    EXPECT_EQ(q.text(u"业务内容"_s), u"保存入库单,编号是:IL110503001"_s);
    EXPECT_EQ(q.text(u"操作员"_s), u"张三"_s);
    ASSERT_TRUE(q.next());
    EXPECT_GT(q.value(0).toLongLong(), firstId);
    EXPECT_EQ(FromStored(q.value(1)), second);
    EXPECT_EQ(q.text(u"业务内容"_s), u"修改登录密码"_s);
    EXPECT_FALSE(q.next());
}

TEST_P(OperationLogTest, LongSentencesAreCutToTheColumn)
{
    // The forty 长 alone take 80 bytes in GBK, well past the limit of 50 given to FitGbk below.
    const QString sentence = u"删除物品资料和库存:0010001 "_s + QString(40, QChar(u'长'));
    ASSERT_TRUE(AppendOperationLog(db(), sentence, u"管理员"_s, QDateTime(QDate(2011, 5, 3), QTime(9, 0))));
    auto stored = db().scalar(u"SELECT 业务内容 FROM 操作流水表"_s);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->toString(), FitGbk(sentence, 50));
    // Guards against a cut that drops or changes something before the end: what is stored must be
    // a beginning of the sentence.
    EXPECT_TRUE(sentence.startsWith(stored->toString()));
}

KESTROVA_ON_EVERY_ENGINE(OperationLogTest);

}  // namespace
}  // namespace kestrova
