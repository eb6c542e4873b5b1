#pragma once
// The services a window measured in a benchmark runs with: no boxes and no
// other windows (a question is answered Yes, an error is printed).

#include "ui/MessageService.h"
#include "ui/WindowOpener.h"

#include <QDialog>
#include <cstdio>

namespace kestrova::bench {

class SilentMessages final : public MessageService {
public:
    QMessageBox::StandardButton ask(const MessageRequest& r) override
    {
        if (r.icon == QMessageBox::Critical)
            std::fprintf(stderr, "error: %s\n", r.text.toUtf8().constData());
        return r.buttons & QMessageBox::Yes ? QMessageBox::Yes : QMessageBox::Ok;
    }
};

class NoWindows final : public WindowOpener {
public:
    int exec(QDialog&) override { return QDialog::Rejected; }
    bool startDetached(const QString&, const QStringList&) override { return false; }
    bool openDocument(const QString&) override { return false; }
    bool hasProgramFor(const QString&) override { return false; }
};

}  // namespace kestrova::bench
