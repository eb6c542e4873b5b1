// The stock-take window played as a user plays it: clicks into the edits,
// typing, double-clicks on the pickers' rows, 查询, 打印 into the preview
// and 导出 into a spreadsheet file.

#include "period_reports/ui/StockCountWindow.h"
#include "support/Fixtures.h"
#include "support/UiDoubles.h"

#include "master/MasterData.h"
#include "sheet/Xlsx.h"
#include "lists/QueryModel.h"
#include "ui/SpreadsheetExport.h"
#include "report_engine/ui/ReportPreview.h"
#include "ui/widgets/FooterGrid.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kestrova {
namespace {

// Plays the stock-take window with mouse and key events and reads the outcome from its list model,
// the recorded messages and the recorded windows and documents. The fixture seeds master data and
// five stock rows; the window exists only after open, which each test calls first. Pickers and the
// preview are answered by the function in f.opener.answer, so it has to be set before the click
// that opens them. Typing goes to the widget with the focus, and a click into one edit empties the
// other, which decides how the tests fill both.
QStringList TitlesOf(const Sheet& sheet)
{
    QStringList titles;
    for (const SheetColumn& c : sheet.columns)
        titles << c.title;
    return titles;
}

// The expected columns in grid order, shared by the grid and the export test. Both also address
// columns by number, 5 for 物品数量 and 7 for 仓库, so a moved column changes those checks too.
const QStringList kTitles{u"物品类别"_s, u"物品编号"_s, u"物品名称"_s, u"物品规格"_s,
                          u"单位"_s,     u"物品数量"_s, u"平均成本"_s, u"仓库"_s};

class StockTakeWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The operator differs from the actor who creates the master data, so 张三 on the printed
        // sheet can only come from the context.
        f.context.setOperatorName(u"张三"_s);
        const Actor who{u"管理员"_s, f.clock.now()};
        ASSERT_TRUE(AddWarehouse(f.db(), {u"01"_s, u"原料库"_s, {}, {}, u"原料"_s, u"王五"_s}, who));
        ASSERT_TRUE(AddWarehouse(f.db(), {u"02"_s, u"成品库"_s, {}, {}, u"成品"_s, u"赵六"_s}, who));
        ASSERT_TRUE(AddCategory(f.db(), u"001"_s, u"五金"_s, u"原料库"_s, who));
        ASSERT_TRUE(AddCategory(f.db(), u"002"_s, u"电料"_s, u"成品库"_s, who));
        // 0010002 goes in before 0010001, so the expected order cannot be mere insertion order.
        add(u"原料库"_s, u"0010002"_s, u"五金"_s, u"垫片"_s, 1234.5);
        add(u"原料库"_s, u"0010001"_s, u"五金"_s, u"螺栓"_s, 10);
        add(u"成品库"_s, u"0010001"_s, u"五金"_s, u"螺栓"_s, 3);
        add(u"成品库"_s, u"0020001"_s, u"电料"_s, u"电线"_s, 7);
        // This category has no entry among those added above; a stock row is found by its own text
        // all the same.
        add(u"原料库"_s, u"0030001"_s, u"O'Brien"_s, u"接头"_s, 1);
    }
    void add(const QString& warehouse, const QString& item, const QString& category, const QString& name,
             double quantity)
    {
        ASSERT_TRUE(f.db().insert(u"物品库存表"_s, {{u"仓库"_s, warehouse},
                                                   {u"物品编号"_s, item},
                                                   {u"物品类别"_s, category},
                                                   {u"物品名称"_s, name},
                                                   {u"物品型号"_s, u"M8"_s},
                                                   {u"物品单位"_s, u"个"_s},
                                                   {u"物品数量"_s, quantity},
                                                   {u"平均成本"_s, 2.5}}));
    }
    void open()
    {
        window = std::make_unique<TCheckLibValueForm>(f.context);
        window->show();
        window->activateWindow();
        // Key events and focus checks depend on an active window, so nothing is played before it
        // is.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    // "仓库/物品编号" of each row the grid shows.
    QStringList shown() const
    {
        // Reads the list model behind the grid, so rows scrolled out of sight count too.
        QStringList out;
        for (int r = 0; r < window->model()->rowCount(); ++r)
            out << window->model()->text(r, u"仓库"_s) + u'/' + window->model()->text(r, u"物品编号"_s);
        return out;
    }
    static void click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }
    // A click into the edit, its text selected and replaced by typing.
    static void typeInto(QLineEdit* edit, const QString& text)
    {
        // The click is part of what is tested, as it empties the other edit. Two calls in a row
        // therefore leave only the second text; to fill both, move on with Tab.
        click(edit);
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_Delete);
        // Sent to whichever widget has the focus, as real keys would be; an empty text just leaves
        // the edit cleared.
        test::TypeText(QApplication::focusWidget(), text);
    }
    void query() { click(window->BitBtn1); }

    // Declared before the window, so it is destroyed after it and the context outlives the window
    // that was given it.
    test::WindowFixture f;
    std::unique_ptr<TCheckLibValueForm> window;
};

