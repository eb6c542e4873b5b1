/*
 * Remembers per operator where the main window stood and how wide grid columns were made, in an
 * INI file under a group named after the operator. saveMainWindow and restoreMainWindow are called
 * directly, while watchWindows installs an event filter that restores column widths when a window
 * is shown and saves them when it is hidden. With no operator set, saving and restoring do
 * nothing, so setOperator has to come first. Widths are stored as short texts that ReadWidths
 * checks again on the way back.
 */
#include "ui/WindowMemory.h"

#include "ui/widgets/FooterGrid.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace kestrova {

namespace {
// A remembered column narrower than this, or wider than the widest screen,
// is not used.
constexpr int kNarrowestColumn = 8;

int WidestScreen()
{
    int widest = 0;
    for (const QRect& area : AvailableScreenAreas())
        widest = qMax(widest, area.width());
    // With no screen reported the widest would be 0 and every remembered column would be refused,
    // so a fixed limit stands in.
    return widest > 0 ? widest : 4096;
}

// "4:1=120" — header column count, column, width.
QStringList WidthsText(const FooterGrid::Widths& widths)
{
    QStringList text;
    for (auto count = widths.cbegin(); count != widths.cend(); ++count)
        for (auto column = count->cbegin(); column != count->cend(); ++column)
            text << u"%1:%2=%3"_s.arg(count.key()).arg(column.key()).arg(column.value());
    // Sorting makes equal widths give equal lists whatever order the containers yield, which
    // saveColumns relies on when it compares with the stored list.
    text.sort();
    return text;
}

FooterGrid::Widths ReadWidths(const QStringList& text, int widest)
{
    FooterGrid::Widths widths;
    for (const QString& item : text) {
        const int colon = item.indexOf(u':');
        const int equals = item.indexOf(u'=');
        // A missing equals sign is -1 and so lies before the colon, which means this test also
        // drops items without one.
        if (colon < 0 || equals < colon)
            continue;
        bool countOk = false, columnOk = false, widthOk = false;
        const int count = item.left(colon).toInt(&countOk);
        const int column = item.mid(colon + 1, equals - colon - 1).toInt(&columnOk);
        const int width = item.mid(equals + 1).toInt(&widthOk);
        // "4:1=120" is read as count 4, column 1, width 120. "4:4=120" is dropped because columns
        // run from 0 to 3, and "4:1=5" because it is too narrow.
        if (countOk && columnOk && widthOk && column >= 0 && column < count && width >= kNarrowestColumn &&
            width <= widest)
            widths[count][column] = width;
    }
    return widths;
}

// A window's grids, each with a name that stays the same between runs.
QList<std::pair<QString, FooterGrid*>> NamedGrids(const QWidget& window)
{
    QList<std::pair<QString, FooterGrid*>> named;
    const QList<FooterGrid*> grids = window.findChildren<FooterGrid*>();
    for (int i = 0; i < grids.size(); ++i) {
        const QString name = grids[i]->objectName();
        // Unnamed grids are called by their place among all grids: of three with only the second
        // named, the others are grid1 and grid3. Inserting a grid before them therefore changes
        // the key their widths are found under.
        named.append({name.isEmpty() ? u"grid%1"_s.arg(i + 1) : name, grids[i]});
    }
    return named;
}

QString WindowKey(const QWidget& window)
{
    // The key comes from the class, so all windows of one class share their remembered widths.
    return QString::fromLatin1(window.metaObject()->className()).replace(u"::"_s, u"."_s);
}
}  // namespace

bool FitsOnScreens(const QRect& frame, const QList<QRect>& screens)
{
    if (!frame.isValid())
        return false;
    // One screen must hold the whole frame; a window stretched across two adjoining screens is
    // refused.
    for (const QRect& area : screens)
        if (area.contains(frame))
            return true;
    return false;
}

QList<QRect> AvailableScreenAreas()
{
    QList<QRect> areas;
    for (const QScreen* screen : QGuiApplication::screens())
        areas << screen->availableGeometry();
    return areas;
}

WindowMemory::WindowMemory(const QString& file, QObject* parent) : QObject(parent)
{
    settings_ = file.isEmpty() ? std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                                             u"Kestrova"_s, u"Kestrova"_s)
                               : std::make_unique<QSettings>(file, QSettings::IniFormat);
}

WindowMemory::~WindowMemory() = default;

void WindowMemory::setOperator(const QString& name) { operator_ = name; }

