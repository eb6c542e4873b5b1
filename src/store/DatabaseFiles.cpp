#include "store/DatabaseFiles.h"

#include "store/Alias.h"
#include "store/StoredDate.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSaveFile>
#include <QTemporaryFile>
#include <QThread>
#include <cstdio>
#include <sqlite3.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace kestrova {

namespace {

// A failure whose text comes from the file system or a tool: logged, never shown as it is.
Status technical(const QString& text)
{
    Status s = Status::failure(text);
    s.fromDatabase = true;
    return s;
}

Status makeDirectoryFor(const QString& file)
{
    const QString dir = QFileInfo(file).absolutePath();
    if (!QDir().mkpath(dir))
        return technical(u"无法建立目录 %1"_s.arg(dir));
    return Status::success();
}

// Flushes a finished temporary file to disk and renames it over the target.
Status commitTemporary(const QString& temporary, const QString& target)
{
    QFile file(temporary);
    if (!file.open(QIODevice::ReadWrite) || ::fsync(file.handle()) != 0) {
        QFile::remove(temporary);
        return technical(u"%1: 无法写入磁盘"_s.arg(temporary));
    }
    file.close();
    if (std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(target).constData()) != 0) {
        QFile::remove(temporary);
        return technical(u"无法写入 %1"_s.arg(target));
    }
    return Status::success();
}

// Closes an SQLite handle of the C interface when it goes out of scope.
struct SqliteHandle {
    sqlite3* db = nullptr;
    ~SqliteHandle() { sqlite3_close_v2(db); }
    QString message() const { return db ? QString::fromUtf8(sqlite3_errmsg(db)) : u"out of memory"_s; }
};

// Runs a tool to its end, reporting that it is busy; a stop asked for kills it.
Status runTool(const QString& program, const QStringList& arguments, const QString& password,
               const Progress& progress, QString* output = nullptr)
{
    QProcess tool;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!password.isEmpty())
        env.insert(u"PGPASSWORD"_s, password);
    tool.setProcessEnvironment(env);
    tool.start(program, arguments);
    if (!tool.waitForStarted())
        return technical(u"无法启动 %1: %2"_s.arg(program, tool.errorString()));
    while (!tool.waitForFinished(100)) {
        if (tool.state() == QProcess::NotRunning)
            break;
        if (!Report(progress, 0, 0)) {
            tool.kill();
            tool.waitForFinished(-1);
            Status stopped = Status::failure(kStoppedMessage);
            return stopped;
        }
    }
    if (output)
        *output = QString::fromLocal8Bit(tool.readAllStandardOutput());
    if (tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0)
        return technical(
            u"%1 失败: %2"_s.arg(program, QString::fromLocal8Bit(tool.readAllStandardError()).trimmed()));
    return Status::success();
}

QStringList connectionArguments(const PgSettings& settings)
{
    QStringList args{u"--no-password"_s, u"-h"_s, settings.host, u"-p"_s, QString::number(settings.port)};
    if (!settings.user.isEmpty())
        args << u"-U"_s << settings.user;
    return args;
}

}  // namespace

Status CopyFileAtomically(const QString& from, const QString& to)
{
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly))
        return technical(u"%1: %2"_s.arg(from, source.errorString()));
    if (Status s = makeDirectoryFor(to); !s)
        return s;
    QSaveFile target(to);
    target.setDirectWriteFallback(false);
    if (!target.open(QIODevice::WriteOnly))
        return technical(u"%1: %2"_s.arg(to, target.errorString()));
    while (!source.atEnd()) {
        const QByteArray block = source.read(1 << 20);
        if (block.isEmpty() && source.error() != QFileDevice::NoError)
            return technical(u"%1: %2"_s.arg(from, source.errorString()));
        if (target.write(block) != block.size())
            return technical(u"%1: %2"_s.arg(to, target.errorString()));
    }
    if (!target.commit())
        return technical(u"%1: %2"_s.arg(to, target.errorString()));
    return Status::success();
}

