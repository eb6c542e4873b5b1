#pragma once
// What every window of a program run reaches through its opener: the one
// database connection, the clock, the message and window services, the
// logged-in operator and the note-number maker of the main window.

#include "store/Clock.h"
#include "store/NoteNumber.h"

#include <QString>

namespace kestrova {

class Database;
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
};

}  // namespace kestrova
