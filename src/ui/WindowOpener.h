#pragma once
// Windows open other windows, programs and documents through this service,
// as they show messages through MessageService; tests replace it to see
// what was asked for and to answer in the window's place.

#include <QDialog>
#include <QString>
#include <QStringList>

namespace kestrova {

class WindowOpener {
public:
    virtual ~WindowOpener() = default;
    // Shows the window modally and returns its result; the caller owns it.
    virtual int exec(QDialog& window) = 0;
    // Starts a program detached; false when it cannot be started.
    virtual bool startDetached(const QString& program, const QStringList& arguments) = 0;
    // Asks the desktop to open a document or address.
    virtual bool openDocument(const QString& pathOrUrl) = 0;
    // Whether the desktop has a program registered for a file of this kind.
    virtual bool hasProgramFor(const QString& path) = 0;
};

// Runs a modal dialog; when it closes, the window it was opened over takes
// the keyboard again, as a window manager would see to (without one nothing would).
int ExecModal(QDialog& dialog);

class DesktopWindowOpener final : public WindowOpener {
public:
    int exec(QDialog& window) override;
    bool startDetached(const QString& program, const QStringList& arguments) override;
    bool openDocument(const QString& pathOrUrl) override;
    // Asks xdg-mime for the default application of the file's type.
    bool hasProgramFor(const QString& path) override;
};

}  // namespace kestrova
