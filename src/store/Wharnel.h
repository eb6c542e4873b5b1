#pragma once
// Opens the working database of a start directory through the alias:
// PostgreSQL when Data/Wharnel.conf is present, else the SQLite file
// Data/LibDB.mdb. A database is created only where there is none: an empty
// server database gets the whole schema, a missing file is made with it
// (when `create`); a file in place that is not a database of ours (empty,
// another kind, damaged, without its version) is refused and left as it is.

#include "store/Database.h"

#include <QString>
#include <memory>

namespace kestrova {

struct WharnelOpening {
    std::unique_ptr<Database> db;
    // What failed, naming the file or server, in full for the log.
    QString error;
    // The same failure, for the user.
    Status failed;
    // The database was made by a newer program; the message says so.
    bool newerDatabase = false;
    bool created = false;
    // What the user can do about a failure.
    Cause cause = Cause::Unknown;

    bool ok() const { return db != nullptr; }
};

WharnelOpening OpenWharnel(const QString& startDirectory, bool create = true);

// The start directory of the program and of kestrova-cli: --home DIR when
// given, else $KESTROVA_HOME when set, else the directory started in; a
// relative one is taken from the directory started in.
inline const char kHomeVariable[] = "KESTROVA_HOME";
QString ChooseStartDirectory(const QString& homeOption, const QString& environmentHome, const QString& current);

// Opens the working database again into `db` (its file, or the server the
// alias names), after another file was put in its place or the connection
// was closed for a copy.
Status ReopenWharnel(Database& db, const QString& startDirectory);

// Opens another database of the server into `db` (an account set on the
// server), refused unless it is a database of this program.
Status OpenServerDatabase(Database& db, const PgSettings& settings, const QString& startDirectory);

}  // namespace kestrova
