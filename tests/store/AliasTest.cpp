/*
 * Checks how ParseAlias turns the key=value text of a server alias into connection settings, and
 * how it refuses text it cannot use. Two tests parse well-formed text and compare the resulting
 * fields. A parameterized suite then feeds in malformed texts, each paired with a fragment its
 * complaint must contain.
 */
#include "store/Alias.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kestrova {
namespace {

TEST(Alias, ReadsEverySetting)
{
    // The password p=w#1 shows that a value starts after the first = and runs to the end of its
    // line: a later = or a # inside it belongs to the value.
    auto s = ParseAlias(u"# shared database\n driver = postgresql\nhost=db.local\nport=5433\n"
                        u"database=kestrova\nuser=仓库\npassword=p=w#1\n"_s);
    ASSERT_TRUE(s) << s.message().toStdString();
    EXPECT_EQ(s->host, u"db.local"_s);
    EXPECT_EQ(s->port, 5433);
    EXPECT_EQ(s->database, u"kestrova"_s);
    EXPECT_EQ(s->user, u"仓库"_s);
    EXPECT_EQ(s->password, u"p=w#1"_s);
}

TEST(Alias, DefaultsHostAndPort)
{
    auto s = ParseAlias(u"driver=postgresql\ndatabase=k\n"_s);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->host, u"127.0.0.1"_s);
    EXPECT_EQ(s->port, 5432);
}

struct BadAlias {
    const char* text;
    const char* complaint;
};

class MalformedAlias : public ::testing::TestWithParam<BadAlias> {};

TEST_P(MalformedAlias, IsRefusedWithTheReason)
{
    auto s = ParseAlias(QString::fromUtf8(GetParam().text));
    ASSERT_FALSE(s);
    EXPECT_TRUE(s.message().contains(QString::fromUtf8(GetParam().complaint))) << s.message().toStdString();
    EXPECT_TRUE(s.message().contains(u"Wharnel.conf"_s));
}

// Lines are counted from 1, so port=abc on the third line is reported as 第3行. Port 70000 is a
// number but lies above 65535, the highest TCP port.
INSTANTIATE_TEST_SUITE_P(Alias, MalformedAlias,
                         ::testing::Values(BadAlias{"", "driver"}, BadAlias{"database=k\n", "driver"},
                                           BadAlias{"driver=mysql\ndatabase=k\n", "mysql"},
                                           BadAlias{"driver=postgresql\n", "database"},
                                           BadAlias{"driver=postgresql\ndatabase=k\nport=abc\n", "第3行"},
                                           BadAlias{"driver=postgresql\ndatabase=k\nport=70000\n", "70000"},
                                           BadAlias{"driver=postgresql\njust words\n", "第2行"},
                                           BadAlias{"driver=postgresql\ndatabase=a\ndatabase=b\n", "重复"},
                                           BadAlias{"driver=postgresql\ndatabase=k\ncolour=red\n", "colour"},
                                           BadAlias{"driver=postgresql\ndatabase=k\nhost=\n", "host"}));

}  // namespace
}  // namespace kestrova
