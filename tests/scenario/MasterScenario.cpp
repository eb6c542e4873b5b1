/*
 * Logs in before each test and turns query results and grid cells into strings a test can compare.
 * markLog() keeps a row count that newLogRows() later uses as an offset, so it has to run before
 * the actions under test.
 */
#include "MasterScenario.h"

#include <QSqlRecord>

using namespace Qt::StringLiterals;

namespace kestrova::test {

void MasterScenario::SetUp()
{
    Scenario::SetUp();
    logIn(u"0000"_s, u"1"_s);
}

void MasterScenario::markLog()
{
    Query count(db(), u"SELECT COUNT(*) FROM 操作流水表"_s);
    ASSERT_TRUE(count.exec() && count.next());
    logsBefore_ = count.value(0).toLongLong();
}

QStringList MasterScenario::rows(const QString& sql)
{
    QStringList out;
    Query query(db(), sql);
    const Status s = query.exec();
    EXPECT_TRUE(s) << s.message.toStdString();
    while (query.next()) {
        QStringList values;
        for (int c = 0; c < query.record().count(); ++c)
            values << (query.value(c).isNull() ? QString() : query.value(c).toString());
        out << values.join(u'|');
    }
    return out;
}

QStringList MasterScenario::newLogRows()
{
    // Ordering by 流水编号 keeps the older rows in front: with 3 rows at the mark and 5 now, mid(3)
    // leaves the last two.
    return rows(u"SELECT 业务内容 FROM 操作流水表 ORDER BY 流水编号"_s).mid(int(logsBefore_));
}

int MasterScenario::rowShowing(const FooterGrid* grid, int column, const QString& text)
{
    const QAbstractItemModel* model = grid->model();
    for (int row = 0; row < model->rowCount(); ++row)
        if (grid->cellText(model->index(row, column)) == text)
            return row;
    return -1;
}

}  // namespace kestrova::test
