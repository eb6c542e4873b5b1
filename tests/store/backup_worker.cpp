// Stands in for a backup that is killed half-way: copies SOURCE to TARGET
// with the online backup, printing "step" and pausing DELAY ms after each
// part copied.
//   backup_worker SOURCE TARGET DELAY

#include "store/DatabaseFiles.h"

#include <QCoreApplication>
#include <QThread>
#include <cstdio>

using namespace kestrova;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: backup_worker SOURCE TARGET DELAY\n");
        return 2;
    }
    const unsigned long delay = args.at(2).toULong();
    const Status copied = BackupSqliteFile(args.at(0), args.at(1), [delay](qint64, qint64) {
        std::printf("step\n");
        std::fflush(stdout);
        QThread::msleep(delay);
        return true;
    });
    return copied ? 0 : 1;
}
