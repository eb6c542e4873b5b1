#pragma once
// Program start: application font, the database through the alias, the
// main window and the login.

#include <QString>
#include <QStringList>

class QApplication;

namespace kestrova {

class Clock;
class MessageService;
class WindowOpener;

inline const QString kDriverMessage = QStringLiteral("先安装数据库驱动,然后重新运行本软件.");

void SetUpApplication(QApplication& app);

// What the command line asks for: the program in a start directory, or a
// text (help, version, a wrong option) printed with an exit code.
struct StartRequest {
    bool run = true;
    QString home;        // the start directory
    QString text;        // printed instead of running
    bool toError = false;
    int exitCode = 0;
};

// kestrova [--home DIR] [--help] [--version]; without --home the start
// directory is `environmentHome` ($KESTROVA_HOME) when set, else
// `currentDirectory`. `arguments` include the program's name.
StartRequest ReadCommandLine(const QStringList& arguments, const QString& currentDirectory,
                             const QString& environmentHome);

// Runs the program in `startDirectory`; returns the exit code. With
// `runEventLoop` false it returns once the main window is up (tests).
int RunProgram(const QString& startDirectory, const Clock& clock, MessageService& messages, WindowOpener& opener,
               bool runEventLoop = true);

}  // namespace kestrova
