#pragma once
// Windows and message boxes as the program really shows them: a window runs
// its own modal loop with a script playing the user inside it, and each
// message box appears over the active window and is answered with a mouse
// click on its button. Focus and activation move as they do on a desktop.

#include "ui/MessageService.h"
#include "ui/WindowOpener.h"

#include <QAbstractButton>
#include <QApplication>
#include <QList>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace kestrova::test {

// Shows a window and makes it the active one, as a click on it would.
inline void Activate(QWidget* window)
{
    window->show();
    window->activateWindow();
    QApplication::setActiveWindow(window);
    (void)QTest::qWaitForWindowActive(window);
}

// The keyboard focus, where typed keys go.
inline QWidget* Focus() { return QApplication::focusWidget(); }

// The focus, or a failure of the test when no control has it.
inline QWidget* KeyTarget()
{
    QWidget* target = Focus();
    if (!target)
        ADD_FAILURE() << "no control has the keyboard focus";
    return target;
}

// Types ASCII text at the focus, one key click a character.
inline void Type(const QString& ascii)
{
    for (const QChar ch : ascii)
        if (QWidget* target = KeyTarget())
            QTest::keyClick(target, char(ch.unicode()));
}

inline void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    if (QWidget* target = KeyTarget())
        QTest::keyClick(target, key, modifiers);
}

// Selects all of the field with the focus (Ctrl+A) and types over it.
inline void TypeOver(const QString& ascii)
{
    Press(Qt::Key_A, Qt::ControlModifier);
    if (ascii.isEmpty())
        Press(Qt::Key_Delete);
    else
        Type(ascii);
}

inline void Click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

class ModalOpener final : public WindowOpener {
public:
    // Runs the window's modal loop; the next script plays the user in it.
    // A window without a script, or left open by its script, is cancelled.
    int exec(QDialog& window) override
    {
        windows << window.objectName();
        std::function<void(QDialog&)> play = scripts.isEmpty() ? nullptr : scripts.takeFirst();
        QPointer<QDialog> guard(&window);
        QTimer::singleShot(0, &window, [guard, play, this] {
            if (!guard)
                return;
            Activate(guard);
            if (play)
                play(*guard);
            if (guard && guard->isVisible()) {
                if (play)
                    ADD_FAILURE() << "the script left " << guard->objectName().toStdString() << " open";
                guard->reject();
            }
        });
        return window.exec();
    }
    bool startDetached(const QString& program, const QStringList&) override
    {
        programs << program;
        return true;
    }
    bool hasProgramFor(const QString&) override { return true; }
    bool openDocument(const QString& pathOrUrl) override
    {
        documents << pathOrUrl;
        return true;
    }

    QList<std::function<void(QDialog&)>> scripts;
    QStringList windows;  // class names of the windows shown, in order
    QStringList programs;
    QStringList documents;
};

class ClickedMessages final : public MessageService {
public:
    // Shows the box modally over the active window and clicks the next
    // answer (without one: OK, else Yes).
    QMessageBox::StandardButton ask(const MessageRequest& request) override
    {
        shown << request;
        QMessageBox::StandardButton answer = QMessageBox::NoButton;
        if (!answers.isEmpty())
            answer = answers.takeFirst();
        else
            for (QMessageBox::StandardButton b : {QMessageBox::Ok, QMessageBox::Yes})
                if (request.buttons & b) {
                    answer = b;
                    break;
                }
        QMessageBox box(request.icon, request.caption, request.text, request.buttons, QApplication::activeWindow());
        QTimer::singleShot(0, &box, [&box, answer] {
            Activate(&box);
            if (QAbstractButton* button = box.button(answer))
                Click(button);
            else
                box.reject();
        });
        QPointer<QWidget> before = QApplication::activeWindow();
        const auto chosen = static_cast<QMessageBox::StandardButton>(box.exec());
        // The desktop gives the activation back to the window under the box.
        if (before && before->isVisible())
            Activate(before);
        return chosen;
    }

    QString last() const { return shown.isEmpty() ? QString() : shown.last().text; }
    QStringList texts() const
    {
        QStringList out;
        for (const MessageRequest& r : shown)
            out << r.text;
        return out;
    }

    QList<MessageRequest> shown;
    QList<QMessageBox::StandardButton> answers;
};

}  // namespace kestrova::test
