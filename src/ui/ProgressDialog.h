#pragma once
// A progress dialog for work that takes longer than a moment: it appears
// only after half a second, shows the label and how far the work is, and
// offers 取消 when the work can stop safely.

#include "values/Progress.h"

#include <QString>
#include <functional>

class QWidget;

namespace kestrova {

// The callback to hand to the work; the dialog lives as long as the callback.
Progress ProgressDialogFor(QWidget* parent, const QString& label, bool cancellable);

// A progress dialog closed on demand, whoever still holds its callback.
class ProgressWindow {
public:
    ProgressWindow(QWidget* parent, const QString& label, bool cancellable);
    ~ProgressWindow() { close(); }
    ProgressWindow(const ProgressWindow&) = delete;
    ProgressWindow& operator=(const ProgressWindow&) = delete;

    const Progress& progress() const { return progress_; }
    void close();

private:
    Progress progress_;
    std::function<void()> close_;
};

// Runs `work` with the callback of a progress dialog and returns its result
// once the dialog is closed, so that nothing said about the work afterwards
// (a refusal, a failure) lies under it.
template <typename Work>
auto WithProgressDialog(QWidget* parent, const QString& label, bool cancellable, Work&& work)
{
    ProgressWindow window(parent, label, cancellable);
    auto result = work(window.progress());
    window.close();
    return result;
}

}  // namespace kestrova
