#pragma once
// Stand-ins for the message and window services: they record what a window
// asked for and answer in the user's place, so no test waits in a modal loop.

#include "ui/AppContext.h"
#include "ui/MessageService.h"
#include "ui/WindowOpener.h"
#include "support/TestDatabase.h"

#include <QList>
#include <functional>
#include <memory>

namespace kestrova::test {

class RecordingMessages final : public MessageService {
public:
    QMessageBox::StandardButton ask(const MessageRequest& request) override;

    QList<MessageRequest> shown;
    // Answers to questions, in order; without one the first offered of Ok/Yes is chosen.
    QList<QMessageBox::StandardButton> answers;

    // Called as each box would appear (to look at the screen at that moment).
    std::function<void(const MessageRequest&)> onAsk;

    QStringList texts() const;
    QString last() const { return shown.isEmpty() ? QString() : shown.last().text; }
};

class RecordingOpener final : public WindowOpener {
public:
    int exec(QDialog& window) override;
    bool startDetached(const QString& program, const QStringList& arguments) override;
    bool openDocument(const QString& pathOrUrl) override;
    bool hasProgramFor(const QString& path) override;

    // Window class names (the object names) of the windows asked for, in order.
    QStringList windows;
    QStringList programs;
    QStringList documents;
    // Whether the desktop opens documents (has a spreadsheet program).
    bool canOpenDocuments = true;
    // Answers the export save dialog (ChooseSaveFile's) before `answer` sees it, as a user who keeps
    // the proposed name would: the file to save to, given that name; empty
    // (or no function) leaves the dialog to `answer`.
    std::function<QString(const QString& proposed)> saveAs;
    // Saves into `directory` under the name the dialog proposes.
    void saveInto(const QString& directory);
    // Plays the user in a window; returns the window's result. Without it
    // the window is answered with Rejected.
    std::function<int(QDialog&)> answer;
};

// Types text into a widget as a keyboard would, one character a key press
// (QTest's key clicks take only ASCII).
void TypeText(QWidget* widget, const QString& text);

// A database with the schema, the two services recorded and a context over them.
struct WindowFixture {
    explicit WindowFixture(Engine engine = Engine::Sqlite);
    SchemaDatabase data;
    TempDir saved;  // where save dialogs save, unless a test answers them
    FixedClock clock{QDateTime(QDate(2011, 5, 3), QTime(9, 30))};
    RecordingMessages messages;
    RecordingOpener opener;
    AppContext context;
    Database& db() { return *data.db; }
};

}  // namespace kestrova::test