TEST_F(StockTakeWindow, ListsEveryStockRowInWarehouseItemOrderWithThePartsColumns)
{
    open();
    EXPECT_EQ(window->heading(), u"仓库盘点"_s);
    EXPECT_EQ(window->hint(),
              u"本功能是选择仓库或物品类别进行分类盘点。操作为打印盘点表手工盘点仓库物品。若有差损，可进行盘盈盘损的操作。"_s);
    for (const auto& [button, caption] : {std::pair{window->BitBtn1, u"查询"_s}, std::pair{window->BitBtn2, u"打印"_s},
                                          std::pair{window->BitBtn3, u"导出"_s}, std::pair{window->BitBtn4, u"退出"_s}})
        EXPECT_EQ(button->text(), caption);
    // No 查询 was clicked: opening the window already fills the list.
    EXPECT_EQ(shown(), (QStringList{u"原料库/0010001"_s, u"原料库/0010002"_s, u"原料库/0030001"_s,
                                    u"成品库/0010001"_s, u"成品库/0020001"_s}));

    const auto sheet = GridSheet(*window->DBGridEh1->view());
    ASSERT_TRUE(sheet);
    EXPECT_EQ(TitlesOf(*sheet), kTitles);
    ASSERT_EQ(sheet->rows.size(), 5);
    // The cells carry plain values, 1234.5 and not 1,234.500; the display pattern belongs to the
    // column and is checked on its own.
    EXPECT_EQ(sheet->rows.at(1), (QVariantList{u"五金"_s, u"0010002"_s, u"垫片"_s, u"M8"_s, u"个"_s, 1234.5, 2.5,
                                               u"原料库"_s}));
    EXPECT_EQ(sheet->columns.at(5).pattern, u"#,##0.000"_s) << "物品数量 in the grid's pattern";
    EXPECT_EQ(window->model()->index(0, 4).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter)) << "单位 centred";
    for (int c = 0; c < kTitles.size(); ++c)
        EXPECT_TRUE(window->DBGridEh1->footerText(c).isEmpty()) << "the footer shows no value";
}

TEST_F(StockTakeWindow, QueryReadsTheRowsOfBothEditsAfresh)
{
    open();
    TextEdit* warehouse = window->cxTextEdit1;
    TextEdit* category = window->cxTextEdit2;

    typeInto(category, u"五金"_s);
    query();
    // With no warehouse given, 五金 is found in both of them.
    EXPECT_EQ(shown(), (QStringList{u"原料库/0010001"_s, u"原料库/0010002"_s, u"成品库/0010001"_s}));

    typeInto(warehouse, u"成品库"_s);
    EXPECT_TRUE(category->text().isEmpty()) << "a click into 盘点仓库 clears 物品类别";
    query();
    EXPECT_EQ(shown(), (QStringList{u"成品库/0010001"_s, u"成品库/0020001"_s}));

    // Both typed, moving by Tab: the rows of that category in that warehouse.
    typeInto(warehouse, u"原料库"_s);
    // Tab moves the focus without a click, so 原料库 stays in its edit.
    QTest::keyClick(warehouse, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), category);
    // Typed directly, because typeInto would click the category and empty the warehouse.
    test::TypeText(category, u"五金"_s);
    query();
    EXPECT_EQ(shown(), (QStringList{u"原料库/0010001"_s, u"原料库/0010002"_s}));

    // Another workstation's new row is there at the next 查询.
    add(u"原料库"_s, u"0010003"_s, u"五金"_s, u"弹簧"_s, 4);
    // The edits still hold 原料库 and 五金; only the data has changed, so the extra row proves a fresh
    // read.
    query();
    EXPECT_EQ(shown(), (QStringList{u"原料库/0010001"_s, u"原料库/0010002"_s, u"原料库/0010003"_s}));

    // A quote is just a character of the category.
    typeInto(category, u"O'Brien"_s);
    query();
    EXPECT_EQ(shown(), QStringList{u"原料库/0030001"_s});
    typeInto(category, u"五金' OR '1'='1"_s);
    query();
    EXPECT_TRUE(shown().isEmpty());
    // Neither a quote in the text nor an empty result brings up a message.
    EXPECT_TRUE(f.messages.shown.isEmpty()) << f.messages.last().toStdString();

    // Both emptied: 查询 shows every row again.
    typeInto(category, {});
    query();
    // The five seeded rows and the 弹簧 row added above.
    EXPECT_EQ(shown().size(), 6);

    // Narrowed, then both edits emptied: entering the grid shows every row.
    typeInto(warehouse, u"成品库"_s);
    query();
    ASSERT_EQ(shown().size(), 2);
    // 查询 is left out here: the two rows stay until the click into the grid reads the list again.
    typeInto(warehouse, {});
    QTableView* view = window->DBGridEh1->view();
    // A table view takes its mouse events on the viewport, and visualRect gives coordinates in
    // that same widget.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(window->model()->index(0, 1)).center());
    EXPECT_EQ(shown().size(), 6);
}

