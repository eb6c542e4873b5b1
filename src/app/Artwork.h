#pragma once
// The main window's pictures, drawn at run time: the banner, the start
// picture and one flat icon per command in one consistent style.

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QString>

namespace kestrova {

// Accent colour of a function panel.
QColor PanelAccent(const QString& panel);

// The icon of a command, by its caption.
QIcon CommandIcon(const QString& caption, const QColor& accent);
QPixmap CommandPicture(const QString& caption, const QColor& accent, int size);

QPixmap BannerPicture(int width, int height);
QPixmap StartPicture(int width, int height);

// The calligraphic face of the panels (华文行楷 on the systems the layouts were made for).
QString CalligraphyFamily();
// The face that stands in for 宋体.
QString SongFamily();

}  // namespace kestrova
