#include "ui/SpreadsheetExport.h"
#include "sheet/Xlsx.h"
#include "support/TempDir.h"
#include "support/UiDoubles.h"

#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>
#include <QFile>
#include <QHeaderView>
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

// The save dialog, answered as a user does: it proposes the window's title
// and the date in the documents folder, then the folder used last; the
// file is written where chosen, and told when no program opens it.
TEST(SpreadsheetExport, SavedWhereChosenAndOpenedOrTold)
{
    test::WindowFixture f;
    GridFixture grid;
    test::TempDir chosen;
    QSettings(QSettings::IniFormat, QSettings::UserScope, u"Kestrova"_s, u"Kestrova"_s).remove(u"exports"_s);
    f.opener.saveAs = {};
    QStringList proposed, folders;
    QString typed = chosen.file(u"库存.xlsx"_s);
    f.opener.answer = [&](QDialog& window) {
        auto* dialog = qobject_cast<QFileDialog*>(&window);
        EXPECT_NE(dialog, nullptr);
        if (!dialog)
            return int(QDialog::Rejected);
        EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
        proposed << QFileInfo(dialog->selectedFiles().value(0)).fileName();
        folders << dialog->directory().absolutePath();
        if (typed.isEmpty())
            return int(QDialog::Rejected);
        // The path put into the dialog's own name field, and Enter.
        window.show();
        auto* name = window.findChild<QLineEdit*>(u"fileNameEdit"_s);
        EXPECT_NE(name, nullptr);
        name->setFocus();
        name->setText(typed);
        QTest::keyClick(name, Qt::Key_Return);
        return window.result();
    };

    f.opener.canOpenDocuments = false;
    const QString path = ExportGridToSpreadsheet(grid.view, f.context);
    EXPECT_EQ(path, typed);
    ASSERT_TRUE(ReadXlsx(path)) << "the file is there";
    EXPECT_EQ(proposed.value(0), u"物品清单-2011-05-03.xlsx"_s);
    EXPECT_EQ(folders.value(0), QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)).absolutePath());
    ASSERT_EQ(f.messages.shown.size(), 1) << "no spreadsheet program: where it is";
    EXPECT_EQ(f.messages.last(), u"已导出到: "_s + QDir::toNativeSeparators(typed));
    EXPECT_EQ(f.messages.shown.last().icon, QMessageBox::Information);
    EXPECT_TRUE(f.opener.documents.isEmpty());

    // The next export opens in the folder used; with a program it opens the file.
    f.opener.canOpenDocuments = true;
    typed = chosen.file(u"第二次"_s);
    f.messages.shown.clear();
    const QString second = ExportGridToSpreadsheet(grid.view, f.context);
    EXPECT_EQ(folders.value(1), QDir(chosen.path()).absolutePath());
    EXPECT_EQ(second, chosen.file(u"第二次.xlsx"_s)) << "the suffix added";
    EXPECT_EQ(f.opener.documents, QStringList{second});
    EXPECT_TRUE(f.messages.shown.isEmpty());

    // Cancel writes nothing and says nothing.
    typed.clear();
    EXPECT_TRUE(ExportGridToSpreadsheet(grid.view, f.context).isEmpty());
    EXPECT_EQ(QDir(chosen.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
    EXPECT_TRUE(f.messages.shown.isEmpty());
}

// The error text is for a file that could not be written, with its cause.
TEST(SpreadsheetExport, TheErrorIsShownOnlyWhenNothingCouldBeWritten)
{
    test::WindowFixture f;
    GridFixture grid;
    f.opener.saveAs = [](const QString&) { return u"/dev/full"_s; };
    const QString path = ExportGridToSpreadsheet(grid.view, f.context, u"错误，请确认已经安装EXCEL2000以上程序!"_s);
    EXPECT_TRUE(path.isEmpty()) << path.toStdString();
    ASSERT_EQ(f.messages.shown.size(), 1);
    EXPECT_EQ(f.messages.last(), u"错误，请确认已经安装EXCEL2000以上程序!\n无法写入文件 /dev/full\n磁盘空间已满"_s);
    EXPECT_EQ(f.messages.shown.last().icon, QMessageBox::Critical);
    EXPECT_TRUE(f.opener.documents.isEmpty());
}

}  // namespace
}  // namespace kestrova

