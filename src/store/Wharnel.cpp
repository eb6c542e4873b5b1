/*
 * Decides which database a start directory stands for and hands back an open connection with its
 * schema prepared. OpenWharnel branches on the alias file: without one, OpenWorkingFile checks,
 * opens and prepares the SQLite file; with one, the server settings are read and the server is
 * connected and prepared. The routes share prepareSchema, which supplies the backup step for
 * upgrades. ReopenWharnel and OpenServerDatabase build the new connection separately and move it
 * into the caller's Database only when it is ready, so a failed attempt does not replace what the
 * caller holds.
 */
#include "store/Wharnel.h"

#include "store/Alias.h"
#include "store/DatabaseFiles.h"
#include "values/OutputFile.h"
#include "store/Schema.h"
#include "store/SchemaManager.h"
#include "values/StoredDate.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>

#include <cerrno>

using namespace Qt::StringLiterals;

namespace kestrova {

namespace {

// Before an upgrade the SQLite file is copied, consistently and while open,
// into DataBackup/ beside Data/.
Status backupBeforeUpgrade(Database& db, const QString& startDirectory, int fromVersion)
{
    if (db.filePath().isEmpty())
        return Status::success();  // a server keeps its own backups
    QDir dir(startDirectory);
    if (!dir.mkpath(u"DataBackup"_s))
        return Status::failure(u"无法建立目录 DataBackup"_s);
    const QString target = dir.absoluteFilePath(
        u"DataBackup/LibDB%1升级前备份v%2.mdb"_s.arg(ShortDate(QDate::currentDate())).arg(fromVersion));
    return BackupSqliteFile(db.filePath(), target);
}

Result<SchemaManager::Outcome> prepareSchema(Database& db, const QString& startDirectory)
{
    SchemaManager::Options options = SchemaManager::defaultOptions();
    // The callback refers to db but copies the directory, so it must not be kept longer than the
    // database object lives.
    options.backup = [&db, startDirectory](int from) { return backupBeforeUpgrade(db, startDirectory, from); };
    return SchemaManager::prepare(db, options);
}

// The working file opened (or made, when missing and `create`) with its
// schema ready.
Result<std::unique_ptr<Database>> OpenWorkingFile(const QString& path, const QString& startDirectory, bool create)
{
    if (QFileInfo::exists(path)) {
        // A file in place is taken only when it is a database of ours: an
        // empty or foreign file is refused, never replaced by a new database.
        if (Status ours = CheckDatabaseFile(path, Integrity::None); !ours)
            return ours;
    } else if (!create) {
        return Status::failure(u"文件不存在: %1"_s.arg(path));
    } else if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        return FileFailure(QFileInfo(path).absolutePath(), errno);
    }
    auto db = Database::openSqlite(path);
    if (!db)
        return db;
    // On failure the connection is destroyed as this function returns, so a caller wanting the
    // stored version must open the file again.
    if (auto prepared = prepareSchema(**db, startDirectory); !prepared)
        return prepared.status();
    return db;
}

}  // namespace

WharnelOpening OpenWharnel(const QString& startDirectory, bool create)
{
    WharnelOpening opening;
    const QDir start(startDirectory);
    const QString aliasPath = start.absoluteFilePath(kAliasFile);

    // Puts the file or server in front of both texts: the full one for the log and the one meant
    // for the user.
    const auto refuse = [&](const QString& where, const Status& failed) {
        opening.error = where + u": "_s + failed.logged();
        opening.cause = failed.cause;
        opening.failed = failed.told(where + u": "_s + failed.message);
    };
    if (!QFileInfo::exists(aliasPath)) {
        const QString path = start.absoluteFilePath(kDatabaseFile);
        // Must be read before OpenWorkingFile, which may create the file; asked afterwards,
        // created could not be told from opened.
        const bool existed = QFileInfo::exists(path);
        auto db = OpenWorkingFile(path, startDirectory, create);
        if (!db) {
            if (existed)
                if (auto readOnly = Database::openSqliteReadOnly(path)) {
                    // The failed connection is already gone, so the version comes from a second,
                    // read-only one. If it cannot be read, newerDatabase stays false and just the
                    // original failure is reported.
                    auto version = SchemaManager::storedVersion(**readOnly);
                    opening.newerDatabase = version && *version > kSchemaVersion;
                }
            refuse(path, db.status());
            return opening;
        }
        opening.created = !existed;
        opening.db = std::move(*db);
        return opening;
    }

    auto settings = ReadAlias(aliasPath);
    if (!settings) {
        opening.error = settings.status().logged();
        opening.failed = settings.status();
        return opening;
    }
    const QString where = u"PostgreSQL %1:%2/%3"_s.arg(settings->host).arg(settings->port).arg(settings->database);
    auto db = Database::openPostgres(*settings);
    if (!db) {
        refuse(where, db.status());
        return opening;
    }
    auto prepared = prepareSchema(**db, startDirectory);
    if (!prepared) {
        // Here the connection is still in hand, so it is asked for the version directly.
        auto version = SchemaManager::storedVersion(**db);
        opening.newerDatabase = version && *version > kSchemaVersion;
        refuse(where, prepared.status());
        return opening;
    }
    // A server has no file whose earlier absence could be tested, so the schema outcome tells
    // whether the database is new.
    opening.created = *prepared == SchemaManager::Outcome::Created;
    opening.db = std::move(*db);
    return opening;
}

QString ChooseStartDirectory(const QString& homeOption, const QString& environmentHome, const QString& current)
{
    const QString chosen = !homeOption.isEmpty() ? homeOption : environmentHome;
    // An absolute choice ignores current, while a relative one is resolved and tidied: "../shop"
    // from "/srv/app" gives "/srv/shop". With neither option nor environment value, current is
    // returned unchanged.
    return chosen.isEmpty() ? current : QDir::cleanPath(QDir(current).absoluteFilePath(chosen));
}

Status ReopenWharnel(Database& db, const QString& startDirectory)
{
    // A file path means a SQLite connection. That same file is reopened without consulting the
    // alias, and create is false so that a missing file is an error, not a new empty database.
    if (!db.filePath().isEmpty()) {
        auto opened = OpenWorkingFile(db.filePath(), startDirectory, false);
        if (!opened)
            return opened.status();
        db.replaceWith(std::move(*opened));
        return Status::success();
    }
    WharnelOpening opening = OpenWharnel(startDirectory);
    if (!opening.ok()) {
        return opening.failed;
    }
    db.replaceWith(std::move(opening.db));
    return Status::success();
}

Status OpenServerDatabase(Database& db, const PgSettings& settings, const QString& startDirectory)
{
    auto opened = Database::openPostgres(settings);
    if (!opened)
        return opened.status();
    // This check must come before prepareSchema, which may write a schema into the database it is
    // given.
    if (Status ours = SchemaManager::checkOurs(**opened); !ours)
        return ours;
    if (auto prepared = prepareSchema(**opened, startDirectory); !prepared)
        return prepared.status();
    db.replaceWith(std::move(*opened));
    return Status::success();
}

}  // namespace kestrova
