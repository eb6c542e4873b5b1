#pragma once
// Creates an empty database from the schema declaration, checks the stored
// schema version and runs the numbered upgrade steps.

#include "values/Status.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace kestrova {

class Database;

// The administrator a new database starts with.
inline const QString kAdministratorCode = QStringLiteral("0000");
inline const QString kAdministratorName = QStringLiteral("管理员");
inline const QString kAdministratorKind = QStringLiteral("管理员");
// The one-digit password the login window offers at first.
inline const QString kDefaultPassword = QStringLiteral("1");

// How much of a database file's structure is read before it is taken: none
// (the start: its header, tables and version only), SQLite's quick check,
// or the full integrity check (a file offered for a restore).
enum class Integrity { None, Quick, Full };

// The refusal of a file that is not a database at all.
inline const QString kNotOurFile = QStringLiteral("文件不是数据库,或者无法读取, 它不是本系统的数据库.");

struct UpgradeStep {
    int toVersion;
    std::function<Status(Database&)> run;
};

class SchemaManager {
public:
    enum class Outcome { Ready, Created, Upgraded };

    struct Options {
        // Steps from older versions to the current one, in ascending order.
        std::vector<UpgradeStep> steps;
        // Called once before the first upgrade step (a copy of the data).
        std::function<Status(int fromVersion)> backup;
        int currentVersion;
    };
    static Options defaultOptions();

    // Empty database → whole schema and first rows; older → upgraded;
    // newer than this program, or not ours → refused with a message.
    static Result<Outcome> prepare(Database& db, const Options& options);
    static Result<Outcome> prepare(Database& db) { return prepare(db, defaultOptions()); }

    // A database this program may take as its working database: it passes
    // the integrity check asked for (a file), has the version table and the
    // tables of its version, and is not newer than this program. The refusal
    // says why, in the system's words; a damaged file or one not ours has
    // cause Damaged.
    static Status checkOurs(Database& db, Integrity integrity = Integrity::Full);

    // Stored version; 0 when the version table is missing.
    static Result<int> storedVersion(Database& db);

    static Result<QStringList> tableNames(Database& db);
    static Result<QStringList> viewNames(Database& db);
    static Result<QStringList> columnNames(Database& db, const QString& table);

private:
    static Status createAll(Database& db, int version);
};

}  // namespace kestrova
