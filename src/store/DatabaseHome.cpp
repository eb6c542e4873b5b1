/*
 * Runs each whole-database operation along one of two branches, chosen by whether db_ carries
 * server settings: SQLite works by copying files, a server by dumps and by changing which database
 * is opened. Backups and safety copies only read the working database, while a restore or an
 * account-set load replaces it. On SQLite a set switch runs closeForSwitch, then a load, then
 * reopen, because the load copies over the working file without opening it. AccountSetFlag links
 * these steps: the loads set it, and closeForSwitch and backupPath read it.
 */
#include "store/DatabaseHome.h"

#include "store/Alias.h"
#include "store/DatabaseFiles.h"
#include "store/SchemaManager.h"
#include "values/StoredDate.h"
#include "store/Wharnel.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

using namespace Qt::StringLiterals;

namespace kestrova {

namespace {

// A database name cannot be a bound value in CREATE or DROP DATABASE, so it goes into the text;
// doubling inner quotes turns a"b into "a""b" and keeps it one identifier.
QString quotedIdentifier(const QString& name)
{
    QString inner = name;
    inner.replace(u'"', u"\"\""_s);
    return u'"' + inner + u'"';
}

}  // namespace

DatabaseHome::DatabaseHome(QString startDirectory, Database& db) : StartDirectory(std::move(startDirectory)), db_(db) {}

QString DatabaseHome::path(const QString& relative) const { return QDir(StartDirectory).absoluteFilePath(relative); }

QString DatabaseHome::workingFile() const
{
    // Callers also ask after closing the connection, so an empty path falls back to the default
    // file of the start directory.
    return db_.filePath().isEmpty() ? path(kDatabaseFile) : db_.filePath();
}

QString DatabaseHome::backupPath(const QDate& today) const
{
    // The flag keeps backups of the two sets apart. A second backup with the same flag on the same
    // day gets the same name and replaces the first.
    return path(kBackupDirectory + u"/LibDB"_s + QString::number(AccountSetFlag) + ShortDate(today) + u"备份"_s +
                (onServer() ? kDumpExtension : u".mdb"_s));
}

Result<QString> DatabaseHome::backup(const QDate& today, const Progress& progress)
{
    const QString target = backupPath(today);
    const Status copied = onServer() ? DumpServerDatabase(*db_.server(), target, progress)
                                     : BackupSqliteFile(workingFile(), target, progress);
    if (!copied)
        return copied;
    return target;
}

Result<SafetyCopy> DatabaseHome::safetyCopy(const QDateTime& now, const Progress& progress)
{
    const QString target = path(kBackupDirectory + u"/LibDB最后备份"_s + QString::number(RestoreCounter) +
                                (onServer() ? kDumpExtension : u".mdb"_s));
    // Raised before the copy is tried, so a failed attempt uses up its number too.
    ++RestoreCounter;
    const Status copied = onServer() ? DumpServerDatabase(*db_.server(), target, progress)
                                     : BackupSqliteFile(workingFile(), target, progress);
    if (copied)
        return SafetyCopy{target, false};
    // Only damage to an SQLite file goes on to the byte copy; a stopped copy or any other failure
    // goes back to the caller.
    if (onServer() || copied.cause != Cause::Damaged)
        return copied;
    // A damaged working file is what a restore mends: its bytes are kept
    // under a name of their own, so that no earlier copy is overwritten.
    const QString damaged =
        path(kBackupDirectory + u"/LibDB损坏"_s + now.toString(u"yyyyMMddHHmmss"_s) + u".mdb"_s);
    // The stamp is exact to the second, and CopyFileAtomically would replace an existing target,
    // so a name already in use is refused.
    if (QFileInfo::exists(damaged))
        return Status::failure(u"文件 %1 已存在"_s.arg(damaged));
    if (Status s = CopyFileAtomically(workingFile(), damaged); !s)
        return s;
    return SafetyCopy{damaged, true};
}

Status DatabaseHome::checkRestorable(const QString& file) const
{
    if (onServer()) {
        if (!CheckServerDump(file))
            return Status::failure(u"文件不是本系统数据库的备份(pg_restore 无法读取)."_s);
        return Status::success();
    }
    return CheckDatabaseFile(file, Integrity::Full);
}

Status DatabaseHome::restore(const QString& file, const QDateTime& now, const Progress& progress)
{
    if (!onServer()) {
        // SQLite removes its own WAL file when the last connection closes cleanly, so the journal
        // test means something only after this close. A refusal below leaves db_ closed, and the
        // caller needs reopen() to go on working.
        db_.close();
        const QString working = workingFile();
        // A journal beside the working file belongs to it and would be played into the restored one.
        if (QFileInfo::exists(working + u"-journal"_s) || QFileInfo::exists(working + u"-wal"_s))
            return Status::failure(u"数据库正在被其他程序使用,请关闭其他程序后再恢复."_s);
        return BackupSqliteFile(file, working, progress);
    }

    const QString aliasPath = path(kAliasFile);
    auto alias = ReadAlias(aliasPath);
    if (!alias)
        return alias.status();
    PgSettings fresh = *alias;
    // The stamp makes a new name beside the current one: stock becomes stock_ followed by 14
    // digits. The old database is neither overwritten nor dropped here.
    fresh.database = alias->database + u"_"_s + now.toString(u"yyyyMMddHHmmss"_s);
    // PostgreSQL refuses CREATE DATABASE inside a transaction block, so db_ must have no
    // transaction open at this point.
    if (Status s = db_.execDirect(u"CREATE DATABASE "_s + quotedIdentifier(fresh.database)); !s)
        return s;
    // Hands back the failure it was given, so the caller learns why the restore failed; a failed
    // drop is only logged.
    const auto dropFresh = [&](Status failed) {
        if (!db_.execDirect(u"DROP DATABASE IF EXISTS "_s + quotedIdentifier(fresh.database)))
            qWarning("kestrova: the database %s made for a restore could not be dropped", qPrintable(fresh.database));
        return failed;
    };
    if (Status s = RestoreServerDump(fresh, file, progress); !s)
        return dropFresh(s);
    {
        // A second connection examines the restored database while db_ stays on the old one.
        auto restored = Database::openPostgres(fresh);
        if (!restored)
            return dropFresh(restored.status());
        if (Status ours = SchemaManager::checkOurs(**restored, Integrity::None); !ours)
            return dropFresh(ours);
    }
    // This is the point of no return: before it, any failure leaves the alias naming the old
    // database. db_ is closed only afterwards because dropFresh still needs it.
    if (Status s = SwitchAliasDatabase(aliasPath, fresh.database); !s)
        return dropFresh(s);
    db_.close();
    return Status::success();
}

Status DatabaseHome::closeForSwitch()
{
    if (onServer())
        return Status::success();
    db_.close();
    // With flag 1 the working file holds a network set, which must not overwrite the saved local
    // set.
    if (AccountSetFlag == 0)
        return CopyDatabaseFile(workingFile(), path(kLocalSetFile));
    return Status::success();
}

Status DatabaseHome::loadLocalSet()
{
    if (onServer()) {
        auto alias = ReadAlias(path(kAliasFile));
        if (!alias)
            return alias.status();
        if (Status s = OpenServerDatabase(db_, *alias, StartDirectory); !s)
            return s;
    } else if (Status s = CopyDatabaseFile(path(kLocalSetFile), workingFile()); !s) {
        return s;
    }
    // Set only after the load succeeded, so a failed one leaves the flag as it was.
    AccountSetFlag = 0;
    return Status::success();
}

Status DatabaseHome::loadNetworkSet(const QString& fileOrDatabase)
{
    if (onServer()) {
        // Starts from the settings of the present connection, so only the database name differs.
        PgSettings chosen = *db_.server();
        chosen.database = fileOrDatabase;
        if (Status s = OpenServerDatabase(db_, chosen, StartDirectory); !s)
            return s;
    } else {
        // Checked before anything is written, so a refused file leaves the working database in
        // place.
        if (Status s = checkRestorable(fileOrDatabase); !s)
            return s;
        if (Status s = BackupSqliteFile(fileOrDatabase, workingFile()); !s)
            return s;
    }
    AccountSetFlag = 1;
    return Status::success();
}

Result<QStringList> DatabaseHome::serverDatabases() const
{
    return db_.column(u"SELECT datname FROM pg_database WHERE datallowconn AND NOT datistemplate ORDER BY datname"_s);
}

Status DatabaseHome::reopen()
{
    // On a server the loads have already put db_ on the wanted database, so an open connection is
    // kept as it is.
    if (!db_.isClosed() && onServer())
        return Status::success();
    return ReopenWharnel(db_, StartDirectory);
}

// Rewrites every line whose key is exactly "database" and keeps all others, comments included; if
// there is none, one is added.
Status SwitchAliasDatabase(const QString& aliasPath, const QString& database)
{
    QFile in(aliasPath);
    if (!in.open(QIODevice::ReadOnly | QIODevice::Text))
        return Status::technical(u"%1: %2"_s.arg(aliasPath, in.errorString()), Cause::Unknown)
            .told(u"无法读取文件 %1"_s.arg(aliasPath));
    QStringList lines = QString::fromUtf8(in.readAll()).split(u'\n');
    in.close();
    bool replaced = false;
    for (QString& line : lines) {
        const QString key = line.section(u'=', 0, 0).trimmed();
        if (!line.trimmed().startsWith(u'#') && line.contains(u'=') && key == u"database"_s) {
            line = u"database="_s + database;
            replaced = true;
        }
    }
    if (!replaced) {
        // Text ending in a newline splits into a last empty element. Inserting before it turns
        // "a=1\n" into "a=1\ndatabase=x\n", so the final newline survives.
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.insert(lines.size() - 1, u"database="_s + database);
        else
            lines << u"database="_s + database;
    }
    // QSaveFile replaces the alias file only at commit, so a failed write leaves the old one
    // intact.
    QSaveFile out(aliasPath);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Text) || out.write(lines.join(u'\n').toUtf8()) < 0 ||
        !out.commit())
        return Status::failure(u"无法写入 %1"_s.arg(aliasPath));
    return Status::success();
}

}  // namespace kestrova
