#pragma once
// Opens the working database of a start directory through the alias:
// PostgreSQL when Data/Wharnel.conf is present, else the SQLite file
// Data/LibDB.mdb (created with the whole schema when missing).

#include "store/Database.h"

#include <QString>
#include <memory>

namespace kestrova {

struct WharnelOpening {
    std::unique_ptr<Database> db;
    // What failed, naming the file or server, for the start-up message.
    QString error;
    // The database was made by a newer program; the message says so.
    bool newerDatabase = false;
    bool created = false;

    bool ok() const { return db != nullptr; }
};

WharnelOpening OpenWharnel(const QString& startDirectory);

// Opens the working database again into `db` (its file, or the server the
// alias names), after another file was put in its place or the connection
// was closed for a copy.
Status ReopenWharnel(Database& db, const QString& startDirectory);

// Opens another database of the server into `db` (an account set on the
// server), refused unless it is a database of this program.
Status OpenServerDatabase(Database& db, const PgSettings& settings, const QString& startDirectory);

}  // namespace kestrova
