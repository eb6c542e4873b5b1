// Resident memory of the program with the flow ledger of every day of the
// generated database (KESTROVA_BENCH_QUERY_DB) open and scrolled to its
// end, and the baseline measured by the same program: the same rows held
// whole, as the list model held every row it read before.
//
//   kestrova_bench_flow_memory window   the window: 汇总, then Ctrl+End on the grid until the last row
//   kestrova_bench_flow_memory whole    baseline: every row of the same search in one list held whole
//
// Run offscreen (QT_QPA_PLATFORM=offscreen); prints one line of figures.

#include "BenchSupport.h"
#include "BenchWindows.h"

#include "period_reports/FlowLedger.h"
#include "period_reports/ui/FlowLedgerWindow.h"
#include "values/Clock.h"
#include "lists/QueryModel.h"
#include "values/StoredDate.h"
#include "ui/AppContext.h"
#include "ui/widgets/Editors.h"
#include "ui/widgets/FooterGrid.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTableView>

#include <cstdio>
#include <cstring>

using namespace Qt::StringLiterals;
using namespace kestrova;
using namespace kestrova::bench;

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const bool window = argc > 1 && std::strcmp(argv[1], "window") == 0;
    Database& db = GeneratedDatabase();
    const QDate first = FromStored(*db.scalar(u"SELECT MIN(日期) FROM 业务流水"_s)).date();
    const QDate last = FromStored(*db.scalar(u"SELECT MAX(日期) FROM 业务流水"_s)).date();
    const FixedClock clock(QDateTime(last, QTime(17, 0)));
    SilentMessages messages;
    NoWindows opener;
    AppContext context(db, clock, messages, opener);
    const long before = ResidentKb();
    QElapsedTimer timer;
    double firstScreenMs = 0;
    int rows = 0;

    if (window) {
        TFlowNoteForm form(context);
        form.show();
        QApplication::processEvents();
        form.cxDateEdit1->setDate(first);
        form.cxDateEdit2->setDate(last);
        QTableView* grid = form.DBGridEh1->view();
        // 汇总 to its first screen painted: the first time in the run, then again.
        double again = 0;
        for (double* ms : {&firstScreenMs, &again}) {
            timer.start();
            form.BitBtn1->click();
            grid->repaint();
            *ms = double(timer.nsecsElapsed()) / 1e6;
        }
        grid->setFocus();
        // One Ctrl+End, at once after 汇总 (the footer's slices still
        // running), to the last screen painted.
        timer.restart();
        QKeyEvent end(QEvent::KeyPress, Qt::Key_End, Qt::ControlModifier);
        QApplication::sendEvent(grid, &end);
        grid->repaint();
        const double endMs = double(timer.nsecsElapsed()) / 1e6;
        const int lastShown = grid->rowAt(grid->viewport()->height() - 2);
        const QString lastBalance = form.DBGridEh1->cellText(form.model()->index(form.model()->rowCount() - 1, 12));
        while (form.summing())
            QApplication::processEvents();
        // Then the whole ledger scrolled through, a screen at a time from the top.
        timer.restart();
        const int perScreen = qMax(1, grid->viewport()->height() / qMax(1, grid->verticalHeader()->defaultSectionSize()));
        // KESTROVA_BENCH_END_ONLY: the end alone, not the scroll through.
        const int through = qEnvironmentVariableIsSet("KESTROVA_BENCH_END_ONLY") ? 0 : form.model()->rowCount();
        for (int row = 0; row < through; row += perScreen) {
            grid->scrollTo(form.model()->index(row, 0), QAbstractItemView::PositionAtTop);
            grid->repaint();
        }
        const double throughMs = double(timer.elapsed());
        rows = form.model()->rowCount();
        std::printf("flow ledger window, every day (%s to %s): 汇总 to the first screen painted %.1f ms (again %.1f ms); "
                    "Ctrl+End to the last screen painted %.1f ms (last row shown %d of %d, its 结存数量 %s); "
                    "then scrolled through a screen at a time in %.1f s (%d batches held); footer 入库数量 %s\n",
                    qPrintable(ShortDate(first)), qPrintable(ShortDate(last)), firstScreenMs, again, endMs, lastShown,
                    rows, qPrintable(lastBalance), throughMs / 1000, form.model()->heldBatches(),
                    qPrintable(form.DBGridEh1->footerText(7)));
    } else {
        auto search = SearchFlowLedger(db, {first, last, {}, {}});
        if (!search)
            qFatal("the search failed");
        QueryModel whole(FlowColumns());
        timer.start();
        if (!whole.open(db, search->rows, FlowOrder(db, *search)) || !whole.readToEnd())
            qFatal("the rows could not be read");
        rows = whole.rowCount();
        std::printf("baseline, every row held: %d rows read in %.1f s\n", rows, double(timer.elapsed()) / 1000);
    }
    std::printf("resident memory: %.1f MB before, %.1f MB after, peak %.1f MB\n", before / 1024.0,
                ResidentKb() / 1024.0, PeakResidentKb() / 1024.0);
    return 0;
}
