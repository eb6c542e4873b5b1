#pragma once
// Draws a page model with QPainter: onto a printer, a PDF file or the
// print preview. Positions are taken from the paper's corner, so the device
// must paint the full page (QPrinter::setFullPage, no margins).

#include "values/Status.h"
#include "report_engine/PageModel.h"

#include <QFont>

class QPagedPaintDevice;
class QPainter;
class QPrinter;

namespace kestrova {

// The installed face that stands in for a face the layouts name:
// 宋体 → Noto Serif CJK SC, 华文中宋 → Noto Serif CJK SC bold,
// 华文行楷 and 楷体_GB2312 → AR PL UKai CN; a face that is installed is
// taken as it is.
QFont ResolveFont(const ReportFont& face);

// What a text item is drawn as in a box `width` device pixels wide: as it
// is when it fits. A figure ("1,234,567.80") that does not fit drops its
// grouping commas, then is drawn smaller, down to 6 pt, and is cut at the
// box only beyond that: it is never shortened. Other text is drawn smaller
// only down to four fifths of its size, so that it stays readable, and is
// then cut to the box's width with "…".
struct DrawnText {
    QFont font;
    QString text;
};
DrawnText FitTextToBox(const QString& text, const ReportFont& face, double width, const QPaintDevice* device);

// One page on a painter whose device has the given resolution (dots per inch);
// each text as FitTextToBox makes it.
void PaintPage(QPainter& painter, const ReportPage& page, double dpiX, double dpiY);

// Sets the printer up for the model's paper: full page, no margins.
void PreparePrinter(QPrinter& printer, const PageModel& model);

// Paints every page, or those of the device's page ranges when it has any
// (the printer dialog's "pages from … to"). False when painting cannot start.
bool PaintReport(const PageModel& model, QPagedPaintDevice& device);

// Writes the model as a PDF file (OutputFile: complete or not at all).
Status WriteReportPdf(const PageModel& model, const QString& path);

}  // namespace kestrova
