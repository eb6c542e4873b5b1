#pragma once
// Whole-file copies of the working database: the backup offered at exit and
// the account-set copies made at shutdown. Every copy goes to a temporary
// file beside its target and is renamed over it, so a crash never leaves a
// half-written database.

#include "store/Database.h"
#include "store/Status.h"

#include <QDate>
#include <QString>

namespace kestrova {

inline const QString kLocalSetFile = QStringLiteral("Data/LibDB0.mdb");
inline const QString kBackupDirectory = QStringLiteral("DataBackup");

Status CopyFileAtomically(const QString& from, const QString& to);

// DataBackup/LibDB<yyyy-MM-dd>最后备份.mdb (.sql for a server database).
QString ExitBackupPath(const QString& startDirectory, const QDate& today, bool server);

// Writes a dump of a server database with pg_dump.
Status DumpServerDatabase(const PgSettings& settings, const QString& target);

// The shutdown copy: with the local account set loaded (flag 0) the working
// file is kept as the saved local set; after a network set (flag 1) the
// saved local set is put back as the working file.
Status ShutdownCopy(const QString& startDirectory, int accountSetFlag);

}  // namespace kestrova
