#pragma once
// A start directory holding a working database for kestrova-cli to run in,
// on either engine, and the built executable run in it as a process.

#include "store/Database.h"
#include "support/TestDatabase.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

namespace kestrova::test {

struct CliRun {
    int code = -1;
    QString out;
    QString err;
};

// How the process is started besides its arguments.
struct CliSetup {
    QString standardOutput;    // a file (or device) standard output goes to, instead of the pipe
    QStringList environment;   // NAME=value added to the environment
    QString directory;         // the directory it starts in; empty: the test's own
};

// Runs kestrova-cli with these arguments (no --home added) and waits for it.
CliRun RunCli(const QStringList& args, const CliSetup& setup = {});

class CliHome {
public:
    // A start directory with the schema, the test's warehouses and items.
    explicit CliHome(Engine engine);
    ~CliHome();

    QString path() const { return dir_.path(); }
    QString file(const QString& relative) const { return dir_.file(relative); }
    Database& db() { return *db_; }
    Engine engine() const { return engine_; }

    // kestrova-cli --home <this directory> args...
    CliRun run(const QStringList& args) const;
    QStringList homeArguments() const { return {QStringLiteral("--home"), path()}; }
    // Writes the notes to a file of the directory and returns its path.
    QString writeNotes(const QJsonArray& notes, const QString& name = QStringLiteral("notes.json")) const;

private:
    Engine engine_;
    TempDir dir_;
    std::unique_ptr<ScratchDatabase> scratch_;  // the server database the alias names
    std::unique_ptr<Database> db_;
};

// The alias file's text naming a server database (the worker arguments' form).
QString AliasText(const QStringList& workerArguments);

// A stock-in note of one line into 一号仓.
QJsonObject StockIn(const QString& item, double quantity, double price);
// A stock-out note of one line from 一号仓.
QJsonObject StockOut(const QString& item, double quantity);

// One note of every type the command posts, each taking from the stock the
// ones before brought in (worked out in PostCommandTest).
QJsonArray MixedNotes();

}  // namespace kestrova::test
