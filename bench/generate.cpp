// kestrova_generate --home DIR --years N [--seed S] [--notes-per-day K] [--until yyyy-MM-dd]
//
// Makes DIR/Data/LibDB.mdb, the database the program opens in start
// directory DIR, and fills it with master data and N years of notes saved
// through the note-posting service.

#include "DataGenerator.h"

#include "values/StoredDate.h"
#include "store/Wharnel.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

// Flushing after each line lets progress appear at once even when the output goes to a pipe or a
// file.
void say(const QString& text) { std::fprintf(stdout, "%s\n", text.toUtf8().constData()); std::fflush(stdout); }
// Returns the exit code 1, so that main can report and leave in one statement.
int fail(const QString& text)
{
    std::fprintf(stderr, "kestrova_generate: %s\n", text.toUtf8().constData());
    return 1;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(u"kestrova_generate"_s);

    QCommandLineParser parser;
    parser.setApplicationDescription(u"Writes a Kestrova start directory with realistic data."_s);
    parser.addHelpOption();
    const QCommandLineOption home(u"home"_s, u"Start directory; Data/LibDB.mdb is made in it."_s, u"dir"_s);
    const QCommandLineOption years(u"years"_s, u"Years of notes (default 1)."_s, u"n"_s, u"1"_s);
    const QCommandLineOption seed(u"seed"_s, u"Seed of the data (default 1)."_s, u"s"_s, u"1"_s);
    const QCommandLineOption perDay(u"notes-per-day"_s, u"Notes on an average working day (default 20)."_s, u"k"_s,
                                    u"20"_s);
    const QCommandLineOption until(u"until"_s, u"Last day of the notes (default 2024-12-31)."_s, u"yyyy-MM-dd"_s,
                                   u"2024-12-31"_s);
    parser.addOptions({home, years, seed, perDay, until});
    // On an unknown option or a request for help this call ends the program itself, so the code
    // below sees only options that were declared.
    parser.process(app);

    if (!parser.isSet(home))
        return fail(u"--home DIR is required"_s);
    bool ok = false;
    kestrova::bench::GeneratorOptions options;
    options.years = parser.value(years).toInt(&ok);
    // The flag is needed besides the range: text that is no number converts to 0, which is itself
    // an allowed number of years.
    if (!ok || options.years < 0 || options.years > 50)
        return fail(u"--years wants a whole number from 0 to 50"_s);
    options.seed = parser.value(seed).toULongLong(&ok);
    if (!ok)
        return fail(u"--seed wants a whole number"_s);
    options.notesPerDay = parser.value(perDay).toInt(&ok);
    // The value is an average over working days, and a type of note has at most 999 numbers a day;
    // the upper limit keeps the average below that.
    if (!ok || options.notesPerDay < 1 || options.notesPerDay > 990)
        return fail(u"--notes-per-day wants a whole number from 1 to 990"_s);
    // A day that does not exist, such as 2024-02-30, gives an invalid date and is refused just
    // like text in another format.
    options.lastDay = QDate::fromString(parser.value(until), u"yyyy-MM-dd"_s);
    if (!options.lastDay.isValid())
        return fail(u"--until wants a date yyyy-MM-dd"_s);

    // Both existence checks come before the directory is made and the database opened, so a run
    // refused here leaves the disk as it was.
    const QDir start(parser.value(home));
    if (QFileInfo::exists(start.absoluteFilePath(u"Data/Wharnel.conf"_s)))
        return fail(start.absoluteFilePath(u"Data/Wharnel.conf"_s) +
                    u" names a server; the generator only makes a new SQLite file"_s);
    const QString file = start.absoluteFilePath(u"Data/LibDB.mdb"_s);
    if (QFileInfo::exists(file))
        return fail(file + u" already exists; remove it or choose another --home"_s);
    // Missing parent directories are made as well, and a directory that is already there counts as
    // success.
    if (!QDir().mkpath(start.absolutePath()))
        return fail(u"cannot make "_s + start.absolutePath());

    // The opening owns the database that Generate fills below, so it has to stay alive until the
    // notes are written.
    kestrova::WharnelOpening opening = kestrova::OpenWharnel(start.absolutePath());
    if (!opening.ok())
        return fail(opening.error);

    say(u"writing %1 (%2 year(s), about %3 notes per working day, seed %4)"_s.arg(file)
            .arg(options.years)
            .arg(options.notesPerDay)
            .arg(options.seed));
    // The callback speaks up only for a December or a month without notes, which keeps long runs
    // short on screen: January to December with notes in every month prints one line.
    auto report = kestrova::bench::Generate(*opening.db, options, [](const QDate& month, int notes) {
        if (month.month() == 12 || notes == 0)
            say(u"  up to %1: %2 notes this month"_s.arg(kestrova::ShortDate(month)).arg(notes));
    });
    if (!report)
        return fail(report.message());

    const auto& r = *report;
    say(u"days:        %1 to %2, %3 working days"_s.arg(kestrova::ShortDate(r.firstDay), kestrova::ShortDate(r.lastDay))
            .arg(r.workingDays));
    say(u"master data: %1 items, %2 warehouses, %3 suppliers, %4 departments"_s.arg(r.items)
            .arg(r.warehouses)
            .arg(r.suppliers)
            .arg(r.departments));
    QStringList kinds;
    // Each prefix is joined with its count, so 1200 notes under IL become "IL 1200" in the list
    // between the brackets.
    for (const auto& [prefix, count] : r.notesByPrefix)
        kinds << u"%1 %2"_s.arg(prefix).arg(count);
    say(u"notes:       %1 (%2)"_s.arg(r.notes).arg(kinds.join(u", "_s)));
    say(u"lines:       %1"_s.arg(r.lines));
    say(u"journal:     %1 rows in 业务流水"_s.arg(r.journalRows));
    // A run measured as 0 seconds shows 0 lines/s instead of dividing by zero; 12000 lines in 8
    // seconds show 1500.
    say(u"time:        %1 s (%2 lines/s)"_s.arg(r.seconds, 0, 'f', 1)
            .arg(r.seconds > 0 ? static_cast<double>(r.lines) / r.seconds : 0.0, 0, 'f', 0));
    return 0;
}
