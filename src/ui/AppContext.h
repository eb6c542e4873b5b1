#pragma once
// What every window of a program run reaches through its opener: the one
// database connection, the clock, the message and window services, the
// logged-in operator and the note-number maker of the main window.

#include "values/Clock.h"
#include "store/NoteNumber.h"

#include <QAction>
#include <QDialog>
#include <QList>
#include <QHash>
#include <functional>
#include <memory>
#include <QPointer>
#include <QString>
#include <QVariantHash>
#include <QWidget>

namespace kestrova {

class Database;
class DatabaseHome;
class MessageService;
class WindowOpener;

class AppContext {
public:
    AppContext(Database& db, const Clock& clock, MessageService& messages, WindowOpener& opener);

    Database& db() const { return db_; }
    const Clock& clock() const { return clock_; }
    MessageService& messages() const { return messages_; }
    WindowOpener& opener() const { return opener_; }

    // The logged-in operator's name (status bar panel 1 of the main window).
    const QString& operatorName() const { return operatorName_; }
    void setOperatorName(const QString& name) { operatorName_ = name; }

    NoteNumberMaker& noteNumbers() { return noteNumbers_; }

    // Makes a window of a class by name (set by the main window from its
    // registry); null when no such window exists.
    using WindowMaker = std::function<std::unique_ptr<QDialog>(const QString& windowClass, QWidget* parent)>;
    void setWindowMaker(WindowMaker maker) { windowMaker_ = std::move(maker); }
    std::unique_ptr<QDialog> makeWindow(const QString& windowClass, QWidget* parent) const;
    // Makes the window and shows it modally; false when it does not exist.
    bool openWindowModal(const QString& windowClass, QWidget* parent) const;

    // Values a window class keeps for the whole run (they outlive the window).
    QVariantHash& runState(const QString& windowClass) { return runState_[windowClass]; }

    // The main window's popup menu, which the note windows use as well.
    void setPopupActions(QList<QAction*> actions) { popupActions_ = std::move(actions); }
    const QList<QAction*>& popupActions() const { return popupActions_; }

    // The working database as a whole (backups, restore, account sets), set by the main window.
    void setDatabaseHome(DatabaseHome* home) { home_ = home; }
    DatabaseHome* databaseHome() const { return home_; }
    // Shows the name of the loaded account set (status bar panel 2 of the main window).
    void setAccountSetDisplay(std::function<void(const QString&)> show) { showAccountSet_ = std::move(show); }
    void showAccountSet(const QString& name) const
    {
        if (showAccountSet_)
            showAccountSet_(name);
    }

    // The administrator check: the operator's kind must be exactly
    // "管理员"; otherwise `message` is shown and false returned.
    bool RequireAdministrator(const QString& message) const;

private:
    Database& db_;
    const Clock& clock_;
    MessageService& messages_;
    WindowOpener& opener_;
    QString operatorName_;
    NoteNumberMaker noteNumbers_;
    WindowMaker windowMaker_;
    QHash<QString, QVariantHash> runState_;
    QList<QAction*> popupActions_;
    DatabaseHome* home_ = nullptr;
    std::function<void(const QString&)> showAccountSet_;
};

}  // namespace kestrova
