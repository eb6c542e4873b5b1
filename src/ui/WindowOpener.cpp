/*
 * Runs dialogs modally and hands programs, documents and addresses to the desktop, with xdg-mime
 * answering whether a file type has a default program.
 */
#include "ui/WindowOpener.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QPointer>
#include <QProcess>
#include <QUrl>

namespace kestrova {

int ExecModal(QDialog& dialog)
{
    // The window may be destroyed while the dialog's event loop runs; QPointer then turns null and
    // the activation is skipped.
    QPointer<QWidget> over = dialog.parentWidget() ? dialog.parentWidget()->window() : nullptr;
    const int result = dialog.exec();
    if (over && over->isVisible())
        over->activateWindow();
    return result;
}

int DesktopWindowOpener::exec(QDialog& window) { return ExecModal(window); }

bool DesktopWindowOpener::startDetached(const QString& program, const QStringList& arguments)
{
    return QProcess::startDetached(program, arguments);
}

bool DesktopWindowOpener::openDocument(const QString& pathOrUrl)
{
    // An existing path becomes an absolute file URL; other text is parsed as an address.
    const QUrl url = QFileInfo::exists(pathOrUrl) ? QUrl::fromLocalFile(QFileInfo(pathOrUrl).absoluteFilePath())
                                                  : QUrl(pathOrUrl);
    return QDesktopServices::openUrl(url);
}

bool DesktopWindowOpener::hasProgramFor(const QString& path)
{
    const QString type = QMimeDatabase().mimeTypeForFile(path).name();
    QProcess query;
    query.start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"), type});
    // The caller is blocked for up to 3 seconds to start and 5 to finish, and a timeout counts as
    // no program.
    if (!query.waitForStarted(3000) || !query.waitForFinished(5000) || query.exitCode() != 0)
        return false;
    return !query.readAllStandardOutput().trimmed().isEmpty();
}

}  // namespace kestrova