TEST_F(StockTakeWindow, PickersWriteTheChosenNameAndClose)
{
    open();
    QStringList titles;
    // One answer serves both pickers and tells them apart by object name. It returns a number, so
    // a missing grid is reported with EXPECT_NE and left by an explicit return, as ASSERT_NE would
    // not compile here.
    f.opener.answer = [&](QDialog& picker) {
        picker.activateWindow();
        auto* grid = picker.findChild<FooterGrid*>();
        EXPECT_NE(grid, nullptr);
        if (!grid)
            return int(QDialog::Rejected);
        titles = TitlesOf(*GridSheet(*grid->view()));
        EXPECT_EQ(picker.findChild<QLabel*>(u"statusLabel"_s)->text(), u"提示信息"_s);
        if (picker.objectName() == u"TListLibBoxToCheeckLibForm"_s) {
            EXPECT_EQ(picker.windowTitle(), u"仓库清单"_s);
            EXPECT_EQ(static_cast<ModalForm&>(picker).hint(), u"双击选中清单中的仓库！"_s);
        } else {
            EXPECT_EQ(picker.windowTitle(), u"物品类别清单"_s);
            EXPECT_EQ(static_cast<ModalForm&>(picker).hint(), u"双击选中清单中的物品类别！"_s);
        }
        EXPECT_EQ(picker.findChild<QPushButton*>(u"BitBtn1"_s)->text(), u"退出"_s);
        QTableView* view = grid->view();
        // Row 1 is the second entry, and column 1 holds the name in both pickers: 仓库名称 in one,
        // 物品类别 in the other.
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->model()->index(1, 1)).center());
        EXPECT_FALSE(picker.isVisible()) << "closed after the choice";
        return picker.result();
    };

    // Set beforehand so that the clearing by the double-click on the warehouse can be seen.
    window->cxTextEdit2->setText(u"电料"_s);
    QTest::mouseDClick(window->cxTextEdit1, Qt::LeftButton);
    EXPECT_EQ(f.opener.windows.last(), u"TListLibBoxToCheeckLibForm"_s);
    EXPECT_EQ(titles, (QStringList{u"仓库编号"_s, u"仓库名称"_s, u"仓库用途"_s, u"仓管员"_s}));
    EXPECT_EQ(window->cxTextEdit1->text(), u"成品库"_s) << "the second warehouse";
    EXPECT_TRUE(window->cxTextEdit2->text().isEmpty());

    // The warehouse still holds 成品库 from the first choice, which gives this double-click something
    // to clear.
    QTest::mouseDClick(window->cxTextEdit2, Qt::LeftButton);
    EXPECT_EQ(f.opener.windows.last(), u"TListObjectForCheckLibForm"_s);
    EXPECT_EQ(titles, (QStringList{u"物品分类编号"_s, u"物品类别"_s, u"所在仓库"_s}));
    EXPECT_EQ(window->cxTextEdit2->text(), u"电料"_s) << "the second category";
    EXPECT_TRUE(window->cxTextEdit1->text().isEmpty()) << "a click into 物品类别 clears 盘点仓库";

    // F1 opens the picker too; 退出 writes nothing.
    f.opener.answer = [](QDialog& picker) {
        QTest::mouseClick(picker.findChild<QPushButton*>(u"BitBtn1"_s), Qt::LeftButton);
        return picker.result();
    };
    QTest::keyClick(window->cxTextEdit2, Qt::Key_F1);
    EXPECT_EQ(f.opener.windows.last(), u"TListObjectForCheckLibForm"_s);
    EXPECT_EQ(window->cxTextEdit2->text(), u"电料"_s);
    // Two double-clicks and one F1, each opening a single picker.
    EXPECT_EQ(f.opener.windows.size(), 3);
}

