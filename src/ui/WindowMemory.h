#pragma once
// What each operator last left on the screen, kept between runs in the
// user's settings file (~/.config/Kestrova/Kestrova.ini): the main
// window's size and position, and the column widths of every grid of a
// window that the operator changed. A remembered size is used again only
// when it fits the screens of this start.

#include <QList>
#include <QObject>
#include <QRect>
#include <QString>
#include <memory>

class QSettings;
class QWidget;

namespace kestrova {

// Whether a window of this frame lies wholly within one of the screens'
// available areas (no part under a panel or off the desktop).
bool FitsOnScreens(const QRect& frame, const QList<QRect>& screens);

// The available areas of the screens of this start.
QList<QRect> AvailableScreenAreas();

class WindowMemory : public QObject {
    Q_OBJECT
public:
    // `file` empty: the user's settings file of the program.
    explicit WindowMemory(const QString& file = {}, QObject* parent = nullptr);
    ~WindowMemory() override;

    // The logged-in operator; empty until the login. Grids' widths are
    // remembered only while someone is logged in.
    void setOperator(const QString& name);
    const QString& operatorName() const { return operator_; }

    // Saves the window's normal geometry and whether it is maximized.
    void saveMainWindow(const QWidget& window);
    // Puts the window where the operator left it; false (and the window
    // left as it is) when nothing is remembered or it would not fit on
    // `screens`.
    bool restoreMainWindow(QWidget& window, const QList<QRect>& screens);

    // Grid column widths: read when a window is shown, written when it is
    // hidden (watches every window of the application).
    void watchWindows();
    void restoreColumns(QWidget& window);
    void saveColumns(const QWidget& window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString operatorGroup() const;

    std::unique_ptr<QSettings> settings_;
    QString operator_;
};

}  // namespace kestrova
