#pragma once
// Program start: application title and fonts, the database through the
// alias, the main window.

#include <QString>

class QApplication;

namespace kestrova {

inline const QString kApplicationTitle = QStringLiteral("Kestrova（网络版）");
inline const QString kDriverMessage = QStringLiteral("先安装数据库驱动,然后重新运行本软件.");

void SetUpApplication(QApplication& app);

// Runs the program in the current directory; returns the exit code.
int RunProgram(QApplication& app);

}  // namespace kestrova
