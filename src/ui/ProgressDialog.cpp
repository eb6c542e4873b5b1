/*
 * Wraps a QProgressDialog in a callback that the work calls with its done and total counts and
 * that returns false once the user has cancelled. The progress callback shares ownership of the
 * dialog, while the close callback holds it only weakly; a shared flag tells copies still held
 * elsewhere that the dialog was closed.
 */
#include "ui/ProgressDialog.h"

#include <QApplication>
#include <QProgressDialog>
#include <QPointer>
#include <algorithm>
#include <memory>

using namespace Qt::StringLiterals;

namespace kestrova {

namespace {

struct Made {
    Progress progress;
    std::function<void()> close;
};

Made makeDialog(QWidget* parent, const QString& label, bool cancellable)
{
    auto dialog = std::shared_ptr<QProgressDialog>(new QProgressDialog(label, QString(), 0, 0, parent),
                                                   [](QProgressDialog* d) {
                                                       // reset() stops the timer that would show it again later.
                                                       d->reset();
                                                       d->hide();
                                                       delete d;
                                                   });
    dialog->setObjectName(u"ProgressDialog"_s);
    dialog->setWindowTitle(QApplication::applicationName());
    dialog->setWindowModality(Qt::WindowModal);
    dialog->setMinimumDuration(500);
    // With either left on, reaching the maximum would reset or hide the dialog while the work may
    // still be reporting.
    dialog->setAutoReset(false);
    dialog->setAutoClose(false);
    if (cancellable)
        dialog->setCancelButtonText(u"取消"_s);
    auto closed = std::make_shared<bool>(false);
    Made made;
    made.progress = [dialog, closed](qint64 done, qint64 total) {
        // A late report after closing must not bring the dialog back; true lets the work carry on.
        if (*closed)
            return true;
        // The bar counts in thousandths so that byte counts fit an int.
        dialog->setMaximum(total > 0 ? 1000 : 0);
        // 1500 of 6000 gives 250 thousandths; the clamp holds a count beyond the total at 1000. An
        // unknown total (0 or less) shows a busy bar.
        dialog->setValue(total > 0 ? static_cast<int>(std::clamp<qint64>(done * 1000 / total, 0, 1000)) : 0);
        // Lets a click on the cancel button arrive before it is asked for below; other pending
        // events run here too.
        QApplication::processEvents();
        return !dialog->wasCanceled();
    };
    std::weak_ptr<QProgressDialog> weak = dialog;
    made.close = [weak, closed] {
        *closed = true;
        if (auto d = weak.lock()) {
            d->reset();
            d->hide();
        }
    };
    return made;
}

}  // namespace

Progress ProgressDialogFor(QWidget* parent, const QString& label, bool cancellable)
{
    return makeDialog(parent, label, cancellable).progress;
}

ProgressWindow::ProgressWindow(QWidget* parent, const QString& label, bool cancellable)
{
    Made made = makeDialog(parent, label, cancellable);
    progress_ = std::move(made.progress);
    close_ = std::move(made.close);
}

void ProgressWindow::close()
{
    if (close_)
        close_();
    // Gives up this window's share of the dialog, which is deleted once no copy of the callback
    // remains. Closing again, as the destructor does, is harmless.
    progress_ = {};
}

}  // namespace kestrova