QString WindowMemory::operatorGroup() const
{
    // A name may hold the settings' group separators.
    QString name = operator_;
    // The percent sign goes first, or the ones added for the separators would be escaped again.
    // "a/b%" becomes "a%2Fb%25", so different names cannot end up in the same group.
    name.replace(u'%', u"%25"_s).replace(u'/', u"%2F"_s).replace(u'\\', u"%5C"_s);
    return u"operators/"_s + name;
}

void WindowMemory::saveMainWindow(const QWidget& window)
{
    if (operator_.isEmpty())
        return;
    settings_->beginGroup(operatorGroup());
    // A maximized window's own geometry fills the screen, so its normal geometry is stored, to be
    // returned to when the window is un-maximized.
    settings_->setValue(u"MainWindow/geometry"_s, window.isMaximized() ? window.normalGeometry() : window.geometry());
    settings_->setValue(u"MainWindow/maximized"_s, window.isMaximized());
    settings_->endGroup();
    // Writes to disk now instead of waiting for QSettings to do so later.
    settings_->sync();
}

bool WindowMemory::restoreMainWindow(QWidget& window, const QList<QRect>& screens)
{
    if (operator_.isEmpty())
        return false;
    settings_->beginGroup(operatorGroup());
    // A missing entry gives a null rectangle, which the validity check below refuses.
    const QRect geometry = settings_->value(u"MainWindow/geometry"_s).toRect();
    const bool maximized = settings_->value(u"MainWindow/maximized"_s).toBool();
    settings_->endGroup();
    // The frame around the client area, as the window has it now.
    const QRect frame = geometry.marginsAdded(QMargins(window.geometry().left() - window.frameGeometry().left(),
                                                       window.geometry().top() - window.frameGeometry().top(),
                                                       window.frameGeometry().right() - window.geometry().right(),
                                                       window.frameGeometry().bottom() - window.geometry().bottom()));
    if (!geometry.isValid() || geometry.width() < window.minimumWidth() ||
        geometry.height() < window.minimumHeight() || !FitsOnScreens(frame, screens))
        return false;
    // The normal geometry is set before maximizing, so the window has its remembered size to go
    // back to.
    window.setGeometry(geometry);
    if (maximized)
        window.setWindowState(window.windowState() | Qt::WindowMaximized);
    return true;
}

// A filter on the application object sees the events of its widgets, so windows need no
// registration of their own.
void WindowMemory::watchWindows() { qApp->installEventFilter(this); }

void WindowMemory::restoreColumns(QWidget& window)
{
    if (operator_.isEmpty())
        return;
    const int widest = WidestScreen();
    settings_->beginGroup(operatorGroup() + u"/columns/"_s + WindowKey(window));
    // Grids without an entry are left as they are. Only grids that exist when the window is shown
    // are found here, so one created later keeps its default widths.
    for (const auto& [name, grid] : NamedGrids(window))
        if (settings_->contains(name))
            grid->setChangedWidths(ReadWidths(settings_->value(name).toStringList(), widest));
    settings_->endGroup();
}

void WindowMemory::saveColumns(const QWidget& window)
{
    if (operator_.isEmpty())
        return;
    bool wrote = false;
    settings_->beginGroup(operatorGroup() + u"/columns/"_s + WindowKey(window));
    for (const auto& [name, grid] : NamedGrids(window)) {
        // A grid with no changed widths writes nothing, and an entry saved earlier stays.
        if (grid->changedWidths().isEmpty())
            continue;
        // Written again only when changed: every window that closes comes here.
        const QStringList widths = WidthsText(grid->changedWidths());
        if (settings_->value(name).toStringList() == widths)
            continue;
        settings_->setValue(name, widths);
        wrote = true;
    }
    settings_->endGroup();
    if (wrote)
        settings_->sync();
}

bool WindowMemory::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if ((type == QEvent::Show || type == QEvent::Hide) && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        // Child widgets receive show and hide events as well, so only top-level ones count.
        // Spontaneous events come from the window system, for instance on minimizing, and do not
        // mean the program opened or closed the window.
        if (widget->isWindow() && !event->spontaneous()) {
            if (type == QEvent::Show)
                restoreColumns(*widget);
            else
                saveColumns(*widget);
        }
    }
    // The event is passed on in every case; this filter watches and does not consume.
    return QObject::eventFilter(watched, event);
}

}  // namespace kestrova
