// kestrova-cli [--home DIR] COMMAND [OPTIONS] [FILE]
// Works on the database of the start directory (the current directory, or
// --home DIR), on SQLite or PostgreSQL as the program itself does.

#include "cli/Cli.h"
#include "store/Alias.h"
#include "store/DatabaseFiles.h"
#include "values/OutputFile.h"
#include "store/Wharnel.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>
#include <cerrno>
#include <cstdio>
#include <memory>

using namespace Qt::StringLiterals;
using namespace kestrova;

namespace {

using Command = int (*)(cli::CliContext&, const QStringList&);

Command commandOf(const QString& word)
{
    if (word == u"post"_s)
        return cli::RunPost;
    if (word == u"export"_s)
        return cli::RunExport;
    if (word == u"check"_s)
        return cli::RunCheck;
    if (word == u"backup"_s)
        return cli::RunBackup;
    return nullptr;
}

Result<std::unique_ptr<Database>> openForReading(const QDir& start)
{
    const QString alias = start.absoluteFilePath(kAliasFile);
    if (!QFileInfo::exists(alias)) {
        const QString file = start.absoluteFilePath(kDatabaseFile);
        // Not ours at all: nothing to check. An old version is one of check's findings.
        if (Status ours = CheckDatabaseFile(file, Integrity::None);
            !ours && (ours.cause == Cause::Damaged || !QFileInfo(file).isFile()))
            return ours.told(file + u": "_s + ours.message);
        return Database::openSqliteReadOnly(file);
    }
    auto settings = ReadAlias(alias);
    if (!settings)
        return settings.status();
    auto opened = Database::openPostgres(*settings);
    if (!opened)
        return opened;
    if (Status s = (*opened)->execDirect(u"SET SESSION CHARACTERISTICS AS TRANSACTION READ ONLY"_s); !s)
        return s;
    return opened;
}

}  // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);

    QStringList args = app.arguments().mid(1);
    QString home;
    bool help = false;
    QString command;
    QStringList rest;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == u"--home"_s) {
            if (i + 1 >= args.size()) {
                err << u"--home 后面缺少目录\n"_s;
                return cli::kUsage;
            }
            home = args[++i];
            if (home.isEmpty()) {
                err << u"--home 后面缺少目录\n"_s;
                return cli::kUsage;
            }
        } else if (a.startsWith(u"--home="_s)) {
            home = a.mid(7);
            if (home.isEmpty()) {
                err << u"--home 后面缺少目录\n"_s;
                return cli::kUsage;
            }
        } else if (a == u"--help"_s || a == u"-h"_s) {
            help = true;
        } else if (command.isEmpty() && !a.startsWith(u'-')) {
            command = a;
        } else {
            rest << a;
        }
    }

    if (help || command.isEmpty()) {
        if (!command.isEmpty() && !commandOf(command)) {
            err << u"未知的命令: %1\n"_s.arg(command) << cli::HelpText({});
            return cli::kUsage;
        }
        (help ? out : err) << cli::HelpText(command);
        return help ? cli::kDone : cli::kUsage;
    }
    const Command run = commandOf(command);
    if (!run) {
        err << u"未知的命令: %1\n"_s.arg(command) << cli::HelpText({});
        return cli::kUsage;
    }

    // A directory without a working database is not one of ours: it is
    // never created here.
    const QDir start(ChooseStartDirectory(home, qEnvironmentVariable(kHomeVariable), QDir::currentPath()));
    if (!QFileInfo::exists(start.absoluteFilePath(kAliasFile)) &&
        !QFileInfo::exists(start.absoluteFilePath(kDatabaseFile))) {
        err << u"%1 中没有 Kestrova 的数据库(%2 或 %3)\n"_s.arg(QDir::toNativeSeparators(start.absolutePath()),
                                                               kDatabaseFile, kAliasFile);
        return cli::kUsage;
    }
    // check changes nothing: the database is opened for reading, its schema
    // neither created nor upgraded (an old version is one of its findings).
    std::unique_ptr<Database> db;
    if (run == cli::RunCheck) {
        auto opened = openForReading(start);
        if (!opened) {
            err << u"打开数据库失败: %1\n"_s.arg(cli::Explained(opened.status()));
            return cli::kUsage;
        }
        db = std::move(*opened);
    } else {
        WharnelOpening opening = OpenWharnel(start.absolutePath(), false);
        if (!opening.ok()) {
            err << u"打开数据库失败: %1\n"_s.arg(cli::Explained(opening.failed));
            return cli::kUsage;
        }
        db = std::move(opening.db);
    }
    cli::CliContext context{start.absolutePath(), *db, Clock::system(), out, err};
    int code = run(context, rest);
    // What went to standard output counts only when it was all written.
    out.flush();
    const bool written = out.status() == QTextStream::Ok && std::fflush(stdout) == 0 && !std::ferror(stdout);
    if (!written) {
        err << u"写入标准输出失败: %1\n"_s.arg(CauseText(CauseOfErrno(errno)).isEmpty() ? u"输出没有写完"_s
                                                                                     : CauseText(CauseOfErrno(errno)));
        if (code == cli::kDone)
            code = cli::kRefused;
    }
    err.flush();
    return code;
}