TEST_F(StockTakeWindow, PrintsTheListOnTheScreenOrSaysThereIsNothing)
{
    open();
    QStringList printed;
    f.opener.answer = [&](QDialog& preview) {
        auto* report = dynamic_cast<ReportPreviewDialog*>(&preview);
        EXPECT_NE(report, nullptr);
        // The answer goes on to reject the window whatever its type, so a wrong one fails the
        // check above without being read as a report.
        if (report)
            for (const ReportPage& page : report->model().pages)
                for (const PageItem& item : page.items)
                    printed << item.text;
        return int(QDialog::Rejected);
    };
    typeInto(window->cxTextEdit1, u"原料库"_s);
    QTest::keyClick(window->cxTextEdit1, Qt::Key_Tab);
    test::TypeText(QApplication::focusWidget(), u"五金"_s);
    // 查询 is not clicked: 打印 itself reads both edits and refreshes the grid, which the check of the
    // shown rows relies on.
    click(window->BitBtn2);
    ASSERT_EQ(f.opener.windows, QStringList{u"TPrintCheckLibNoteForm"_s});
    EXPECT_EQ(shown(), (QStringList{u"原料库/0010001"_s, u"原料库/0010002"_s})) << "the grid shows what is printed";
    for (const QString& text : {u"盘点表"_s, u"制表人："_s, u"张三"_s, u"【第1页】"_s, u"0010001"_s, u"1,234.500"_s,
                                u"10.000"_s})
        EXPECT_TRUE(printed.contains(text)) << text.toStdString();
    EXPECT_FALSE(printed.contains(u"3.000"_s)) << "成品库's row is not on the sheet";
    EXPECT_FALSE(printed.contains(u"O'Brien"_s));

    typeInto(window->cxTextEdit2, u"电料"_s);  // the click cleared 盘点仓库: every 电料 row
    // The list gathers texts over all previews, so the first sheet's have to go before the next
    // one is checked.
    printed.clear();
    click(window->BitBtn2);
    // The only 电料 row is in 成品库, so 7.000 appears only because 原料库 no longer limits the list.
    EXPECT_TRUE(printed.contains(u"7.000"_s));

    typeInto(window->cxTextEdit1, u"没有这个仓库"_s);
    click(window->BitBtn2);
    // Still the two previews from before; the third 打印 leads to a message instead, and the grid is
    // emptied with it.
    EXPECT_EQ(f.opener.windows.size(), 2) << "no preview of an empty sheet";
    EXPECT_EQ(f.messages.last(), u"没有符合条件的库存物品,没有可打印的盘点表!"_s);
    EXPECT_TRUE(shown().isEmpty());
}

TEST_F(StockTakeWindow, ExportWritesEveryRowOfTheGrid)
{
    open();
    typeInto(window->cxTextEdit2, u"五金"_s);
    query();
    click(window->BitBtn3);
    // One document must have been handed over before first() may be called.
    ASSERT_EQ(f.opener.documents.size(), 1);
    auto sheet = ReadXlsx(f.opener.documents.first());
    ASSERT_TRUE(sheet) << sheet.message().toStdString();
    // The titles and the three 五金 rows, two from 原料库 and one from 成品库.
    ASSERT_EQ(sheet->size(), 4);
    EXPECT_EQ(sheet->at(0), kTitles);
    // Figures are numbers, read back as their values.
    EXPECT_EQ(sheet->at(1), (QStringList{u"五金"_s, u"0010001"_s, u"螺栓"_s, u"M8"_s, u"个"_s, u"10"_s, u"2.5"_s,
                                         u"原料库"_s}));
    EXPECT_EQ(sheet->at(2)[5], u"1234.5"_s);
    EXPECT_EQ(sheet->at(3)[7], u"成品库"_s);

    // No spreadsheet program: the file is still written and its place told.
    f.opener.canOpenDocuments = false;
    // Emptied so that the check below speaks of the second export alone.
    f.opener.documents.clear();
    click(window->BitBtn3);
    EXPECT_TRUE(f.opener.documents.isEmpty());
    EXPECT_TRUE(f.messages.last().startsWith(u"已导出到: "_s)) << f.messages.last().toStdString();
    // The path is what follows the fixed prefix, so rewording the message means changing the
    // prefix in both checks.
    EXPECT_TRUE(QFile::exists(f.messages.last().mid(QStringLiteral("已导出到: ").size())));
}

}  // namespace
}  // namespace kestrova
