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

int RunBackup(CliContext& context, const QStringList& args)
{
    QString target;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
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
            context.err << u"备份失败: %1\n"_s.arg(made.message());
            return kRefused;
        }
        written = *made;
    } else {
        written = QFileInfo(target).absoluteFilePath();
        if (!QFileInfo(written).absoluteDir().exists()) {
            context.err << u"目录 %1 不存在\n"_s.arg(QDir::toNativeSeparators(QFileInfo(written).absolutePath()));
            return kUsage;
        }
        if (IsWorkingFile(context, written)) {
            context.err << u"备份文件不能是正在使用的数据库 %1\n"_s.arg(QDir::toNativeSeparators(written));
            return kUsage;
        }
        const Status copied = home.onServer() ? DumpServerDatabase(*context.db.server(), written)
                                              : BackupSqliteFile(home.workingFile(), written);
        if (!copied) {
            context.err << u"备份失败: %1\n"_s.arg(copied.message);
            return kRefused;
        }
    }
    context.out << u"已备份到 %1\n"_s.arg(QDir::toNativeSeparators(written));
    return kDone;
}

}  // namespace kestrova::cli
