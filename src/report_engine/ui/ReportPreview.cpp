/*
 * Shows a laid-out report in Qt's print preview and adds saving as PDF, a close button and a
 * steadier zoom. The dialog keeps its own copy of the model, and preview, printing and PDF all
 * paint from it, so the pages are not laid out again. The additions hook into child widgets that
 * the Qt dialog builds for itself; they are looked up at run time, and where one is not found the
 * addition that needs it is left out.
 */
#include "report_engine/ui/ReportPreview.h"

#include "report_engine/ui/ReportPainter.h"

#include <QAction>
#include <QBoxLayout>
#include <QGraphicsView>
#include <QScrollBar>
#include <QToolButton>
#include <QPushButton>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QScreen>
#include <QStyle>
#include <QToolBar>

using namespace Qt::StringLiterals;

namespace kestrova {

ReportPreviewDialog::ReportPreviewDialog(PageModel model, const QString& documentName, QWidget* parent)
    : QPrintPreviewDialog(parent), model_(std::move(model)), documentName_(documentName)
{
    // Reads the member, because the parameter has been moved from.
    setObjectName(model_.name);
    setWindowTitle(u"打印预览"_s);
    PreparePrinter(*printer(), model_);
    // Must follow PreparePrinter, which sets the document name to the report's own name.
    printer()->setDocName(documentName_);
    // Emitted whenever the preview or the printer needs the pages, so the handler must be able to
    // run repeatedly; it only reads the model.
    connect(this, &QPrintPreviewDialog::paintRequested, this,
            [this](QPrinter* target) { PaintReport(model_, *target); });

    savePdf_ = new QAction(style()->standardIcon(QStyle::SP_DialogSaveButton), kSavePdfText, this);
    savePdf_->setObjectName(u"savePdf"_s);
    savePdf_->setToolTip(kSavePdfText);
    connect(savePdf_, &QAction::triggered, this, [this] { savePdf(); });
    if (QToolBar* bar = findChild<QToolBar*>())
        bar->addAction(savePdf_);
    keepTopAcrossZoom();
    // 关闭 under the page, where a dialog's buttons are looked for.
    if (auto* box = qobject_cast<QBoxLayout*>(layout())) {
        auto* row = new QHBoxLayout;
        row->setContentsMargins(6, 0, 6, 6);
        row->addStretch(1);
        auto* close = new QPushButton(u"关闭"_s, this);
        close->setObjectName(u"closeButton"_s);
        // Keeps the Enter key from pressing this button, and so closing the preview, while the
        // focus is elsewhere in the dialog.
        close->setAutoDefault(false);
        connect(close, &QPushButton::clicked, this, &QDialog::reject);
        row->addWidget(close);
        box->addLayout(row);
    }

    // savePdf asks for the path and reports a failure through these two callables, so it does not
    // depend on the dialogs behind them.
    askPath_ = [](QWidget* owner, const QString& suggested) {
        return QFileDialog::getSaveFileName(owner, kSavePdfText, suggested, kPdfFilter);
    };
    reportFailure_ = [this](const QString& message) { QMessageBox::warning(this, windowTitle(), message); };

    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // At most 1000 wide and nine tenths of the free height: a free area of 1920 x 1040 gives
        // 1000 x 936.
        resize(std::min(area.width(), 1000), area.height() * 9 / 10);
    }
}

// Zooming in or out keeps at the top of the view what was there (the
// note's heading, usually), instead of keeping the page's middle in the
// middle and scrolling the printed part away.
void ReportPreviewDialog::keepTopAcrossZoom()
{
    auto* preview = findChild<QPrintPreviewWidget*>();
    auto* view = preview ? preview->findChild<QGraphicsView*>() : nullptr;
    if (!view)
        return;
    for (auto* button : findChildren<QToolButton*>()) {
        QAction* action = button->defaultAction();
        // The zoom buttons are known only by their action's text, in English or Chinese depending
        // on the loaded translation. Under another wording they are passed over and zoom in Qt's
        // usual way.
        if (!action || !QStringList{u"Zoom in"_s, u"Zoom out"_s, u"放大"_s, u"缩小"_s}.contains(action->text()))
            continue;
        // The press arrives before the action is triggered, while the view still has its old
        // scale; that is when the anchor has to be read.
        button->installEventFilter(this);
        // After the preview has laid its pages out at the new size.
        connect(action, &QAction::triggered, this, [this, view] {
            QMetaObject::invokeMethod(this, [this, view] {
                // Negative means no position was noted, as when the action is triggered without a
                // mouse press on the button.
                if (zoomAnchor_ < 0)
                    return;
                const double top = view->mapToScene(view->viewport()->rect().topLeft()).y();
                QScrollBar* bar = view->verticalScrollBar();
                // The scroll bar counts pixels and the anchor scene units, so the distance is
                // multiplied by the vertical scale. With the anchor at 50, the top now at 80 and a
                // scale of 2, the bar moves back by 60.
                bar->setValue(bar->value() + qRound((zoomAnchor_ - top) * view->transform().m22()));
                zoomAnchor_ = -1;
            }, Qt::QueuedConnection);
        });
    }
}

bool ReportPreviewDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress)
        if (auto* view = findChild<QPrintPreviewWidget*>() ? findChild<QPrintPreviewWidget*>()->findChild<QGraphicsView*>()
                                                          : nullptr)
            zoomAnchor_ = view->mapToScene(view->viewport()->rect().topLeft()).y();
    // The press is only observed; it is passed on so that the button still works.
    return QPrintPreviewDialog::eventFilter(watched, event);
}

int ReportPreviewDialog::previewPageCount()
{
    QPrintPreviewWidget* view = findChild<QPrintPreviewWidget*>();
    if (!view)
        return 0;
    // The pages are counted when the preview is generated, so it is generated now; otherwise the
    // count could be that of a dialog not yet shown.
    view->updatePreview();
    return view->pageCount();
}

bool ReportPreviewDialog::savePdf()
{
    const QString suggested = QDir::home().filePath(documentName_ + u".pdf"_s);
    QString path = askPath_(this, suggested);
    // An empty path means the choice was cancelled: false without a message, unlike a failed
    // write.
    if (path.isEmpty())
        return false;
    // Adds the suffix only where it is missing in either case: "note" becomes "note.pdf", while
    // "note.PDF" stays.
    if (!path.endsWith(u".pdf"_s, Qt::CaseInsensitive))
        path += u".pdf"_s;
    if (Status written = WriteReportPdf(model_, path); !written) {
        QString text = kPdfFailedText + QDir::toNativeSeparators(path);
        // The cause goes on a second line, and only when there is wording for it.
        if (const QString cause = CauseText(written.cause); !cause.isEmpty())
            text += u'\n' + cause;
        reportFailure_(text);
        return false;
    }
    return true;
}

}  // namespace kestrova
