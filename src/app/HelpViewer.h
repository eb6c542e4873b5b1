#pragma once
// The in-program viewer of the help pages shipped with the program.

#include <QDialog>
#include <QString>

class QTextBrowser;

namespace kestrova {

class HelpViewer : public QDialog {
    Q_OBJECT
public:
    // Shows Help/<page> under the start directory when present, else the built-in page.
    HelpViewer(const QString& startDirectory, const QString& page, const QString& title, QWidget* parent = nullptr);

    QString html() const;
    // Whether the page is there: Help/<page> under the start directory or among the pages shipped.
    static bool pageExists(const QString& startDirectory, const QString& page);

private:
    QTextBrowser* browser_;
};

}  // namespace kestrova