#include "lists/QueryModel.h"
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
    ASSERT_EQ(sheet->columns.size(), 2);
    EXPECT_EQ(sheet->columns.at(0).title, u"物品编号"_s);
    EXPECT_EQ(sheet->columns.at(0).kind, SheetColumn::Kind::Text) << "a code is text";
    EXPECT_EQ(sheet->columns.at(1).title, u"物品 数量"_s);
    EXPECT_EQ(sheet->columns.at(1).kind, SheetColumn::Kind::Number);
    EXPECT_EQ(sheet->columns.at(1).pattern, u"##0.000"_s);
    EXPECT_EQ(sheet->columns.at(1).width, 80);
    ASSERT_EQ(sheet->rows.size(), 1);
    EXPECT_EQ(sheet->rows.at(0), (QVariantList{u"0010001"_s, 12.3456}));
}

// Each column takes its kind from the grid: a number pattern makes numbers
// (a text in it stays text, an empty cell blank), a column of dates only is
// dates, of numbers only numbers; a column of mixed values is the text the
// grid shows. Columns come in the order shown, hidden ones left out.
TEST(SpreadsheetExport, EachColumnIsWrittenAsWhatItHolds)
{
    QStandardItemModel model(3, 6);
    const QVariant cells[3][6] = {
        {u"0010001"_s, QDateTime(QDate(2011, 5, 3), QTime(0, 0)), 12, 1234.5, 2.5, u"secret"_s},
        {u"0010002"_s, QDateTime(QDate(2011, 5, 3), QTime(9, 30)), 7, QVariant(), u"见备注"_s, u"secret"_s},
        {u"13912345678"_s, QVariant(), -1, u"合计"_s, 0.1 + 0.2, u"secret"_s},
    };
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 6; ++c)
            model.setData(model.index(r, c), cells[r][c], Qt::DisplayRole);
    FooterGrid grid;
    grid.setModel(&model);
    grid.setColumn(0, u"编号"_s, 70);
    grid.setColumn(1, u"日期"_s, 80);
    grid.setColumn(2, u"件数"_s, 40);
    grid.setColumn(3, u"金额"_s, 95, u"#,##0.00"_s);
    grid.setColumn(4, u"备注"_s, 60);
    grid.setColumn(5, u"隐藏"_s, 60, {}, false, false);
    grid.view()->horizontalHeader()->moveSection(2, 0);  // 件数 shown first

    const auto sheet = GridSheet(*grid.view());
    ASSERT_TRUE(sheet);
    using Kind = SheetColumn::Kind;
    const struct {
        const char* title;
        Kind kind;
        const char* pattern;
        int width;
    } columns[] = {{"件数", Kind::Number, "", 40},   {"编号", Kind::Text, "", 70},  {"日期", Kind::Date, "", 80},
                   {"金额", Kind::Number, "#,##0.00", 95}, {"备注", Kind::Text, "", 60}};
    ASSERT_EQ(sheet->columns.size(), std::size(columns));
    for (qsizetype c = 0; c < sheet->columns.size(); ++c) {
        EXPECT_EQ(sheet->columns.at(c).title, QString::fromUtf8(columns[c].title));
        EXPECT_EQ(sheet->columns.at(c).kind, columns[c].kind) << columns[c].title;
        EXPECT_EQ(sheet->columns.at(c).pattern, QString::fromUtf8(columns[c].pattern)) << columns[c].title;
        EXPECT_EQ(sheet->columns.at(c).width, columns[c].width) << columns[c].title;
    }
    ASSERT_EQ(sheet->rows.size(), 3);
    EXPECT_EQ(sheet->rows.at(0), (QVariantList{12, u"0010001"_s, QDateTime(QDate(2011, 5, 3), QTime(0, 0)), 1234.5,
                                               u"2.5"_s}));
    EXPECT_EQ(sheet->rows.at(1), (QVariantList{7, u"0010002"_s, QDateTime(QDate(2011, 5, 3), QTime(9, 30)), QVariant(),
                                               u"见备注"_s}));
    EXPECT_EQ(sheet->rows.at(2), (QVariantList{-1, u"13912345678"_s, QVariant(), u"合计"_s, u"0.3"_s}));
    EXPECT_TRUE(sheet->rows.at(1).at(3).isNull()) << "an empty cell stays blank";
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
    // Quantities are numbers: read back as their values, not as shown.
    EXPECT_EQ(sheet->at(1), (QStringList{u"0000001"_s, u"1000.5"_s}));
    EXPECT_EQ(sheet->at(25), (QStringList{u"0000025"_s, u"25012.5"_s}));
    EXPECT_EQ(grid.view()->currentIndex().row(), 24) << "the grid is left on its last row";
    QFile::remove(path);

    ASSERT_TRUE(model.open(f.db(), {u"SELECT * FROM 物品库存表"_s, {}}, u"物品编号"_s));
    int reports = 0;
    EXPECT_FALSE(GridSheet(*grid.view(), [&reports](qint64, qint64) { return ++reports < 2; }))
        << "stopped while the rows are read";
}

}  // namespace
}  // namespace kestrova