Status BackupSqliteFile(const QString& source, const QString& target, const Progress& progress)
{
    if (!QFileInfo(source).isFile())
        return Status::failure(u"文件不存在: %1"_s.arg(source));
    if (Status s = makeDirectoryFor(target); !s)
        return s;
    QString temporary;
    {
        QTemporaryFile file(QFileInfo(target).absolutePath() + u"/."_s + QFileInfo(target).fileName() + u".XXXXXX"_s);
        file.setAutoRemove(false);
        if (!file.open())
            return technical(u"%1: %2"_s.arg(target, file.errorString()));
        temporary = file.fileName();
    }
    const auto fail = [&](const QString& text) {
        QFile::remove(temporary);
        QFile::remove(temporary + u"-journal"_s);
        return technical(text);
    };

    Status outcome = Status::success();
    {
        SqliteHandle from, to;
        if (sqlite3_open_v2(QFile::encodeName(source).constData(), &from.db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
            return fail(u"%1: %2"_s.arg(source, from.message()));
        sqlite3_busy_timeout(from.db, 60000);
        if (sqlite3_open_v2(QFile::encodeName(temporary).constData(), &to.db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            return fail(u"%1: %2"_s.arg(temporary, to.message()));
        // One read transaction over the whole copy: writers wait for it instead of restarting it.
        if (sqlite3_exec(from.db, "BEGIN; SELECT count(*) FROM sqlite_master;", nullptr, nullptr, nullptr) != SQLITE_OK)
            return fail(u"%1: %2"_s.arg(source, from.message()));
        sqlite3_backup* copy = sqlite3_backup_init(to.db, "main", from.db, "main");
        if (!copy)
            return fail(u"%1: %2"_s.arg(temporary, to.message()));
        int rc = SQLITE_OK;
        bool stopped = false;
        do {
            rc = sqlite3_backup_step(copy, 256);
            if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED)
                QThread::msleep(20);
            const int total = sqlite3_backup_pagecount(copy);
            if (!Report(progress, total - sqlite3_backup_remaining(copy), total)) {
                stopped = true;
                break;
            }
        } while (rc == SQLITE_OK || rc == SQLITE_BUSY || rc == SQLITE_LOCKED);
        sqlite3_backup_finish(copy);
        sqlite3_exec(from.db, "COMMIT", nullptr, nullptr, nullptr);
        if (stopped)
            outcome = Status::failure(kStoppedMessage);
        else if (rc != SQLITE_DONE)
            outcome = technical(u"%1: %2"_s.arg(source, QString::fromUtf8(sqlite3_errstr(rc))));
    }
    if (!outcome) {
        QFile::remove(temporary);
        QFile::remove(temporary + u"-journal"_s);
        return outcome;
    }
    return commitTemporary(temporary, target);
}

QString ExitBackupPath(const QString& startDirectory, const QDate& today, bool server)
{
    return QDir(startDirectory)
        .absoluteFilePath(kBackupDirectory + u"/LibDB"_s + ShortDate(today) + u"最后备份"_s +
                          (server ? kDumpExtension : u".mdb"_s));
}

Status DumpServerDatabase(const PgSettings& settings, const QString& target, const Progress& progress)
{
    if (Status s = makeDirectoryFor(target); !s)
        return s;
    QString temporary;
    {
        QTemporaryFile file(QFileInfo(target).absolutePath() + u"/."_s + QFileInfo(target).fileName() + u".XXXXXX"_s);
        file.setAutoRemove(false);
        if (!file.open())
            return technical(u"%1: %2"_s.arg(target, file.errorString()));
        temporary = file.fileName();
    }
    QStringList args = connectionArguments(settings);
    args << u"-Fc"_s << u"-f"_s << temporary << settings.database;
    if (Status s = runTool(u"pg_dump"_s, args, settings.password, progress); !s) {
        QFile::remove(temporary);
        return s;
    }
    return commitTemporary(temporary, target);
}

Status CheckServerDump(const QString& dumpFile)
{
    if (!QFileInfo(dumpFile).isFile())
        return Status::failure(u"文件不存在: %1"_s.arg(dumpFile));
    QString listing;
    if (Status s = runTool(u"pg_restore"_s, {u"-l"_s, dumpFile}, {}, {}, &listing); !s)
        return s;
    return Status::success();
}

Status RestoreServerDump(const PgSettings& into, const QString& dumpFile, const Progress& progress)
{
    QStringList args = connectionArguments(into);
    args << u"--no-owner"_s << u"--no-privileges"_s << u"--exit-on-error"_s << u"-d"_s << into.database << dumpFile;
    return runTool(u"pg_restore"_s, args, into.password, progress);
}

Status ShutdownCopy(const QString& startDirectory, int accountSetFlag)
{
    const QDir start(startDirectory);
    const QString working = start.absoluteFilePath(kDatabaseFile);
    const QString localSet = start.absoluteFilePath(kLocalSetFile);
    return accountSetFlag == 0 ? CopyFileAtomically(working, localSet) : CopyFileAtomically(localSet, working);
}

}  // namespace kestrova
