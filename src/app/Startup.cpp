#include "app/Startup.h"

#include "app/Artwork.h"
#include "app/MainForm.h"
#include "store/Wharnel.h"
#include "ui/MessageService.h"

#include <QApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QTranslator>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace kestrova {

void SetUpApplication(QApplication& app)
{
    app.setApplicationName(u"Kestrova"_s);
    // 宋体 9 pt; the Chinese faces the layouts name are stood in for by Noto CJK.
    QFont font(SongFamily());
    font.setPointSize(9);
    app.setFont(font);
    // Qt's own dialogs (print preview, file choosers) in Chinese as well.
    auto* translator = new QTranslator(&app);
    if (translator->load(u"qtbase_zh_CN"_s, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
}

int RunProgram(const QString& startDirectory, const Clock& clock, MessageService& messages, WindowOpener& opener,
               bool runEventLoop)
{
    WharnelOpening opening = OpenWharnel(startDirectory);
    if (!opening.ok()) {
        std::fprintf(stderr, "kestrova: %s\n", opening.error.toLocal8Bit().constData());
        messages.warning(opening.newerDatabase ? opening.error : kDriverMessage);
        return 1;
    }
    TMainForm mainForm(std::move(opening.db), startDirectory, clock, messages, opener);
    mainForm.show();
    if (!mainForm.Login())
        return 0;  // cancelled: the program ends without the shutdown copy
    if (!runEventLoop)
        return 0;
    return QApplication::exec();
}

}  // namespace kestrova
