/*
 * Creates throw-away databases on SQLite or PostgreSQL and opens connections to them. A
 * ScratchDatabase settles the engine and location once, and connect() then opens a new connection
 * there on each call. workerArguments() turns the location into a string list, which
 * ConnectFromArguments() reads back by position. Failing to create or open a database throws,
 * except in the destructor, which must not.
 */
#include "support/TestDatabase.h"

#include "store/SchemaManager.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QProcessEnvironment>
#include <QRandomGenerator>
#include <cstdio>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace kestrova::test {

namespace {

QString pgEnvironment() { return QProcessEnvironment::systemEnvironment().value(u"KESTROVA_TEST_PG"_s); }

// Takes the connection out of the result or throws with `what` before the message, so callers
// never hold the value of a failed open.
std::unique_ptr<Database> mustOpen(Result<std::unique_ptr<Database>> opened, const QString& what)
{
    if (!opened)
        throw std::runtime_error((what + u": "_s + opened.message()).toStdString());
    return std::move(*opened);
}

}  // namespace

std::vector<Engine> Engines()
{
    std::vector<Engine> engines{Engine::Sqlite};
    if (!pgEnvironment().isEmpty())
        engines.push_back(Engine::Postgres);
    return engines;
}

std::string EngineName(Engine engine) { return engine == Engine::Sqlite ? "SQLite" : "PostgreSQL"; }

void PrintTo(Engine engine, std::ostream* out) { *out << EngineName(engine); }

PgSettings PgFromEnvironment()
{
    PgSettings defaults;
    defaults.database = u"postgres"_s;
    defaults.user = u"postgres"_s;
    return ReadPgSettings(pgEnvironment(), defaults);
}

ScratchDatabase::ScratchDatabase(Engine engine) : engine_(engine)
{
    if (engine == Engine::Sqlite) {
        // Only the path is settled here; connect() is the first to open it.
        sqlitePath_ = dir_.file(u"LibDB.mdb"_s);
        return;
    }
    static QAtomicInt counter;
    pg_ = PgFromEnvironment();
    // The process id keeps test programs running side by side apart, the counter the databases of
    // one process; the random part makes a clash with a leftover of a reused id unlikely. The
    // first one of process 4711 starts with kt_4711_0_.
    const QString name = u"kt_%1_%2_%3"_s.arg(QCoreApplication::applicationPid())
                             .arg(counter.fetchAndAddRelaxed(1))
                             .arg(QRandomGenerator::global()->bounded(1000000));
    auto admin = mustOpen(Database::openPostgres(pg_), u"PostgreSQL"_s);
    if (Status s = admin->execDirect(u"CREATE DATABASE "_s + name + u" TEMPLATE template0 ENCODING 'UTF8'"_s); !s)
        throw std::runtime_error(s.message.toStdString());
    // Switched only after creation: the admin connection needs a database that already exists,
    // while connect() must reach the new one.
    pg_.database = name;
}

ScratchDatabase::~ScratchDatabase()
{
    if (engine_ != Engine::Postgres)
        return;
    // PostgreSQL refuses to drop the database a connection is using, so the settings are read
    // afresh instead of taken from pg_. FORCE ends other connections still open there, which would
    // block the drop.
    PgSettings admin = PgFromEnvironment();
    auto db = Database::openPostgres(admin);
    if (!db)
        return;
    // A database left behind only takes room on the throw-away test cluster: say so, no more.
    if (Status s = (*db)->execDirect(u"DROP DATABASE IF EXISTS "_s + pg_.database + u" WITH (FORCE)"_s); !s)
        std::fprintf(stderr, "scratch database %s not dropped: %s\n", qPrintable(pg_.database), qPrintable(s.message));
}

std::unique_ptr<Database> ScratchDatabase::connect() const
{
    if (engine_ == Engine::Sqlite)
        return mustOpen(Database::openSqlite(sqlitePath_), sqlitePath_);
    return mustOpen(Database::openPostgres(pg_), pg_.database);
}

QStringList ScratchDatabase::workerArguments() const
{
    if (engine_ == Engine::Sqlite)
        return {u"sqlite"_s, sqlitePath_};
    // PgFromWorkerArguments() reads these by index, 1 for the host up to 5 for the password, so
    // both must change together.
    return {u"postgres"_s, pg_.host, QString::number(pg_.port), pg_.database, pg_.user, pg_.password};
}

PgSettings PgFromWorkerArguments(const QStringList& a)
{
    PgSettings pg;
    pg.host = a.value(1);
    pg.port = a.value(2).toInt();
    pg.database = a.value(3);
    pg.user = a.value(4);
    pg.password = a.value(5);
    return pg;
}

std::unique_ptr<Database> ConnectFromArguments(const QStringList& a)
{
    if (a.value(0) == u"sqlite"_s)
        return mustOpen(Database::openSqlite(a.value(1)), a.value(1));
    const PgSettings pg = PgFromWorkerArguments(a);
    return mustOpen(Database::openPostgres(pg), pg.database);
}

// scratch is declared before db: the database exists before the connection opens, and the
// connection closes before the database is dropped.
SchemaDatabase::SchemaDatabase(Engine engine) : scratch(engine), db(scratch.connect())
{
    auto prepared = SchemaManager::prepare(*db);
    if (!prepared)
        throw std::runtime_error(prepared.message().toStdString());
}

}  // namespace kestrova::test
