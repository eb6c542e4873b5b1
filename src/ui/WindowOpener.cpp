#include "ui/WindowOpener.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

namespace kestrova {

int DesktopWindowOpener::exec(QDialog& window) { return window.exec(); }

bool DesktopWindowOpener::startDetached(const QString& program, const QStringList& arguments)
{
    return QProcess::startDetached(program, arguments);
}

bool DesktopWindowOpener::openDocument(const QString& pathOrUrl)
{
    const QUrl url = QFileInfo::exists(pathOrUrl) ? QUrl::fromLocalFile(QFileInfo(pathOrUrl).absoluteFilePath())
                                                  : QUrl(pathOrUrl);
    return QDesktopServices::openUrl(url);
}

}  // namespace kestrova
