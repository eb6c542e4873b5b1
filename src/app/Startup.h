#pragma once
// Program start: application font, the database through the alias, the
// main window and the login.

#include <QString>

class QApplication;

namespace kestrova {

class Clock;
class MessageService;
class WindowOpener;

inline const QString kDriverMessage = QStringLiteral("先安装数据库驱动,然后重新运行本软件.");

void SetUpApplication(QApplication& app);

// Runs the program in `startDirectory`; returns the exit code. With
// `runEventLoop` false it returns once the main window is up (tests).
int RunProgram(const QString& startDirectory, const Clock& clock, MessageService& messages, WindowOpener& opener,
               bool runEventLoop = true);

}  // namespace kestrova
