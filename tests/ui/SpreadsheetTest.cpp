#include "ui/SpreadsheetExport.h"
#include "sheet/Xlsx.h"
#include "support/UiDoubles.h"

#include <QFile>
#include <QStandardItemModel>
#include <QTableView>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kestrova {
namespace {

struct GridFixture {
    GridFixture()
    {
        model.setHorizontalHeaderLabels({u"编号"_s, u"隐藏"_s, u"名称"_s, u"数量"_s});
        for (int r = 0; r < 3; ++r)
            model.appendRow({new QStandardItem(u"00%1"_s.arg(r + 1)), new QStandardItem(u"secret"_s),
                             new QStandardItem(u"物品%1"_s.arg(r + 1)), new QStandardItem(u"%1.000"_s.arg(r * 2))});
        view.setWindowTitle(u"物品清单"_s);
        view.setModel(&model);
        view.setColumnHidden(1, true);
    }
    QStandardItemModel model;
    QTableView view;
};

TEST(SpreadsheetExport, WritesTheVisibleColumnsAndHasTheDesktopOpenIt)
{
    test::WindowFixture f;
    GridFixture grid;
    const QString path = ExportGridToSpreadsheet(grid.view, f.context);
    ASSERT_FALSE(path.isEmpty());
    EXPECT_EQ(f.opener.documents, QStringList{path});
    EXPECT_TRUE(f.messages.shown.isEmpty());
    auto sheet = ReadXlsx(path);
    ASSERT_TRUE(sheet);
    ASSERT_EQ(sheet->size(), 4);
    EXPECT_EQ(sheet->at(0), (QStringList{u"编号"_s, u"名称"_s, u"数量"_s}));
    EXPECT_EQ(sheet->at(3), (QStringList{u"003"_s, u"物品3"_s, u"4.000"_s}));
    EXPECT_EQ(grid.view.currentIndex().row(), 2) << "the grid is left on its last row";
    QFile::remove(path);
}

TEST(SpreadsheetExport, WithoutASpreadsheetProgramTheErrorIsShown)
{
    test::WindowFixture f;
    f.opener.canOpenDocuments = false;
    GridFixture grid;
    const QString path = ExportGridToSpreadsheet(grid.view, f.context, u"错误，请确认已经安装EXCEL2000以上程序!"_s);
    ASSERT_EQ(f.messages.shown.size(), 1);
    EXPECT_EQ(f.messages.last(), u"错误，请确认已经安装EXCEL2000以上程序!"_s);
    EXPECT_EQ(f.messages.shown.last().icon, QMessageBox::Critical);
    QFile::remove(path);
}

}  // namespace
}  // namespace kestrova

#include "store/QueryModel.h"
#include "ui/widgets/FooterGrid.h"

namespace kestrova {
namespace {

// From the shared grid the sheet takes the grid's titles and the cells as shown.
TEST(SpreadsheetExport, TheSharedGridGivesItsTitlesAndFormats)
{
    QStandardItemModel model;
    model.setHorizontalHeaderLabels({u"code"_s, u"qty"_s});
    model.appendRow({new QStandardItem(u"0010001"_s), new QStandardItem()});
    model.item(0, 1)->setData(12.3456, Qt::DisplayRole);
    FooterGrid grid;
    grid.setModel(&model);
    grid.setColumn(0, u"物品编号"_s, 80);
    grid.setColumn(1, u"物品\n数量"_s, 80, u"##0.000"_s);
    const auto sheet = GridSheet(*grid.view());
    ASSERT_TRUE(sheet);
    ASSERT_EQ(sheet->size(), 2);
    EXPECT_EQ(sheet->at(0), (QStringList{u"物品编号"_s, u"物品 数量"_s}));
    EXPECT_EQ(sheet->at(1), (QStringList{u"0010001"_s, u"12.346"_s}));
}

// A list read in batches is written whole, not only the rows read so far;
// a stop asked for by the progress writes nothing.
TEST(SpreadsheetExport, AListReadInBatchesIsWrittenWhole)
{
    test::WindowFixture f;
    for (int i = 1; i <= 25; ++i)
        ASSERT_TRUE(f.db().insert(u"物品库存表"_s, {{u"物品编号"_s, u"%1"_s.arg(i, 7, 10, QChar(u'0'))},
                                                   {u"仓库"_s, u"原料库"_s},
                                                   {u"物品数量"_s, i * 1000.5}}));
    QueryModel model({u"物品编号"_s, u"物品数量"_s});
    model.setBatchSize(10);
    ASSERT_TRUE(model.open(f.db(), {u"SELECT * FROM 物品库存表"_s, {}}, u"物品编号"_s));
    FooterGrid grid;
    grid.setWindowTitle(u"库存"_s);
    grid.setModel(&model);
    grid.setColumn(0, u"物品编号"_s, 80);
    grid.setColumn(1, u"物品数量"_s, 80, u"#,##0.000"_s);
    ASSERT_EQ(model.rowCount(), 10);

    const QString path = ExportGridToSpreadsheet(*grid.view(), f.context);
    ASSERT_FALSE(path.isEmpty());
    auto sheet = ReadXlsx(path);
    ASSERT_TRUE(sheet);
    ASSERT_EQ(sheet->size(), 26);
    EXPECT_EQ(sheet->at(0), (QStringList{u"物品编号"_s, u"物品数量"_s}));
    EXPECT_EQ(sheet->at(1), (QStringList{u"0000001"_s, u"1,000.500"_s}));
    EXPECT_EQ(sheet->at(25), (QStringList{u"0000025"_s, u"25,012.500"_s}));
    EXPECT_EQ(grid.view()->currentIndex().row(), 24) << "the grid is left on its last row";
    QFile::remove(path);

    ASSERT_TRUE(model.open(f.db(), {u"SELECT * FROM 物品库存表"_s, {}}, u"物品编号"_s));
    int reports = 0;
    EXPECT_FALSE(GridSheet(*grid.view(), [&reports](qint64, qint64) { return ++reports < 2; }))
        << "stopped while the rows are read";
}

}  // namespace
}  // namespace kestrova
