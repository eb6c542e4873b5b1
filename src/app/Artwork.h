#pragma once
// The main window's pictures: the banner, the start picture and one flat icon
// per command in one consistent style. The shapes are SVG drawings in the
// program's resources (:/art); captions and titles are drawn as text.

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <QStringList>

namespace kestrova {

// Accent colour of a function panel.
QColor PanelAccent(const QString& panel);

// The icon of a command, by its caption.
QIcon CommandIcon(const QString& caption, const QColor& accent);
QPixmap CommandPicture(const QString& caption, const QColor& accent, int size);

QPixmap BannerPicture(int width, int height);
// The picture of the start panel; its hint ("请在左侧选择功能分类…") is
// left out where it means nothing (关于软件).
enum class StartHint { Shown, Left };
QPixmap StartPicture(int width, int height, StartHint hint = StartHint::Shown);

// The program's own icon (windows, desktop entry).
QIcon ApplicationIcon();

// Every drawing file the pictures above are made of, by name (":/art/NAME.svg").
QStringList ArtworkFiles();
// One drawing in a panel's colours, stretched to size; a null pixmap, and a
// warning in the log, when the file is missing from the resources or broken.
QPixmap ArtworkPicture(const QString& name, const QColor& accent, QSize size);

// The calligraphic face of the panels (华文行楷 on the systems the layouts were made for).
QString CalligraphyFamily();
// The face that stands in for 宋体.
QString SongFamily();

}  // namespace kestrova
