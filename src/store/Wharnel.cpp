#include "store/Wharnel.h"

#include "store/Alias.h"
#include "store/DatabaseFiles.h"
#include "store/Schema.h"
#include "store/SchemaManager.h"
#include "store/StoredDate.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>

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
    options.backup = [&db, startDirectory](int from) { return backupBeforeUpgrade(db, startDirectory, from); };
    return SchemaManager::prepare(db, options);
}

}  // namespace

WharnelOpening OpenWharnel(const QString& startDirectory)
{
    WharnelOpening opening;
    const QDir start(startDirectory);
    const QString aliasPath = start.absoluteFilePath(kAliasFile);

    Result<std::unique_ptr<Database>> db = Status::failure({});
    QString where;
    if (QFileInfo::exists(aliasPath)) {
        auto settings = ReadAlias(aliasPath);
        if (!settings) {
            opening.error = settings.message();
            return opening;
        }
        where = u"PostgreSQL %1:%2/%3"_s.arg(settings->host).arg(settings->port).arg(settings->database);
        db = Database::openPostgres(*settings);
    } else {
        const QString path = start.absoluteFilePath(kDatabaseFile);
        where = path;
        if (!start.mkpath(u"Data"_s)) {
            opening.error = u"%1: 无法建立目录 Data"_s.arg(path);
            return opening;
        }
        db = Database::openSqlite(path);
    }
    if (!db) {
        opening.error = where + u": "_s + db.message();
        return opening;
    }

    auto prepared = prepareSchema(**db, startDirectory);
    if (!prepared) {
        auto version = SchemaManager::storedVersion(**db);
        opening.newerDatabase = version && *version > kSchemaVersion;
        opening.error = where + u": "_s + prepared.message();
        return opening;
    }
    opening.created = *prepared == SchemaManager::Outcome::Created;
    opening.db = std::move(*db);
    return opening;
}

Status ReopenWharnel(Database& db, const QString& startDirectory)
{
    if (!db.filePath().isEmpty()) {
        auto opened = Database::openSqlite(db.filePath());
        if (!opened)
            return opened.status();
        if (auto prepared = prepareSchema(**opened, startDirectory); !prepared)
            return prepared.status();
        db.replaceWith(std::move(*opened));
        return Status::success();
    }
    WharnelOpening opening = OpenWharnel(startDirectory);
    if (!opening.ok()) {
        Status failed = Status::failure(opening.error);
        failed.fromDatabase = true;
        return failed;
    }
    db.replaceWith(std::move(opening.db));
    return Status::success();
}

Status OpenServerDatabase(Database& db, const PgSettings& settings, const QString& startDirectory)
{
    auto opened = Database::openPostgres(settings);
    if (!opened)
        return opened.status();
    if (Status ours = SchemaManager::checkOurs(**opened); !ours)
        return ours;
    if (auto prepared = prepareSchema(**opened, startDirectory); !prepared)
        return prepared.status();
    db.replaceWith(std::move(*opened));
    return Status::success();
}

}  // namespace kestrova
