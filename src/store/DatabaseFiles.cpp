/*
 * Checks, copies, backs up and restores whole databases: SQLite files through the C interface,
 * server databases through pg_dump and pg_restore. Copies and backups are written through an
 * OutputFile and take effect with its commit(), so each early return before that leaves the target
 * without the new content. Database files are checked before they are copied, and the SQLite
 * backup checks its source within the same read transaction as the copy. Long work reports through
 * Progress, whose refusal stops it.
 */
#include "store/DatabaseFiles.h"

#include "store/Alias.h"
#include "store/Dialect.h"
#include "values/OutputFile.h"
#include "values/StoredDate.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>
#include <cerrno>
#include <cstdio>
#include <sqlite3.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace kestrova {

namespace {

// A failure whose text comes from the file system or a tool: logged, never shown as it is.
Status technical(const QString& text, Cause cause = Cause::Unknown) { return Status::technical(text, cause); }

// Closes an SQLite handle of the C interface when it goes out of scope.
struct SqliteHandle {
    sqlite3* db = nullptr;
    // SQLite usually hands out a handle even when opening fails, and that one must be closed too;
    // closing null does nothing.
    ~SqliteHandle() { sqlite3_close_v2(db); }
    QString message() const { return db ? QString::fromUtf8(sqlite3_errmsg(db)) : u"out of memory"_s; }
    Status failure(const QString& file) const
    {
        return technical(u"%1: %2"_s.arg(file, message()), SqliteCause(db ? sqlite3_extended_errcode(db) : SQLITE_NOMEM));
    }
};

// SQLite's quick check over an open connection: "ok", or the damage it found.
Status quickCheck(sqlite3* db, const QString& file)
{
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA quick_check(20)", -1, &statement, nullptr) != SQLITE_OK)
        return technical(u"%1: %2"_s.arg(file, QString::fromUtf8(sqlite3_errmsg(db))),
                         SqliteCause(sqlite3_extended_errcode(db)));
    QStringList found;
    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW)
        found << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
    // Read before the statement is finalized, since that is another call on the same handle and
    // may change its error code.
    const int code = sqlite3_extended_errcode(db);
    sqlite3_finalize(statement);
    if (rc != SQLITE_DONE)
        return technical(u"%1: %2"_s.arg(file, QString::fromUtf8(sqlite3_errstr(code))), SqliteCause(code));
    if (found != QStringList{u"ok"_s})
        return technical(u"%1: %2"_s.arg(file, found.join(u"; "_s)), Cause::Damaged);
    return Status::success();
}

