#pragma once
// The database alias: Data/Wharnel.conf, when present, names a PostgreSQL
// server; otherwise the working database is the SQLite file Data/LibDB.mdb.
//
//   # Data/Wharnel.conf
//   driver=postgresql
//   host=127.0.0.1
//   port=5432
//   database=kestrova
//   user=kestrova
//   password=secret

#include "store/Database.h"
#include "values/Status.h"

#include <QString>

namespace kestrova {

inline const QString kAliasFile = QStringLiteral("Data/Wharnel.conf");
inline const QString kDatabaseFile = QStringLiteral("Data/LibDB.mdb");

// Parses the text of an alias file. Errors name the line at fault.
Result<PgSettings> ParseAlias(const QString& text);
Result<PgSettings> ReadAlias(const QString& path);

}  // namespace kestrova
