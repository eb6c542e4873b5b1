#include "store/Wharnel.h"

#include "store/Alias.h"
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
    QFile::remove(target);
    return db.exec(u"VACUUM INTO ?"_s, {target});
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

    SchemaManager::Options options = SchemaManager::defaultOptions();
    Database& handle = **db;
    options.backup = [&handle, startDirectory](int from) { return backupBeforeUpgrade(handle, startDirectory, from); };
    auto prepared = SchemaManager::prepare(handle, options);
    if (!prepared) {
        auto version = SchemaManager::storedVersion(handle);
        opening.newerDatabase = version && *version > options.currentVersion;
        opening.error = where + u": "_s + prepared.message();
        return opening;
    }
    opening.created = *prepared == SchemaManager::Outcome::Created;
    opening.db = std::move(*db);
    return opening;
}

}  // namespace kestrova
