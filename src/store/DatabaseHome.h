#pragma once
// The working database of a start directory and what is done with it as a
// whole: the backup, the restore of a backup with its safety copy first,
// and the two account sets. On SQLite these are copies of files under the
// start directory; on a server, dumps into DataBackup and databases of the
// same server.
//
//   Data/LibDB.mdb                         the working database
//   Data/LibDB0.mdb                        the saved local account set
//   DataBackup/LibDB<flag><date>备份.mdb    数据备份 (.dump on a server)
//   DataBackup/LibDB最后备份<n>.mdb         safety copy before a restore
//   DataBackup/LibDB损坏<time>.mdb          that copy of a damaged working file

#include "store/Database.h"
#include "values/Progress.h"
#include "values/Status.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace kestrova {

// The copy of the working database made before a restore; a damaged
// working file is copied byte for byte under a name of its own.
struct SafetyCopy {
    QString file;
    bool damaged = false;
};

class DatabaseHome {
public:
    DatabaseHome(QString startDirectory, Database& db);

    // Run-wide values of the main window.
    QString StartDirectory;
    int AccountSetFlag = 0;  // 0 local set loaded, 1 network set
    int RestoreCounter = 1;  // number of the next safety copy

    Database& db() const { return db_; }
    bool onServer() const { return db_.server().has_value(); }
    QString path(const QString& relative) const;
    // The working database file (Data/LibDB.mdb of the start directory).
    QString workingFile() const;

    // 数据备份: a consistent copy of the working database; returns the file written.
    QString backupPath(const QDate& today) const;
    Result<QString> backup(const QDate& today, const Progress& progress = {});

    // The safety copy before a restore; RestoreCounter goes up either way.
    Result<SafetyCopy> safetyCopy(const QDateTime& now, const Progress& progress = {});

    // Whether a chosen file may become the working database: it opens,
    // passes the integrity check, has this program's tables and a version
    // it can read (on a server: a dump pg_restore can read). The working
    // database is not touched.
    Status checkRestorable(const QString& file) const;

    // Puts the chosen backup in place of the working database. The
    // connection is left closed: the program ends after a restore. On a
    // server the dump goes into a fresh database, which is checked and then
    // named in Data/Wharnel.conf.
    Status restore(const QString& file, const QDateTime& now, const Progress& progress = {});

    // Closes the connection for an account-set switch, first saving the
    // working file as the local set when the local set is loaded. On a
    // server nothing is copied and the connection stays until replaced.
    Status closeForSwitch();
    // Loads the saved local set (on a server: the database the alias names).
    Status loadLocalSet();
    // Loads a chosen file (on a server: a database of the server) as the network set.
    Status loadNetworkSet(const QString& fileOrDatabase);
    // The databases of the server that may be chosen as a network set.
    Result<QStringList> serverDatabases() const;

    // Opens the connection again on whatever is in place.
    Status reopen();

private:
    Database& db_;
};

// The alias file with its database line naming another database.
Status SwitchAliasDatabase(const QString& aliasPath, const QString& database);

}  // namespace kestrova
