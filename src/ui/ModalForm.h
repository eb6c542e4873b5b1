#pragma once
// The frame of the function windows: a fixed-size modal dialog with a
// heading panel at the top and a status bar whose first panel reads
// "操作提示" and whose second holds the window's hint.

#include "ui/widgets/RefusalSink.h"
#include <QDialog>
#include <QLabel>
#include <functional>

namespace kestrova {

class AppContext;

// Said once in the hint of a window whose fields and grid open pick lists:
// F4 (or Alt+Down) opens them as a double-click does.
inline const QString kOpenListHint = QStringLiteral("按F4也可打开清单。");

class ModalForm : public QDialog, public RefusalSink {
    Q_OBJECT
public:
    enum class Frame { HeadingAndStatus, HeadingOnly };

    // `client` is the whole client area, heading and status bar included.
    ModalForm(AppContext& context, const QString& objectName, const QString& windowTitle, QSize client,
              Frame frame = Frame::HeadingAndStatus, QWidget* parent = nullptr);
    ~ModalForm() override;

    AppContext& context() const { return context_; }

    // What one of its widgets refused, told through the message service.
    void showRefusal(const QString& text) override;

    void setHeading(const QString& text);
    QString heading() const { return heading_->text(); }
    void setHint(const QString& text);
    // The first status-bar panel ("操作提示" unless set).
    void setStatusLabel(const QString& text);
    QString hint() const { return hint_->text(); }

    // The area between heading and status bar, for the window's own controls.
    QWidget* body() const { return body_; }

    // Enter moves the focus to the next control in tab order (buttons still click).
    void setEnterMovesToNext(bool on) { enterMovesToNext_ = on; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void build(Frame frame);

    AppContext& context_;
    QLabel* heading_ = nullptr;
    QLabel* hint_ = nullptr;
    QLabel* statusLabel_ = nullptr;
    QWidget* body_ = nullptr;
    bool enterMovesToNext_ = false;
};

// Calls `handler` when the focus leaves `widget` for another control of the
// same window (the "leaving a field" checks of the windows); losing the
// focus to another window or program, or with the window closing, is not
// leaving the field.
void OnLeave(QWidget* widget, std::function<void()> handler);

// Centres a window over its parent, or on the screen without one.
void CentreWindow(QWidget& window);

}  // namespace kestrova
