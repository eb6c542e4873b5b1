/*
 * Turns the short calls a window makes into one MessageRequest each and hands it to the virtual
 * ask(), so a subclass that overrides ask() alone sees the icon, caption, text and buttons of each
 * box. The Status overloads first build their words with shownText() and then go through the text
 * overloads. DialogMessageService puts a real QMessageBox on the screen and returns the button
 * pressed.
 */
#include "ui/MessageService.h"

#include "ui/WindowOpener.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDebug>
#include <QLabel>

using namespace Qt::StringLiterals;

namespace kestrova {

void MessageService::plain(const QString& text) { ask({QMessageBox::NoIcon, kApplicationTitle, text, QMessageBox::Ok}); }

void MessageService::information(const QString& text, const QString& caption)
{
    ask({QMessageBox::Information, caption, text, QMessageBox::Ok});
}

void MessageService::warning(const QString& text, const QString& caption)
{
    ask({QMessageBox::Warning, caption, text, QMessageBox::Ok});
}

void MessageService::error(const QString& text, const QString& caption)
{
    ask({QMessageBox::Critical, caption, text, QMessageBox::Ok});
}

QString WithCause(const QString& words, const Status& failed)
{
    const QString cause = CauseText(failed.cause);
    // The cause goes on a line of its own, and only when it is known and not yet part of the
    // words; a message that already quotes its cause is returned unchanged rather than saying it
    // twice.
    return cause.isEmpty() || words.contains(cause) ? words : words + u'\n' + cause;
}

QString MessageService::shownText(const Status& status)
{
    // The detail is logged here and left out of the returned text, so each call for the same
    // status logs it once more.
    if (!status.detail.isEmpty())
        qWarning().noquote() << "database:" << status.detail;
    return WithCause(status.message, status);
}

void MessageService::failure(const Status& status) { error(shownText(status)); }

void MessageService::warning(const Status& status) { warning(shownText(status)); }

void MessageService::plain(const Status& status) { plain(shownText(status)); }

bool MessageService::confirm(const QString& text, const QString& caption)
{
    // Comparing with Yes makes every other answer count as a refusal.
    return ask({QMessageBox::Question, caption, text, QMessageBox::Yes | QMessageBox::No}) == QMessageBox::Yes;
}

bool MessageService::confirmDeletion(const QString& text, const QString& caption)
{
    return ask({QMessageBox::Warning, caption, text, QMessageBox::Yes | QMessageBox::No}) == QMessageBox::Yes;
}

bool MessageService::okCancel(const QString& text, const QString& caption)
{
    return ask({QMessageBox::Question, caption, text, QMessageBox::Ok | QMessageBox::Cancel}) == QMessageBox::Ok;
}

QMessageBox::StandardButton DialogMessageService::ask(const MessageRequest& request)
{
    // activeWindow() is null while none of the program's windows is active; the box then has no
    // parent.
    QMessageBox box(request.icon, request.caption, request.text, request.buttons, QApplication::activeWindow());
    const struct {
        QMessageBox::StandardButton button;
        const char* text;
    } captions[] = {{QMessageBox::Ok, "确定"}, {QMessageBox::Cancel, "取消"}, {QMessageBox::Yes, "是"},
                    {QMessageBox::No, "否"}};
    // button() gives null for a button the request did not ask for, so one table serves every
    // combination.
    for (const auto& c : captions)
        if (QAbstractButton* b = box.button(c.button))
            b->setText(QString::fromUtf8(c.text));
    // Room between the text and the box's right border.
    if (auto* label = box.findChild<QLabel*>(u"qt_msgbox_label"_s))
        label->setContentsMargins(0, 0, kMessageRightRoom, 0);
    return static_cast<QMessageBox::StandardButton>(ExecModal(box));
}

}  // namespace kestrova
