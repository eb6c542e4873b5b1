// Stands in for a workstation that summarises the monthly closing over and
// over until it is killed, printing "summed" after each summary.
//   closing_worker sqlite FILE
//   closing_worker postgres HOST PORT DATABASE USER PASSWORD

#include "period_reports/MonthlyClosing.h"
#include "lists/QueryModel.h"
#include "support/TestDatabase.h"

#include <QCoreApplication>
#include <cstdio>

using namespace kestrova;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    auto db = test::ConnectFromArguments(app.arguments().mid(1));
    const ClosingCriteria criteria{QDate(2011, 5, 1), QDate(2011, 5, 31), {}, false};
    for (;;) {
        QueryModel model(ClosingColumns());
        model.setBatchSize(1);
        if (!model.open(*db, MonthlyClosingQuery(db->dialect(), criteria), kClosingOrder))
            return 1;
        while (model.canFetchMore({}))
            model.fetchMore({});
        std::printf("summed %d\n", model.rowCount());
        std::fflush(stdout);
    }
}