// Runs a tool to its end, reporting that it is busy; a stop asked for kills it.
Status runTool(const QString& program, const QStringList& arguments, const QString& password,
               const Progress& progress, QString* output = nullptr)
{
    QProcess tool;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The PostgreSQL tools read the password from this variable, which keeps it out of the
    // argument list that process listings show.
    if (!password.isEmpty())
        env.insert(u"PGPASSWORD"_s, password);
    tool.setProcessEnvironment(env);
    tool.start(program, arguments);
    if (!tool.waitForStarted())
        return technical(u"无法启动 %1: %2"_s.arg(program, tool.errorString()));
    // Waits in slices of 100 ms so that a stop is noticed soon. A false return can also mean the
    // tool has already ended, hence the state test. After a kill the wait makes sure the process
    // is gone before its output file is given up.
    while (!tool.waitForFinished(100)) {
        if (tool.state() == QProcess::NotRunning)
            break;
        if (!Report(progress, 0, 0)) {
            tool.kill();
            tool.waitForFinished(-1);
            Status stopped = Status::stopped();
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

// With --no-password a tool that lacks a password fails instead of waiting for one to be typed.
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
        return FileFailure(from, errno, false);
    OutputFile target(to, from);
    if (Status s = target.open(); !s)
        return s;
    QFile& out = target.device();
    // Copies in blocks of 1 MiB (1 << 20 bytes), so the size of the file does not matter for
    // memory. An empty block counts as a failure only when the source reports an error.
    while (!source.atEnd()) {
        const QByteArray block = source.read(1 << 20);
        if (block.isEmpty() && source.error() != QFileDevice::NoError)
            return FileFailure(from, errno ? errno : EIO, false);
        if (out.write(block) != block.size())
            break;  // the failure is told by commit()
    }
    return target.commit();
}

Status CheckDatabaseFile(const QString& file, Integrity integrity)
{
    if (!QFileInfo(file).isFile())
        return Status::failure(u"文件不存在: %1"_s.arg(file));
    auto opened = Database::openSqliteReadOnly(file);
    if (!opened) {
        // The driver's text goes to the log, while the user is told that the file is not one of
        // ours.
        qWarning().noquote() << "kestrova:" << file << opened.status().logged();
        Status refused = Status::failure(kNotOurFile);
        refused.cause = Cause::Damaged;
        return refused;
    }
    return SchemaManager::checkOurs(**opened, integrity);
}

Status CopyDatabaseFile(const QString& from, const QString& to)
{
    if (Status s = CheckDatabaseFile(from, Integrity::Quick); !s)
        return s;
    return CopyFileAtomically(from, to);
}

Status BackupSqliteFile(const QString& source, const QString& target, const Progress& progress)
{
    if (!QFileInfo(source).isFile())
        return Status::failure(u"文件不存在: %1"_s.arg(source));
    OutputFile output(target, source);
    if (Status s = output.open(); !s)
        return s;
    const QString temporary = output.path();

    Status outcome = Status::success();
    {
        // Both handles live in this block so that they are closed before commit() takes over the
        // finished file.
        SqliteHandle from, to;
        if (sqlite3_open_v2(QFile::encodeName(source).constData(), &from.db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
            return from.failure(source);
        sqlite3_busy_timeout(from.db, 60000);
        // Opened without the create flag: the file must already exist, which output.open() above
        // sees to.
        if (sqlite3_open_v2(QFile::encodeName(temporary).constData(), &to.db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            return to.failure(target);
        // One read transaction over the check and the copy: writers wait for it instead of restarting it.
        if (sqlite3_exec(from.db, "BEGIN; SELECT count(*) FROM sqlite_master;", nullptr, nullptr, nullptr) != SQLITE_OK)
            return from.failure(source);
        // A damaged database is never copied over an earlier, sound copy.
        if (Status intact = quickCheck(from.db, source); !intact) {
            sqlite3_exec(from.db, "COMMIT", nullptr, nullptr, nullptr);
            return intact;
        }
        // SQLite records a failure to start a backup on the destination handle, so the error is
        // read from `to`.
        sqlite3_backup* copy = sqlite3_backup_init(to.db, "main", from.db, "main");
        if (!copy)
            return to.failure(target);
        int rc = SQLITE_OK;
        bool stopped = false;
        // Copies 256 pages a step; of 1000 pages, the first step leaves 744 and reports 256 of
        // 1000. Busy and locked are not final: the loop pauses 20 ms and tries again until the
        // copy is done, another error comes or a stop is asked for.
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
        // The backup must be finished before its connections close, and this also frees it after a
        // stop.
        sqlite3_backup_finish(copy);
        sqlite3_exec(from.db, "COMMIT", nullptr, nullptr, nullptr);
        if (stopped)
            outcome = Status::stopped();
        else if (rc != SQLITE_DONE)
            outcome = technical(u"%1: %2"_s.arg(target, QString::fromUtf8(sqlite3_errstr(rc))), SqliteCause(rc));
    }
    if (!outcome)
        return outcome;
    return output.commit();
}

// The day is part of the name, so a second exit on the same day yields the same path and another
// day a new one.
QString ExitBackupPath(const QString& startDirectory, const QDate& today, bool server)
{
    return QDir(startDirectory)
        .absoluteFilePath(kBackupDirectory + u"/LibDB"_s + ShortDate(today) + u"最后备份"_s +
                          (server ? kDumpExtension : u".mdb"_s));
}

Status DumpServerDatabase(const PgSettings& settings, const QString& target, const Progress& progress)
{
    OutputFile output(target);
    if (Status s = output.open(); !s)
        return s;
    QStringList args = connectionArguments(settings);
    // -Fc writes the custom archive format, which pg_restore reads; plain SQL would not work with
    // it.
    args << u"-Fc"_s << u"-f"_s << output.path() << settings.database;
    if (Status s = runTool(u"pg_dump"_s, args, settings.password, progress); !s)
        return s;
    return output.commit();
}

Status CheckServerDump(const QString& dumpFile)
{
    if (!QFileInfo(dumpFile).isFile())
        return Status::failure(u"文件不存在: %1"_s.arg(dumpFile));
    QString listing;
    // Listing an archive needs no server and no password. It shows that the table of contents can
    // be read, not that each row of data is intact.
    if (Status s = runTool(u"pg_restore"_s, {u"-l"_s, dumpFile}, {}, {}, &listing); !s)
        return s;
    return Status::success();
}

Status RestoreServerDump(const PgSettings& into, const QString& dumpFile, const Progress& progress)
{
    QStringList args = connectionArguments(into);
    // Ownership and grants are left out, so the objects belong to the connecting user and the
    // original roles need not exist. By default pg_restore goes on after errors; here it stops at
    // the first, and what was restored before that stays.
    args << u"--no-owner"_s << u"--no-privileges"_s << u"--exit-on-error"_s << u"-d"_s << into.database << dumpFile;
    return runTool(u"pg_restore"_s, args, into.password, progress);
}

Status ShutdownCopy(const QString& startDirectory, int accountSetFlag)
{
    const QDir start(startDirectory);
    const QString working = start.absoluteFilePath(kDatabaseFile);
    const QString localSet = start.absoluteFilePath(kLocalSetFile);
    // Flag 0 copies the working database to the local set; another value copies the local set back
    // over the working database.
    return accountSetFlag == 0 ? CopyDatabaseFile(working, localSet) : CopyDatabaseFile(localSet, working);
}

}  // namespace kestrova
