// Stands in for a workstation that ships the selected delivery notes: it
// loads the selection, prints "loaded", waits until the file GO exists,
// then ships what it loaded and prints "shipped NUMBER" or "refused".
//   shipping_worker GO sqlite FILE
//   shipping_worker GO postgres HOST PORT DATABASE USER PASSWORD

#include "sales/Delivery.h"
#include "values/Rounding.h"
#include "support/TestDatabase.h"

#include <QCoreApplication>
#include <QFile>
#include <QThread>
#include <cstdio>

using namespace Qt::StringLiterals;
using namespace kestrova;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: shipping_worker GO ENGINE...\n");
        return 2;
    }
    try {
        auto db = test::ConnectFromArguments(args.mid(1));
        const FixedClock clock(QDateTime(QDate(2011, 5, 3), QTime(10, 0)));
        DeliveryService service(*db, clock);
        auto load = service.loadShipment();
        if (!load) {
            std::fprintf(stderr, "nothing loaded: %s\n", load.message().toUtf8().constData());
            return 1;
        }
        std::printf("loaded\n");
        std::fflush(stdout);
        for (int i = 0; i < 3000 && !QFile::exists(args.at(0)); ++i)
            QThread::msleep(10);
        NoteHeader header;
        header.date = QDate(2011, 5, 3);
        header.warehouse = load->warehouse;
        std::vector<NoteLine> lines;
        for (const ShipmentLoad::Line& l : load->lines) {
            lines.push_back({l.item, l.name, l.packing, l.unit, l.cost, l.quantity, RoundMoney(l.cost * l.quantity), {}, {}});
            header.quantityTotal += l.quantity;
            header.amountTotal += lines.back().amount;
        }
        auto shipped = service.ship(load->notes, header, lines, u"worker"_s);
        if (shipped)
            std::printf("shipped %s\n", shipped->toUtf8().constData());
        else
            std::printf("refused %s\n", shipped.message().toUtf8().constData());
        std::fflush(stdout);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
