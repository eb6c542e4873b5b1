// The program's command line: what runs where, and what is only printed.

#include "app/Startup.h"
#include "ui/widgets/Editors.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kestrova {
namespace {

// The first test feeds argument lists and an environment value to ReadCommandLine and checks the
// request that comes back: either a directory to run in, or a text to print with an exit code and
// an output stream. The second calls SetUpApplication while the default locale is English and
// reads the language from an opened calendar.
TEST(CommandLine, ChoosesTheStartDirectoryOrPrintsInstead)
{
    // Relative directories are resolved against this one, whether they come from --home or the
    // environment: sets/a becomes /srv/kestrova/sets/a.
    const QString here = u"/srv/kestrova"_s;
    // The last rows fix the precedence: --home /data/a wins over an environment value of
    // /home/k/books. An empty --home= is an error with exit code 2, not a request for the default.
    const struct {
        QStringList arguments;
        QString environment;  // KESTROVA_HOME
        bool run;
        QString home;       // when it runs
        int exitCode;
        bool toError;
        QString printed;    // a part of the text printed instead
    } cases[] = {
        {{}, {}, true, here, 0, false, {}},
        {{u"--home"_s, u"/data/仓库"_s}, {}, true, u"/data/仓库"_s, 0, false, {}},
        {{u"--home=/data/b"_s}, {}, true, u"/data/b"_s, 0, false, {}},
        {{u"--home"_s, u"sets/a"_s}, {}, true, u"/srv/kestrova/sets/a"_s, 0, false, {}},
        {{u"--version"_s}, {}, false, {}, 0, false, u"Kestrova 1.0"_s},
        {{u"--help"_s}, {}, false, {}, 0, false, u"--home <目录>"_s},
        {{u"--home"_s}, {}, false, {}, 2, true, u"--home"_s},
        {{u"--colour"_s}, {}, false, {}, 2, true, u"colour"_s},
        {{u"extra"_s}, {}, false, {}, 2, true, u"不明白的参数: extra"_s},
        {{}, u"/home/k/books"_s, true, u"/home/k/books"_s, 0, false, {}},
        {{}, u"books"_s, true, u"/srv/kestrova/books"_s, 0, false, {}},
        {{u"--home"_s, u"/data/a"_s}, u"/home/k/books"_s, true, u"/data/a"_s, 0, false, {}},
        {{u"--home="_s}, {}, false, {}, 2, true, u"--home"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((c.arguments.join(u' ') + u" KESTROVA_HOME="_s + c.environment).toStdString());
        // The program name goes first, as it does in a real argument list.
        const StartRequest request = ReadCommandLine(QStringList{u"kestrova"_s} + c.arguments, here, c.environment);
        EXPECT_EQ(request.run, c.run);
        // Help and version end with 0 on normal output, misuse with 2 on the error output.
        EXPECT_EQ(request.exitCode, c.exitCode);
        EXPECT_EQ(request.toError, c.toError);
        // The directory is compared only for requests that run, the printed text only for the
        // others.
        if (c.run)
            EXPECT_EQ(QDir::cleanPath(request.home), c.home);
        else
            EXPECT_TRUE(request.text.contains(c.printed)) << request.text.toStdString();
    }
}

// The program speaks Chinese whatever the machine's language: the calendar
// of a date edit, opened with its arrow, names the month and the days in
// Chinese.
TEST(ChineseDesktop, TheCalendarOfADateEditSpeaksChinese)
{
    // A default-built QLocale takes the current default, which is put back at the end so that
    // later tests are not affected.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    SetUpApplication(*qApp);
    {
        DateEdit edit;
        edit.setDate(QDate(2026, 12, 13));
        edit.resize(160, 24);
        edit.show();
        QApplication::setActiveWindow(&edit);
        // Aims at the arrow, 6 pixels in from the right edge: in a 160 by 24 edit that is the
        // point (154, 12).
        QTest::mouseClick(&edit, Qt::LeftButton, {}, QPoint(edit.width() - 6, edit.height() / 2));
        QCalendarWidget* calendar = edit.calendarWidget();
        ASSERT_NE(calendar, nullptr);
        EXPECT_TRUE(calendar->isVisible()) << "the arrow opens the calendar";
        auto* month = calendar->findChild<QToolButton*>(u"qt_calendar_monthbutton"_s);
        ASSERT_NE(month, nullptr);
        EXPECT_EQ(month->text(), u"十二月"_s);
        // Qt numbers weekdays from Monday as 1.
        EXPECT_EQ(calendar->locale().dayName(1, QLocale::ShortFormat), u"周一"_s);
        // Closes the popup before the edit that owns it is destroyed.
        calendar->window()->hide();
    }
    QLocale::setDefault(before);
}

}  // namespace
}  // namespace kestrova
