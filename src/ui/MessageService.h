#pragma once
// Every message box of the program goes through this service; tests put a
// recorder in its place that notes the texts and answers the questions.

#include "values/Status.h"

#include <QMessageBox>
#include <QString>

namespace kestrova {

inline const QString kApplicationTitle = QStringLiteral("Kestrova（网络版）");
inline const QString kInfoCaption = QStringLiteral("提示信息");
inline const QString kWarningCaption = QStringLiteral("警告信息");

// The system's words for a failure followed by what the user can do about
// its cause, when that is known.
QString WithCause(const QString& words, const Status& failed);

struct MessageRequest {
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString caption;
    QString text;
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
};

class MessageService {
public:
    virtual ~MessageService() = default;
    // Shows the box and returns the button chosen.
    virtual QMessageBox::StandardButton ask(const MessageRequest& request) = 0;

    // The standard message: application title as caption, no icon, OK.
    void plain(const QString& text);
    // Information, refusal and warning boxes with OK.
    void information(const QString& text, const QString& caption = kInfoCaption);
    void warning(const QString& text, const QString& caption = kInfoCaption);
    // The standard error box with a database's or the system's message.
    void error(const QString& text, const QString& caption = kApplicationTitle);
    // The error box for a failed operation: its message in the system's
    // words and what the user can do about its cause; a database's, a
    // tool's or the file system's own text goes to the program's log.
    void failure(const Status& status);
    // A refusal or failure in the box a window uses for its messages: the
    // text as failure() puts it.
    void warning(const Status& status);
    void plain(const Status& status);
    // The text failure() shows.
    static QString shownText(const Status& status);
    // The standard confirmation: question icon, Yes and No; true on Yes.
    bool confirm(const QString& text, const QString& caption = kApplicationTitle);
    // A confirmation of deletion: warning icon, Yes and No; true on Yes.
    bool confirmDeletion(const QString& text, const QString& caption = kWarningCaption);
    // A question with OK and Cancel; true on OK.
    bool okCancel(const QString& text, const QString& caption = kInfoCaption);
};

// Pixels left between a message box's text and its right border.
inline constexpr int kMessageRightRoom = 16;

// The real boxes, over the active window.
class DialogMessageService final : public MessageService {
public:
    QMessageBox::StandardButton ask(const MessageRequest& request) override;
};

}  // namespace kestrova
