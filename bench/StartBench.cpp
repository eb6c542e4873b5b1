// Start time: from the start of the program's process to its login window,
// on a start directory with a database of a million journal rows, beside a
// new (empty) database and beside a process that only starts Qt and shows
// an empty window (the floor). Each start is a process of its own, spawned
// by this program: the time runs from just before the spawn until the
// child sees its window shown.
//
//   kestrova_bench_start --home DIR [--runs N]
//
// The child runs what the program's main() runs (the same functions), and
// ends as soon as the login window is shown.

#include "app/LoginForm.h"
#include "app/Startup.h"
#include "values/Clock.h"
#include "ui/MessageService.h"
#include "ui/WindowOpener.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

qint64 MonotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// Ends the process the moment a window of the wanted class is shown,
// printing the monotonic time.
class ShownMark : public QObject {
public:
    explicit ShownMark(const char* className) : className_(className) {}
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched->inherits(className_)) {
            std::printf("shown %lld\n", static_cast<long long>(MonotonicNs()));
            std::fflush(stdout);
            _exit(0);
        }
        return false;
    }

private:
    const char* className_;
};

int Child(int argc, char* argv[], bool floor)
{
    QApplication app(argc, argv);
    if (floor) {
        ShownMark mark("QDialog");
        app.installEventFilter(&mark);
        QDialog window;
        window.show();
        return QApplication::exec();
    }
    kestrova::SetUpApplication(app);
    ShownMark mark("kestrova::TLoginForm");
    app.installEventFilter(&mark);
    QStringList arguments = app.arguments();
    arguments.removeAll(u"--child"_s);
    const kestrova::StartRequest request = kestrova::ReadCommandLine(arguments, QDir::currentPath(), {});
    kestrova::DialogMessageService messages;
    kestrova::DesktopWindowOpener opener;
    return kestrova::RunProgram(request.home, kestrova::Clock::system(), messages, opener);
}

// Milliseconds from the spawn to the child's window, or -1.
double OneStart(const QString& self, const QStringList& arguments)
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const qint64 before = MonotonicNs();
    child.start(self, arguments);
    if (!child.waitForFinished(60000))
        return -1;
    const QByteArray out = child.readAllStandardOutput().trimmed();
    if (!out.startsWith("shown "))
        return -1;
    return double(out.mid(6).toLongLong() - before) / 1e6;
}

struct Figures {
    double median = 0, best = 0, worst = 0;
};

Figures Measure(const QString& self, const QStringList& arguments, int runs)
{
    QList<double> times;
    OneStart(self, arguments);  // the files into the page cache, as on any second start of the day
    for (int i = 0; i < runs; ++i) {
        const double ms = OneStart(self, arguments);
        if (ms < 0) {
            std::fprintf(stderr, "kestrova_bench_start: a start failed (%s)\n",
                         arguments.join(u' ').toLocal8Bit().constData());
            std::exit(1);
        }
        times << ms;
    }
    std::sort(times.begin(), times.end());
    return {times[times.size() / 2], times.front(), times.back()};
}

}  // namespace

int main(int argc, char* argv[])
{
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    if (args.contains(u"--floor"_s))
        return Child(argc, argv, true);
    if (args.contains(u"--child"_s))
        return Child(argc, argv, false);

    QString home;
    int runs = 15;
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == u"--home"_s && i + 1 < args.size())
            home = args[++i];
        else if (args[i] == u"--runs"_s && i + 1 < args.size())
            runs = qMax(1, args[++i].toInt());
    }
    if (home.isEmpty() || !QFileInfo::exists(home + u"/Data/LibDB.mdb"_s)) {
        std::fprintf(stderr, "usage: kestrova_bench_start --home DIR [--runs N]   (DIR/Data/LibDB.mdb must exist)\n");
        return 2;
    }
    QCoreApplication app(argc, argv);
    const QString self = QCoreApplication::applicationFilePath();
    QTemporaryDir empty;
    // The new database is made by the first start; the measured ones open it.
    OneStart(self, QStringList{u"--child"_s, u"--home"_s, empty.path()});

    const Figures floor = Measure(self, QStringList{u"--floor"_s}, runs);
    const Figures fresh = Measure(self, QStringList{u"--child"_s, u"--home"_s, empty.path()}, runs);
    const Figures big = Measure(self, QStringList{u"--child"_s, u"--home"_s, home}, runs);
    std::printf("process start to window shown, offscreen, %d starts each (ms)\n", runs);
    std::printf("%-58s %8s %8s %8s\n", "", "median", "best", "worst");
    auto line = [](const char* what, const Figures& f) {
        std::printf("%-58s %8.1f %8.1f %8.1f\n", what, f.median, f.best, f.worst);
    };
    line("floor: Qt started, an empty dialog shown", floor);
    line("login window, new database", fresh);
    line(qPrintable(u"login window, %1"_s.arg(home)), big);
    return 0;
}
