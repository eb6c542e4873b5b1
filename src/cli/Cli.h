#pragma once
// kestrova-cli: the program's store and posting code without a window.
// Each command is a function over an open database and two text streams;
// it returns the process's exit code (0: done, 1: problems found or notes
// refused, 2: wrong command line or the database could not be opened).

#include "values/Clock.h"
#include "store/Database.h"

#include <QString>
#include <QStringList>
#include <QTextStream>

namespace kestrova::cli {

inline constexpr int kDone = 0;
inline constexpr int kRefused = 1;
inline constexpr int kUsage = 2;

// What every command is given.
struct CliContext {
    QString home;          // the start directory
    Database& db;          // its working database, open
    const Clock& clock;
    QTextStream& out;      // results
    QTextStream& err;      // messages
};

// Whether `path` names the working database file itself: a file written
// there (renamed over it) would leave every open connection on the old one.
bool IsWorkingFile(const CliContext& context, const QString& path);

// A failure as the user reads it: the system's words (`words`, or the
// failure's own text when it is the system's) and what can be done about
// its cause. A driver's, a tool's or the file system's own text goes to
// the log (standard error, marked as such), never into the message.
QString Explained(const Status& failed, const QString& words = {});

// args: what follows the command word (its options and files).
int RunPost(CliContext& context, const QStringList& args);
int RunExport(CliContext& context, const QStringList& args);
int RunCheck(CliContext& context, const QStringList& args);
int RunBackup(CliContext& context, const QStringList& args);

// The help text of one command ("post", "export", "check", "backup"), or
// of the program for an empty word.
QString HelpText(const QString& command);

}  // namespace kestrova::cli
