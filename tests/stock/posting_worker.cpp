// Stands in for a workstation that saves stock notes: alternating stock-in
// and stock-out notes of a few lines on the same few items and warehouses.
// Prints "saved NUMBER" after each save and "refused" for a stock-out the
// stock on hand does not cover. With SEED "last" it saves one stock-out of
// COUNT units of item 0010001 from 仓库A.
//   posting_worker SEED COUNT sqlite FILE
//   posting_worker SEED COUNT postgres HOST PORT DATABASE USER PASSWORD

#include "stock/NotePosting.h"
#include "values/Rounding.h"
#include "support/TestDatabase.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <cstdio>

using namespace Qt::StringLiterals;
using namespace kestrova;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() < 4) {
        std::fprintf(stderr, "usage: posting_worker SEED COUNT ENGINE...\n");
        return 2;
    }
    const bool last = args.at(0) == u"last"_s;
    QRandomGenerator random(last ? 1u : args.at(0).toUInt());
    const int count = last ? 1 : args.at(1).toInt();
    const QStringList warehouses{u"仓库A"_s, u"仓库B"_s};
    try {
        auto db = test::ConnectFromArguments(args.mid(2));
        const FixedClock clock(QDateTime(QDate(2011, 5, 3), QTime(10, 0)));
        NotePoster poster(*db, clock);
        for (int i = 0; i < count; ++i) {
            const NoteKind kind = !last && i % 2 == 0 ? NoteKind::StockIn : NoteKind::StockOut;
            NoteHeader header;
            header.date = QDate(2011, 5, 3);
            header.warehouse = last ? warehouses.at(0) : warehouses.at(static_cast<int>(random.bounded(2)));
            header.partner = u"单位"_s;
            header.handler = u"经办"_s;
            std::vector<NoteLine> lines;
            const int lineCount = last ? 1 : 1 + static_cast<int>(random.bounded(4));
            double total = 0;
            for (int l = 0; l < lineCount; ++l) {
                NoteLine line;
                line.item = u"001000%1"_s.arg(1 + (l + static_cast<int>(random.bounded(4))) % 4);
                line.unit = u"个"_s;
                if (last)
                    line.item = u"0010001"_s;
                line.quantity = last ? args.at(1).toDouble() : (1 + static_cast<int>(random.bounded(40))) * 0.5;
                line.unitPrice = 2.25;
                line.amount = RoundMoney(line.quantity * line.unitPrice);
                total += line.quantity;
                lines.push_back(line);
            }
            header.quantityTotal = total;
            auto saved = poster.post(kind, header, lines, u"worker"_s);
            if (!saved && saved.message() == NoteTypeOf(kind).overStock) {
                std::printf("refused\n");
                std::fflush(stdout);
                continue;
            }
            if (!saved) {
                std::fprintf(stderr, "save %d failed: %s\n", i, saved.message().toUtf8().constData());
                return 1;
            }
            std::printf("saved %s\n", saved->toUtf8().constData());
            std::fflush(stdout);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
