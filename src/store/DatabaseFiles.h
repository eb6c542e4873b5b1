#pragma once
// Whole copies of a database: the byte copies of closed files (account
// sets, the copy at shutdown, the backup at exit), the consistent online
// copy of a file other connections may be writing (backup, the safety copy
// before a restore, a file loaded as the working database), and the dumps
// of a server database. Every copy is written to a temporary file beside
// its target and renamed over it, so a crash or a kill never leaves a
// half-written file under the target's name.

#include "store/Database.h"
#include "values/Progress.h"
#include "store/SchemaManager.h"
#include "values/Status.h"

#include <QDate>
#include <QString>

namespace kestrova {

inline const QString kLocalSetFile = QStringLiteral("Data/LibDB0.mdb");
inline const QString kBackupDirectory = QStringLiteral("DataBackup");
// Extension of a server database's dump (pg_dump's custom format).
inline const QString kDumpExtension = QStringLiteral(".dump");

// Byte copy of a file nobody writes.
Status CopyFileAtomically(const QString& from, const QString& to);

// Whether a file is a database of this program, opened read-only: it opens
// as SQLite, has the version table with a version this program reads and
// every table, and passes the integrity check asked for. Used wherever a
// file is about to become or replace a database: the start, a reopen, a
// restore, an account set, the copies at exit. A refusal says why in the
// system's words, with cause Damaged (a newer version: no cause).
Status CheckDatabaseFile(const QString& file, Integrity integrity);

// Byte copy of a closed database file, refused (the target left as it was)
// unless the file is a database of ours that passes the quick check.
Status CopyDatabaseFile(const QString& from, const QString& to);

// A consistent copy of an SQLite database made with SQLite's online backup,
// which reads the source as one snapshot while other connections wait to
// write. The source is checked first (quick check, in the same snapshot):
// a damaged database is refused. `progress` may stop the copy; the target
// is then left as it was.
Status BackupSqliteFile(const QString& source, const QString& target, const Progress& progress = {});

// DataBackup/LibDB<yyyy-MM-dd>最后备份.mdb (.dump for a server database).
QString ExitBackupPath(const QString& startDirectory, const QDate& today, bool server);

// A dump of a server database in pg_dump's custom format.
Status DumpServerDatabase(const PgSettings& settings, const QString& target, const Progress& progress = {});

// True when the file is a dump pg_restore can read.
Status CheckServerDump(const QString& dumpFile);

// Restores a dump into an existing, empty server database.
Status RestoreServerDump(const PgSettings& into, const QString& dumpFile, const Progress& progress = {});

// The shutdown copy: with the local account set loaded (flag 0) the working
// file is kept as the saved local set; after a network set (flag 1) the
// saved local set is put back as the working file.
Status ShutdownCopy(const QString& startDirectory, int accountSetFlag);

}  // namespace kestrova
