#include "sheet/Xlsx.h"
#include "support/TempDir.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kestrova {
namespace {

TEST(Xlsx, WrittenCellsReadBackAsText)
{
    test::TempDir dir;
    const SheetRows rows{{u"物品编号"_s, u"物品名称"_s, u"数量"_s},
                         {u"0010001"_s, u"螺栓 M8 'A' & <B>"_s, u"12.500"_s},
                         {u"0010002"_s, u""_s, u"-3"_s},
                         {u"0010003"_s, u"一二三四五六七八九十"_s}};
    const QString path = dir.file(u"导出.xlsx"_s);
    ASSERT_TRUE(WriteXlsx(path, rows));
    auto back = ReadXlsx(path);
    ASSERT_TRUE(back) << back.message().toStdString();
    ASSERT_EQ(back->size(), 4);
    EXPECT_EQ(back->at(0), rows.at(0));
    EXPECT_EQ(back->at(1), rows.at(1));
    EXPECT_EQ(back->at(2).value(0), u"0010002"_s);
    EXPECT_EQ(back->at(2).value(1), QString());
    EXPECT_EQ(back->at(2).value(2), u"-3"_s);
    EXPECT_EQ(back->at(3).value(1), u"一二三四五六七八九十"_s);
}

TEST(Xlsx, ANonSpreadsheetIsRefused)
{
    test::TempDir dir;
    QFile f(dir.file(u"x.xlsx"_s));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a zip");
    f.close();
    EXPECT_FALSE(ReadXlsx(dir.file(u"x.xlsx"_s)));
    EXPECT_FALSE(ReadXlsx(dir.file(u"missing.xlsx"_s)));
}

}  // namespace
}  // namespace kestrova
