/*
 * Shows one help page in a dialog with a text browser. A page file in the Help folder under the
 * start directory takes precedence over the copy built into the program. pageExists looks in the
 * same two places, so callers can ask before they construct a viewer.
 */
#include "app/HelpViewer.h"

#include "ui/ModalForm.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

// The help pages are linked in from a static library: register them by hand.
static void registerHelpPages() { Q_INIT_RESOURCE(help); }

namespace kestrova {

HelpViewer::HelpViewer(const QString& startDirectory, const QString& page, const QString& title, QWidget* parent)
    : QDialog(parent)
{
    // The built-in pages must be registered before the browser is given a source, or a qrc address
    // would find nothing.
    registerHelpPages();
    setObjectName(u"HelpViewer"_s);
    setWindowTitle(title);
    resize(760, 560);
    auto* layout = new QVBoxLayout(this);
    browser_ = new QTextBrowser(this);
    browser_->setObjectName(u"browser"_s);
    browser_->setOpenExternalLinks(true);
    layout->addWidget(browser_);
    auto* close = new QPushButton(u"退出"_s, this);
    close->setObjectName(u"退出"_s);
    close->setAutoDefault(false);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(close, 0, Qt::AlignRight);
    CentreWindow(*this);

    // Pages link to each other by relative names, looked up where the page is.
    const QString local = QDir(startDirectory).absoluteFilePath(u"Help/"_s + page);
    // One test decides both the search path and the source, so a page from disk has its links
    // looked up on disk and a built-in page among the built-in ones.
    const bool own = QFile::exists(local);
    browser_->setSearchPaths({own ? QFileInfo(local).absolutePath() : u":/help"_s});
    browser_->setSource(own ? QUrl::fromLocalFile(local) : QUrl(u"qrc:/help/"_s + page));
}

bool HelpViewer::pageExists(const QString& startDirectory, const QString& page)
{
    // This static method can run before a viewer has been constructed, so it registers the pages
    // itself.
    registerHelpPages();
    return QFile::exists(QDir(startDirectory).absoluteFilePath(u"Help/"_s + page)) ||
           QFile::exists(u":/help/"_s + page);
}

QString HelpViewer::html() const { return browser_->toHtml(); }

}  // namespace kestrova
