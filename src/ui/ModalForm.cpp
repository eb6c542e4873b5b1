/*
 * Builds the common frame of a dialog: a heading, a body that takes the spare height and, unless
 * only the heading is wanted, a status bar with two labels that the setters fill. keyPressEvent()
 * decides what Enter does before QDialog can press a default button. Two free helpers stand beside
 * the class: OnLeave() reports that the focus has moved on within a window, and CentreWindow()
 * places a window.
 */
#include "ui/ModalForm.h"

#include "ui/AppContext.h"
#include "ui/MessageService.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QScreen>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kestrova {

ModalForm::ModalForm(AppContext& context, const QString& objectName, const QString& windowTitle, QSize client,
                     Frame frame, QWidget* parent)
    : QDialog(parent), context_(context)
{
    setObjectName(objectName);
    setWindowTitle(windowTitle);
    build(frame);
    // The fixed size includes the bars, and the body gets what is left: a client height of 400
    // with both bars leaves 400 - 36 - 22 = 342 pixels.
    setFixedSize(client);
}

void ModalForm::showRefusal(const QString& text) { context_.messages().warning(text); }

ModalForm::~ModalForm() = default;

void ModalForm::build(Frame frame)
{
    setModal(true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    body_ = new QWidget(this);
    body_->setObjectName(u"body"_s);
    heading_ = new QLabel(this);
    heading_->setObjectName(u"Panel1"_s);
    heading_->setAlignment(Qt::AlignCenter);
    heading_->setFixedHeight(36);
    heading_->setStyleSheet(u"QLabel#Panel1 { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #2f6fb3, "
                            u"stop:1 #1f4f86); color: white; font-size: 16px; font-weight: bold; }"_s);
    layout->addWidget(heading_);
    layout->addWidget(body_, 1);
    // With HeadingOnly, hint_ and statusLabel_ stay null. The setters test for that, while hint()
    // needs the full frame.
    if (frame == Frame::HeadingOnly)
        return;

    auto* status = new QWidget(this);
    status->setObjectName(u"StatusBar1"_s);
    status->setFixedHeight(22);
    status->setStyleSheet(u"#StatusBar1 { border-top: 1px solid #b8c2cc; background: #eef1f4; }"_s);
    auto* statusLayout = new QHBoxLayout(status);
    statusLayout->setContentsMargins(6, 0, 6, 0);
    auto* first = new QLabel(u"操作提示"_s, status);
    first->setObjectName(u"statusLabel"_s);
    first->setFixedWidth(60);
    statusLabel_ = first;
    hint_ = new QLabel(status);
    hint_->setObjectName(u"hint"_s);
    statusLayout->addWidget(first);
    statusLayout->addWidget(hint_, 1);
    layout->addWidget(status);
}

void ModalForm::setHeading(const QString& text)
{
    if (heading_)
        heading_->setText(text);
}

void ModalForm::setStatusLabel(const QString& text)
{
    if (statusLabel_)
        statusLabel_->setText(text);
}

void ModalForm::setHint(const QString& text)
{
    if (hint_)
        hint_->setText(text);
}

void ModalForm::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // A focused button is left out here so that Enter presses it instead of passing it by. Without
    // any focused widget the cast gives null and the focus moves on as well.
    if (enter && enterMovesToNext_ && !qobject_cast<QAbstractButton*>(focusWidget())) {
        focusNextChild();
        return;
    }
    if (enter && qobject_cast<QAbstractButton*>(focusWidget())) {
        // The focused button is clicked directly and the event ends here; passed on, QDialog could
        // press its default button too.
        static_cast<QAbstractButton*>(focusWidget())->click();
        return;
    }
    // Other keys keep QDialog's handling, such as Esc rejecting the dialog, and so does Enter in a
    // field while enterMovesToNext_ is off.
    QDialog::keyPressEvent(event);
}

namespace {

class LeaveFilter final : public QObject {
public:
    // The filter is a child of the widget it watches and is deleted with it, so nobody has to
    // remove it.
    LeaveFilter(QWidget* widget, std::function<void()> handler) : QObject(widget), handler_(std::move(handler)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A filter sees the event before the widget does, so the handler runs before the field has
        // processed its own loss of focus.
        if (event->type() == QEvent::FocusOut && movesOnWithinWindow(static_cast<QWidget*>(watched)))
            handler_();
        return QObject::eventFilter(watched, event);
    }

private:
    // The focus has already moved when the field hears of it. Only a move to
    // another control of the same, open window counts as leaving the field:
    // switching to another program, opening a pick list or a message over
    // the window, or the window closing leave the field as it is.
    static bool movesOnWithinWindow(QWidget* field)
    {
        const QWidget* next = QApplication::focusWidget();
        return next && next != field && next->window() == field->window() && field->window()->isVisible();
    }

    std::function<void()> handler_;
};

}  // namespace

void OnLeave(QWidget* widget, std::function<void()> handler)
{
    // Each call installs a further filter; a second handler for the same widget is added to the
    // first and does not replace it.
    widget->installEventFilter(new LeaveFilter(widget, std::move(handler)));
}

void CentreWindow(QWidget& window)
{
    QRect area;
    if (QWidget* parent = window.parentWidget())
        area = parent->window()->geometry();
    else if (const QScreen* screen = QGuiApplication::primaryScreen())
        area = screen->availableGeometry();
    // The window needs its final size before this call. Over a parent at (100, 100) of 800 by 600
    // the centre is (499, 399), so a window of 400 by 300 moves to (299, 249).
    window.move(area.center() - QPoint(window.width() / 2, window.height() / 2));
}

}  // namespace kestrova
