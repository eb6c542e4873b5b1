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
        bool run;
        QString home;       // when it runs
        int exitCode;
        bool toError;
        QString printed;    // a part of the text printed instead
    } cases[] = {
        {{}, true, here, 0, false, {}},
        {{u"--home"_s, u"/data/仓库"_s}, true, u"/data/仓库"_s, 0, false, {}},
        {{u"--home=/data/b"_s}, true, u"/data/b"_s, 0, false, {}},
        {{u"--home"_s, u"sets/a"_s}, true, u"/srv/kestrova/sets/a"_s, 0, false, {}},
        {{u"--version"_s}, false, {}, 0, false, u"Kestrova 1.0"_s},
        {{u"--help"_s}, false, {}, 0, false, u"--home <目录>"_s},
        {{u"--home"_s}, false, {}, 2, true, u"--home"_s},
        {{u"--colour"_s}, false, {}, 2, true, u"colour"_s},
        {{u"extra"_s}, false, {}, 2, true, u"不明白的参数: extra"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        const StartRequest request = ReadCommandLine(QStringList{u"kestrova"_s} + c.arguments, here);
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
