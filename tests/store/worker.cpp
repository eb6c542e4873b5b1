// Stands in for another workstation: saves numbered stock-in notes into the
// database named on the command line.
//   store_worker PREFIX COUNT sqlite FILE
//   store_worker PREFIX COUNT postgres HOST PORT DATABASE USER PASSWORD

#include "store/Database.h"
#include "store/NoteNumber.h"
#include "store/OperationLog.h"
#include "support/TestDatabase.h"

#include <QCoreApplication>
#include <cstdio>

using namespace Qt::StringLiterals;
using namespace kestrova;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: store_worker PREFIX COUNT ENGINE...\n");
        return 2;
    }
    const QString prefix = args.at(0);
    const int count = args.at(1).toInt();
    const NotePrefix* note = FindNotePrefix(prefix);
    if (!note)
        return 2;
    try {
        auto db = test::ConnectFromArguments(args.mid(2));
        const FixedClock clock(QDateTime(QDate(2011, 5, 3), QTime(10, 0)));
        for (int i = 0; i < count; ++i) {
            auto saved = SaveNumbered(*db, prefix, clock, {}, [&](const QString& number) {
                if (Status s = db->insert(note->table, {{note->column, number}}); !s)
                    return s;
                return AppendOperationLog(*db, u"保存,编号是:"_s + number, u"worker"_s, clock.now());
            });
            if (!saved) {
                std::fprintf(stderr, "save %d failed: %s\n", i, saved.message().toUtf8().constData());
                return 1;
            }
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
