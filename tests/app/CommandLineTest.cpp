// The program's command line: what runs where, and what is only printed.

#include "app/Startup.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kestrova {
namespace {

TEST(CommandLine, ChoosesTheStartDirectoryOrPrintsInstead)
{
    const QString here = u"/srv/kestrova"_s;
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
        const StartRequest request = ReadCommandLine(QStringList{u"kestrova"_s} + c.arguments, here, c.environment);
        EXPECT_EQ(request.run, c.run);
        EXPECT_EQ(request.exitCode, c.exitCode);
        EXPECT_EQ(request.toError, c.toError);
        if (c.run)
            EXPECT_EQ(QDir::cleanPath(request.home), c.home);
        else
            EXPECT_TRUE(request.text.contains(c.printed)) << request.text.toStdString();
    }
}

}  // namespace
}  // namespace kestrova
