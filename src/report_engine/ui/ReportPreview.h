#pragma once
// The modal print preview of a laid-out report: zoom, page navigation and
// the print command with the printer dialog (printer, copies, page range)
// come from Qt's preview window; a toolbar action "保存为PDF" writes the
// pages to a PDF file. The window is named after the report (its class
// name), so callers and tests can tell which report is shown.

#include "report_engine/PageModel.h"

#include <QPrintPreviewDialog>
#include <functional>

class QAction;

namespace kestrova {

inline const QString kSavePdfText = QStringLiteral("保存为PDF");
inline const QString kPdfFilter = QStringLiteral("PDF 文件 (*.pdf)");
inline const QString kPdfFailedText = QStringLiteral("不能写入文件:");

class ReportPreviewDialog : public QPrintPreviewDialog {
    Q_OBJECT
public:
    // `documentName` names the print job and the suggested PDF file.
    ReportPreviewDialog(PageModel model, const QString& documentName, QWidget* parent = nullptr);

    const PageModel& model() const { return model_; }
    QAction* savePdfAction() const { return savePdf_; }
    // The pages the preview shows, after drawing them anew.
    int previewPageCount();

    // Asks for the PDF file name ("" cancels); by default a file dialog.
    using PathAsker = std::function<QString(QWidget* parent, const QString& suggested)>;
    void setPdfPathAsker(PathAsker asker) { askPath_ = std::move(asker); }
    // Shows a failure to write the file; by default a message box.
    using FailureReporter = std::function<void(const QString& message)>;
    void setFailureReporter(FailureReporter reporter) { reportFailure_ = std::move(reporter); }

    // Asks for a file name and writes the PDF; false when cancelled or failed.
    bool savePdf();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void keepTopAcrossZoom();

    PageModel model_;
    double zoomAnchor_ = -1;  // the scene line at the top of the view when a zoom began; -1: none
    QString documentName_;
    QAction* savePdf_ = nullptr;
    PathAsker askPath_;
    FailureReporter reportFailure_;
};

}  // namespace kestrova
