/*
 * Answers the message boxes and dialogs of windows under test without running their modal loops,
 * and sends text to widgets as key events. Each request is recorded first, then answered from a
 * queue, a callback or a default.
 */
#include "support/UiDoubles.h"

#include "ui/FileChoice.h"

#include <QFileDialog>
#include <QFileInfo>

#include <QApplication>
#include <QKeyEvent>

namespace kestrova::test {

QMessageBox::StandardButton RecordingMessages::ask(const MessageRequest& request)
{
    shown << request;
    // Runs before an answer is taken, so the callback can still queue one for this very box.
    if (onAsk)
        onAsk(request);
    if (!answers.isEmpty())
        return answers.takeFirst();
    for (QMessageBox::StandardButton b : {QMessageBox::Ok, QMessageBox::Yes})
        if (request.buttons & b)
            return b;
    return QMessageBox::NoButton;
}

QStringList RecordingMessages::texts() const
{
    QStringList out;
    for (const MessageRequest& r : shown)
        out << r.text;
    return out;
}

int RecordingOpener::exec(QDialog& window)
{
    windows << window.objectName();
    if (auto* dialog = qobject_cast<QFileDialog*>(&window); dialog && saveAs && dialog->objectName() == kSaveDialogName) {
        const QString to = saveAs(QFileInfo(dialog->selectedFiles().value(0)).fileName());
        if (!to.isEmpty()) {
            // The path is split again to set the dialog: /tmp/x/a.xls becomes directory /tmp/x
            // with a.xls selected.
            dialog->setDirectory(QFileInfo(to).absolutePath());
            dialog->selectFile(QFileInfo(to).fileName());
            return QDialog::Accepted;
        }
    }
    return answer ? answer(window) : QDialog::Rejected;
}

void RecordingOpener::saveInto(const QString& directory)
{
    saveAs = [directory](const QString& proposed) { return directory + u'/' + proposed; };
}

bool RecordingOpener::hasProgramFor(const QString&) { return canOpenDocuments; }

bool RecordingOpener::startDetached(const QString& program, const QStringList& arguments)
{
    programs << (program + (arguments.isEmpty() ? QString() : QStringLiteral(" ") + arguments.join(u' ')));
    return true;
}

bool RecordingOpener::openDocument(const QString& pathOrUrl)
{
    documents << pathOrUrl;
    return canOpenDocuments;
}

void TypeText(QWidget* widget, const QString& text)
{
    for (QChar c : text) {
        // The character travels as the event's text with key code 0, so characters without a key
        // of their own get through too.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &release);
    }
}

// context is declared last because it is built from the members before it.
WindowFixture::WindowFixture(Engine engine) : data(engine), context(*data.db, clock, messages, opener)
{
    opener.saveInto(saved.path());
}

}  // namespace kestrova::test
