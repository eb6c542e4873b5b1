// kestrova-cli backup [-o FILE]: the program's own 数据备份, made while
// the program may be running: SQLite's online backup (one moment of the
// books, writers waiting meanwhile) or pg_dump.

#include "cli/Cli.h"

#include "store/DatabaseFiles.h"
#include "store/DatabaseHome.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace kestrova::cli {

// Without -o the copy is made by DatabaseHome::backup under today's date; with -o it goes to the
// given file after that path has been checked. A bad argument or target answers kUsage, a backup
// that could not be made answers kRefused.
int RunBackup(CliContext& context, const QStringList& args)
{
    QString target;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        // The option counts only with a value after it and while no target is set. So "-o a -o b"
        // takes a and then reports the second -o as not understood, as it does an -o at the end.
        if ((a == u"-o"_s || a == u"--output"_s) && i + 1 < args.size() && target.isEmpty()) {
            target = args[++i];
        } else {
            context.err << u"backup: 不明白的参数 %1\n"_s.arg(a) << HelpText(u"backup"_s);
            return kUsage;
        }
    }
    DatabaseHome home(context.home, context.db);
    QString written;
    if (target.isEmpty()) {
        if (!QDir(context.home).mkpath(kBackupDirectory)) {
            context.err << u"无法建立目录 %1\n"_s.arg(home.path(kBackupDirectory));
            return kRefused;
        }
        auto made = home.backup(context.clock.today());
        if (!made) {
            context.err << Explained(made.status(), u"备份失败"_s) << u"\n"_s;
            return kRefused;
        }
        written = *made;
    } else {
        // A relative name is taken from the current directory, not from context.home, and its
        // directory must exist already; only the default backup directory is created.
        written = QFileInfo(target).absoluteFilePath();
        if (!QFileInfo(written).absoluteDir().exists()) {
            context.err << u"目录 %1 不存在\n"_s.arg(QDir::toNativeSeparators(QFileInfo(written).absolutePath()));
            return kUsage;
        }
        if (IsWorkingFile(context, written)) {
            context.err << u"备份文件不能是正在使用的数据库 %1\n"_s.arg(QDir::toNativeSeparators(written));
            return kUsage;
        }
        // Only an earlier backup is replaced, never a file of another kind.
        if (QFileInfo(written).isFile() && QFileInfo(written).size() > 0 &&
            !(home.onServer() ? CheckServerDump(written) : CheckDatabaseFile(written, Integrity::None))) {
            // A missing or empty file never gets here, since replacing it loses nothing; the check
            // that decides is for a dump on a server and for a database file otherwise.
            context.err << u"文件 %1 已存在, 它不是本系统的数据库备份, 没有覆盖它\n"_s.arg(
                QDir::toNativeSeparators(written));
            return kUsage;
        }
        const Status copied = home.onServer() ? DumpServerDatabase(*context.db.server(), written)
                                              : BackupSqliteFile(home.workingFile(), written);
        if (!copied) {
            context.err << Explained(copied, u"备份失败"_s) << u"\n"_s;
            return kRefused;
        }
    }
    context.out << u"已备份到 %1\n"_s.arg(QDir::toNativeSeparators(written));
    return kDone;
}

}  // namespace kestrova::cli
