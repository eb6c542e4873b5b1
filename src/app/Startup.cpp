#include "app/Startup.h"

#include "app/Artwork.h"
#include "app/MainForm.h"
#include "store/Wharnel.h"
#include "ui/MessageService.h"

#include <QApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QCommandLineParser>
#include <QDir>
#include <QTranslator>

using namespace Qt::StringLiterals;

namespace kestrova {

void SetUpApplication(QApplication& app)
{
    app.setApplicationName(u"Kestrova"_s);
    // A Chinese desktop whatever the machine's language: Qt's dialogs, the
    // calendar of the date edits, their month and day names.
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    app.setApplicationVersion(QStringLiteral(KESTROVA_VERSION));
    // 宋体 9 pt; the Chinese faces the layouts name are stood in for by Noto CJK.
    QFont font(SongFamily());
    font.setPointSize(9);
    app.setFont(font);
    QApplication::setWindowIcon(ApplicationIcon());
    // Qt's own dialogs (print preview, file choosers) in Chinese as well.
    auto* translator = new QTranslator(&app);
    if (translator->load(u"qtbase_zh_CN"_s, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
}

StartRequest ReadCommandLine(const QStringList& arguments, const QString& currentDirectory,
                             const QString& environmentHome)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(u"Kestrova 仓库管理"_s);
    const QCommandLineOption help({u"h"_s, u"help"_s}, u"显示本说明"_s);
    const QCommandLineOption version({u"v"_s, u"version"_s}, u"显示版本"_s);
    const QCommandLineOption home(u"home"_s, u"起始目录: 数据库 Data/LibDB.mdb 和备份所在的目录 (默认为环境变量 KESTROVA_HOME, 没有时为当前目录)"_s,
                                  u"目录"_s);
    parser.addOptions({help, version, home});
    StartRequest request;
    if (!parser.parse(arguments)) {
        request.run = false;
        request.toError = true;
        request.exitCode = 2;
        request.text = parser.errorText() + u"\n\n"_s + parser.helpText();
        return request;
    }
    if (parser.isSet(help)) {
        request.run = false;
        request.text = parser.helpText();
        return request;
    }
    if (parser.isSet(version)) {
        request.run = false;
        request.text = u"Kestrova %1\n"_s.arg(QStringLiteral(KESTROVA_VERSION));
        return request;
    }
    if (!parser.positionalArguments().isEmpty()) {
        request.run = false;
        request.toError = true;
        request.exitCode = 2;
        request.text = u"不明白的参数: %1\n\n"_s.arg(parser.positionalArguments().join(u' ')) + parser.helpText();
        return request;
    }
    if (parser.isSet(home) && parser.value(home).isEmpty()) {
        request.run = false;
        request.toError = true;
        request.exitCode = 2;
        request.text = u"--home 后面缺少目录\n"_s;
        return request;
    }
    request.home = ChooseStartDirectory(parser.isSet(home) ? parser.value(home) : QString(), environmentHome,
                                        currentDirectory);
    return request;
}

int RunProgram(const QString& startDirectory, const Clock& clock, MessageService& messages, WindowOpener& opener,
               bool runEventLoop)
{
    WharnelOpening opening = OpenWharnel(startDirectory);
    if (!opening.ok()) {
        // The reason in full goes to standard error; the box says what the user can do.
        std::fprintf(stderr, "kestrova: %s\n", opening.error.toLocal8Bit().constData());
        QString shown = opening.newerDatabase ? opening.error : kDriverMessage;
        if (const QString cause = CauseText(opening.cause); !cause.isEmpty() && !opening.newerDatabase)
            shown += u"\n"_s + cause;
        messages.warning(shown);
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
