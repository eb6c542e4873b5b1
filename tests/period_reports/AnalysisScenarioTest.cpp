// The note statistics and the five analyses from the main window, played
// with mouse and keys: criteria typed and picked, the summaries, the grids
// and their footers, the charts drawing the grids' rows (again after a
// second summary over other days), the printed statistics and the export.

#include "../scenario/Scenario.h"

#include "master/MasterData.h"
#include "period_reports/ui/AnalysisForms.h"
#include "period_reports/ui/NoteStatisticsWindow.h"
#include "sheet/Xlsx.h"
#include "stock/NotePosting.h"
#include "store/Database.h"
#include "lists/QueryModel.h"
#include "support/Fixtures.h"
#include "ui/ModalForm.h"
#include "ui/chart/BarChart.h"
#include "report_engine/ui/ReportPreview.h"
#include "ui/widgets/Editors.h"
#include "ui/widgets/FooterGrid.h"

#include <QAbstractButton>
#include <QApplication>
#include <QChart>
#include <QFile>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kestrova::test {
namespace {

// Drives the statistics windows as a user would and compares grids, footers, charts, print and
// export with four notes posted beforehand. Each test first hands play() a script for every window
// it expects, then choose() opens the menu entry and the scripts run as their windows appear.
// Scripts for pick lists must therefore be registered before the choose() that leads to them.
// Results needed afterwards leave the scripts through captured variables and are checked once
// choose() has returned.
const QString kRaw = u"原料库"_s;
const QString kDone = u"成品库"_s;

// The fixture holds the shared master data and notes, along with the helpers for typing, clicking
// and turning charts and grids into comparable strings.
class AnalysisScenario : public Scenario {
protected:
    // The base SetUp comes first because the database and clock are used at once. Warehouses,
    // units and items are in place before the notes that name them, and the login comes last, so
    // the main window starts on finished data. The four notes leave 10 + 3 - 4 = 9 of 螺栓 and 20 of
    // 垫片 in 原料库, the figures the stock chart is checked against.
    void SetUp() override
    {
        Scenario::SetUp();
        const Actor who{u"管理员"_s, clock.now()};
        ASSERT_TRUE(AddWarehouse(db(), {u"01"_s, kRaw}, who));
        ASSERT_TRUE(AddWarehouse(db(), {u"02"_s, kDone}, who));
        ASSERT_TRUE(AddUnit(db(), {u"供应商"_s, u"001"_s, u"华丰五金"_s}, who));
        ASSERT_TRUE(AddUnit(db(), {u"供应商"_s, u"002"_s, u"宏远"_s}, who));
        ASSERT_TRUE(AddUnit(db(), {u"内部部门"_s, u"001"_s, u"生产部"_s}, who));
        ASSERT_TRUE(db().insert(u"帐务摘要"_s, {{u"帐务摘要"_s, u"P001"_s}}));
        ASSERT_TRUE(db().insert(u"物品类别"_s, {{u"物品分类编号"_s, u"001"_s}, {u"物品类别"_s, u"五金"_s}, {u"所在仓库"_s, kRaw}}));
        AddItem(db(), {u"0010001"_s, u"螺栓"_s, u"盒"_s, 2, {}, u"五金"_s});
        AddItem(db(), {u"0010002"_s, u"垫片"_s, u"片"_s, 1, {}, u"五金"_s});
        // April (the default 30 days before 2011-05-03 start on 04-03) and March.
        post(NoteKind::StockIn, {2011, 4, 10}, u"华丰五金"_s, u"0010001"_s, 10, 2, u"张三"_s, u"P001"_s);
        // This note and the next carry no summary, so a statistic on P001 must find the first note
        // alone.
        post(NoteKind::StockIn, {2011, 4, 11}, u"宏远"_s, u"0010002"_s, 20, 1, u"李四"_s);
        post(NoteKind::StockOut, {2011, 4, 12}, u"生产部"_s, u"0010001"_s, 4, 2, u"张三"_s);
        post(NoteKind::StockIn, {2011, 3, 5}, u"宏远"_s, u"0010001"_s, 3, 2, u"李四"_s);
        logIn(u"0000"_s, u"1"_s);
    }
    // Posts one line into or out of 原料库. The item code decides name and unit: 0010001 is 螺栓 in 盒,
    // and any other code is taken as 垫片 in 片. The ASSERT ends only this helper and not SetUp, so a
    // refused note is reported while the remaining notes are still posted.
    void post(NoteKind kind, QDate date, const QString& partner, const QString& item, double quantity, double price,
              const QString& handler, const QString& summary = {})
    {
        NoteHeader h;
        h.date = date;
        h.warehouse = kRaw;
        h.partner = partner;
        h.handler = handler;
        h.summary = summary;
        const bool bolt = item == u"0010001"_s;
        auto number = NotePoster(db(), clock).post(kind, h,
                                                   {{item, bolt ? u"螺栓"_s : u"垫片"_s, {}, bolt ? u"盒"_s : u"片"_s,
                                                     price, quantity, quantity * price, {}, {}}},
                                                   u"管理员"_s);
        ASSERT_TRUE(number) << number.message().toStdString();
    }
    static QAbstractButton* button(QDialog& window, const char* name)
    {
        return user::Find<QAbstractButton>(window, QString::fromLatin1(name));
    }
    // Replaces the whole content of a field. The keys go to whichever widget has the focus after
    // the click, which need not be the widget passed in. Since the click enters the field, it also
    // sets off what entering does, such as clearing other criteria. An empty text just clears the
    // field.
    static void typeInto(QWidget* edit, const QString& text)
    {
        user::Click(edit);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        user::Key(Qt::Key_Backspace);
        if (!text.isEmpty())
            TypeText(QApplication::focusWidget(), text);
    }
    // A radio button is clicked on its round mark.
    static void clickRadio(QRadioButton* radio)
    {
        QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(8, radio->height() / 2));
        EXPECT_TRUE(radio->isChecked());
    }
    // The click has to land on the tab bar, a child of the tab widget, at the centre of the wanted
    // tab.
    static void clickTab(QTabWidget* tabs, int index)
    {
        QTabBar* bar = tabs->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
        EXPECT_EQ(tabs->currentIndex(), index);
    }
    // The chart's rows as "label/series 1/series 2".
    static QStringList charted(const BarChart* chart)
    {
        QStringList out;
        const QStringList labels = chart->labels();
        const QList<double> first = chart->values(0), second = chart->values(1);
        for (int i = 0; i < labels.size(); ++i)
            out << labels.at(i) + u'/' + QString::number(first.value(i)) + (second.isEmpty() ? QString() : u'/' + QString::number(second.value(i)));
        return out;
    }
    // The grid's rows as the chart should draw them: name/in/out.
    static QStringList expected(const FooterGrid* grid, int name, int in, int out)
    {
        QStringList rows;
        const QAbstractItemModel* m = grid->model();
        for (int r = 0; r < m->rowCount(); ++r)
            rows << m->index(r, name).data().toString() + u'/' + QString::number(m->index(r, in).data(Qt::EditRole).toDouble()) +
                        u'/' + QString::number(m->index(r, out).data(Qt::EditRole).toDouble());
        return rows;
    }
};

TEST_P(AnalysisScenario, NoteStatistics)
{
    // Answers the warehouse list that a double click on 仓库名称 opens.
    play(u"TListBoxToOutLibForm"_s, [](QDialog& window) {
        user::DoubleClickCell(user::Find<FooterGrid>(window, u"DBGridEh1"_s)->view(), 0, 1);  // 原料库
    });
    // The unit is searched for by name, so the test does not depend on the list's order. The
    // return inside the loop skips the failure below it.
    play(u"TListDeptInfoForm"_s, [](QDialog& window) {
        EXPECT_EQ(static_cast<ModalForm&>(window).heading(), u"单位清单"_s);
        auto* units = user::Find<FooterGrid>(window, u"DBGridEh1"_s);
        for (int r = 0; r < units->model()->rowCount(); ++r)
            if (units->model()->index(r, 1).data().toString() == u"华丰五金"_s)
                return user::DoubleClickCell(units->view(), r, 1);
        ADD_FAILURE() << "no 华丰五金";
    });
    play(u"TListBinessNoteForm"_s, [](QDialog& window) {
        user::DoubleClickCell(user::Find<FooterGrid>(window, u"DBGridEh1"_s)->view(), 0, 0);  // P001
    });
    // The model is copied out because the preview is gone by the time it is checked. Rejecting the
    // preview lets the script of the window beneath go on.
    QList<PageModel> printed;
    play(u"TPrintCountNoteForm"_s, [&](QDialog& window) {
        printed << static_cast<ReportPreviewDialog&>(window).model();
        window.reject();
    });
    QString exported;
    play(u"TCountNoteForm"_s, [&](QDialog& window) {
        auto& form = static_cast<TCountNoteForm&>(window);
        EXPECT_EQ(form.hint(), u"选择要统计的帐单类型，然后输入仓库名称和选择日期，不输入仓库则为全部仓库。"_s);
        QStringList types;
        for (QRadioButton* r : form.RadioButtons)
            types << r->text();
        EXPECT_EQ(types, (QStringList{u"入库单"_s, u"出库单"_s, u"调拨单"_s, u"直拨单"_s, u"入库退出单"_s, u"出库退回单"_s}));
        EXPECT_TRUE(form.RadioButtons.front()->isChecked());
        // The clock stands at 2011-05-03, and 30 days earlier is 2011-04-03.
        EXPECT_EQ(form.cxDateEdit1->date(), QDate(2011, 4, 3));
        EXPECT_EQ(form.cxDateEdit2->date(), QDate(2011, 5, 3));
        auto* grid = user::Find<FooterGrid>(window, u"DBGridEh1"_s);

        // Before a first statistic there is nothing to print or export, so both buttons answer
        // with a message.
        user::Click(button(window, "BitBtn2"));
        EXPECT_EQ(messages().last(), u"请先按执行统计按钮，然后再按打印!"_s);
        user::Click(button(window, "BitBtn3"));
        EXPECT_EQ(messages().last(), u"请先按执行统计按钮，然后再导出Excel!"_s);
        EXPECT_EQ(messages().shown.last().icon, QMessageBox::NoIcon);

        // Every stock-in of the days: by warehouse, unit, item.
        user::Click(button(window, "BitBtn1"));
        EXPECT_EQ(user::Rows(grid), (QStringList{u"华丰五金|0010001|螺栓|盒|10.000|20.00|原料库"_s,
                                                 u"宏远|0010002|垫片|片|20.000|20.00|原料库"_s}));
        EXPECT_EQ(grid->footerText(4), u"30"_s);
        EXPECT_EQ(grid->footerText(5), u"40"_s);

        // The summary picked from its list clears the warehouse and the unit.
        typeInto(form.cxTextEdit1, kDone);
        user::DoubleClick(form.cxTextEdit3);
        EXPECT_EQ(form.cxTextEdit3->text(), u"P001"_s);
        EXPECT_TRUE(form.cxTextEdit1->text().isEmpty()) << "entering 摘要 clears 仓库名称";
        user::Click(button(window, "BitBtn1"));
        EXPECT_EQ(user::Rows(grid), QStringList{u"华丰五金|0010001|螺栓|盒|10.000|20.00|原料库"_s});
        // The warehouse and the unit picked: entering them clears the summary.
        user::DoubleClick(form.cxTextEdit1);
        EXPECT_EQ(form.cxTextEdit1->text(), kRaw);
        EXPECT_TRUE(form.cxTextEdit3->text().isEmpty()) << "entering 仓库名称 clears 摘要";
        // The second criterion is picked while the first stays, so warehouse and unit work
        // together here. They lead to the same note that P001 found.
        user::DoubleClick(form.cxTextEdit2);
        EXPECT_EQ(form.cxTextEdit2->text(), u"华丰五金"_s);
        user::Click(button(window, "BitBtn1"));
        EXPECT_EQ(user::Rows(grid), QStringList{u"华丰五金|0010001|螺栓|盒|10.000|20.00|原料库"_s});

        // 出库单 of the days, printed; then the type changed without a
        // statistic: the print is still 出库单's, under its title.
        clickRadio(form.RadioButtons[1]);
        // The supplier has to go first, because the only stock-out went to 生产部 and would be
        // filtered away.
        typeInto(form.cxTextEdit2, {});
        user::Click(button(window, "BitBtn1"));
        EXPECT_EQ(user::Rows(grid), QStringList{u"生产部|0010001|螺栓|盒|4.000|8.00|原料库"_s});
        clickRadio(form.RadioButtons[2]);
        // Type and first day are both changed without pressing BitBtn1. Print and export must keep
        // to the last statistic that ran, so neither 调拨单 nor 2011-01-01 may turn up in them.
        typeInto(form.cxDateEdit1, u"2011-01-01"_s);
        user::Click(button(window, "BitBtn2"));
        user::Click(button(window, "BitBtn3"));
        // Calling last() on an empty list is not allowed, so a missing export leaves the name
        // empty and is reported after the window has closed.
        if (!documents().isEmpty())
            exported = documents().last();

        // Days with no transfer: an empty grid with empty footers.
        user::Click(button(window, "BitBtn1"));
        EXPECT_EQ(grid->model()->rowCount(), 0);
        EXPECT_TRUE(grid->footerText(4).isEmpty());
        user::Click(button(window, "BitBtn4"));
    });
    choose(u"统计分析"_s, u"帐单统计"_s);
    // Shows that the picked values came from the lists, since each list window must really have
    // opened.
    for (const char* w : {"TCountNoteForm", "TListBoxToOutLibForm", "TListDeptInfoForm", "TListBinessNoteForm"})
        EXPECT_TRUE(opened().contains(QString::fromLatin1(w))) << w;
    ASSERT_EQ(printed.size(), 1);
    // Collects all the texts of the first page, so the checks ask whether a text is present and
    // not where it stands. 2.0000 is the price, 8.00 / 4, printed with four decimals.
    QStringList texts;
    for (const PageItem& item : printed[0].pages.front().items)
        texts << item.text;
    for (const QString& t : {u"出库单统计表"_s, u"2011-04-03"_s, u"2011-05-03"_s, u"原料库"_s, u"生产部"_s, u"2.0000"_s,
                             u"8.00"_s, u"管理员"_s})
        EXPECT_TRUE(texts.contains(t)) << t.toStdString();
    EXPECT_FALSE(texts.contains(u"调拨单统计表"_s));
    EXPECT_FALSE(texts.contains(u"2011-01-01"_s)) << "the days the statistic ran for";
    ASSERT_FALSE(exported.isEmpty());
    auto sheet = ReadXlsx(exported);
    ASSERT_TRUE(sheet);
    // One heading row and one data row. 生产部 in the data row shows that the export, too, is still
    // the one for 出库单.
    ASSERT_EQ(sheet->size(), 2);
    EXPECT_EQ(sheet->at(0).first(), u"单位名称"_s);
    EXPECT_EQ(sheet->at(1).first(), u"生产部"_s);
    QFile::remove(exported);
}

TEST_P(AnalysisScenario, PerUnitWithItsChart)
{
    // Three units are expected because this list takes in both kinds, although code 001 is used by
    // a supplier and by a department.
    play(u"TListDelpemToAnsyForm"_s, [](QDialog& window) {
        EXPECT_EQ(static_cast<ModalForm&>(window).heading(), u"部门清单"_s);
        auto* units = user::Find<FooterGrid>(window, u"DBGridEh1"_s);
        ASSERT_EQ(units->model()->rowCount(), 3) << "suppliers and departments alike";
        for (int r = 0; r < units->model()->rowCount(); ++r)
            if (units->model()->index(r, 1).data().toString() == u"生产部"_s)
                return user::DoubleClickCell(units->view(), r, 1);
    });
    play(u"TAnsyToDelpementForm"_s, [&](QDialog& window) {
        auto& form = static_cast<TAnsyToDelpementForm&>(window);
        EXPECT_EQ(form.heading(), u"部门数据分析"_s);
        EXPECT_EQ(button(window, "BitBtn1")->text(), u"汇总数据"_s);
        auto* tabs = user::Find<QTabWidget>(window, u"PageControl1"_s);
        EXPECT_EQ(tabs->tabText(0), u"分析数据表"_s);
        EXPECT_EQ(tabs->tabText(1), u"分析数据图"_s);
        auto* grid = form.DBGridEh1;
        // With no unit entered, each pair of unit and item has its own row. Columns 3 and 4 are
        // quantity and amount in, 5 and 6 the same for out, so 螺栓 appears once under its supplier
        // and once under 生产部.
        user::Click(button(window, "BitBtn1"));
        EXPECT_EQ(user::Rows(grid), (QStringList{u"华丰五金|0010001|螺栓|10.000|20.00|0.000|0.00"_s,
                                                 u"宏远|0010002|垫片|20.000|20.00|0.000|0.00"_s,
                                                 u"生产部|0010001|螺栓|0.000|0.00|4.000|8.00"_s}));
        EXPECT_EQ(grid->footerText(0), u"总计"_s);
        EXPECT_EQ(grid->footerText(3), u"30.000"_s);
        EXPECT_EQ(grid->footerText(6), u"8.00"_s);
        clickTab(tabs, 1);
        EXPECT_EQ(form.Chart1->title(), u"部门出入库数据分析"_s);
        EXPECT_FALSE(form.Chart1->chart()->legend()->isVisible());
        // The chart is compared with the grid itself: column 2 for the label, 3 for the quantity
        // in and 5 for the quantity out. Amounts are not drawn.
        EXPECT_EQ(charted(form.Chart1), expected(grid, 2, 3, 5));
        EXPECT_NE(form.Chart1->barColour(0, 0), form.Chart1->barColour(0, 1));
        EXPECT_NE(form.Chart1->barColour(0, 1), form.Chart1->barColour(1, 0));

        // Other days, then a unit picked: the chart follows the grid.
        clickTab(tabs, 0);
        // March holds a single note, 3 of 螺栓 at 2, which gives 6.00. If the chart kept its earlier
        // rows, it would show more than this one.
        typeInto(form.cxDateEdit1, u"2011-03-01"_s);
        typeInto(form.cxDateEdit2, u"2011-03-31"_s);
        user::Click(button(window, "BitBtn1"));
        EXPECT_EQ(user::Rows(grid), QStringList{u"宏远|0010001|螺栓|3.000|6.00|0.000|0.00"_s});
        EXPECT_EQ(charted(form.Chart1), QStringList{u"螺栓/3/0"_s});
        typeInto(form.cxDateEdit1, u"2011-04-01"_s);
        typeInto(form.cxDateEdit2, u"2011-04-30"_s);
        // The double click opens the unit list whose script was registered at the top; the name it
        // picks lands in the field.
        user::DoubleClick(form.cxTextEdit1);
        EXPECT_EQ(form.cxTextEdit1->text(), u"生产部"_s);
        user::Click(button(window, "BitBtn1"));
        EXPECT_EQ(user::Rows(grid), QStringList{u"生产部|0010001|螺栓|0.000|0.00|4.000|8.00"_s});
        EXPECT_EQ(charted(form.Chart1), QStringList{u"螺栓/0/4"_s});
        // Days without journal rows: empty grid, zero footers, empty chart.
        typeInto(form.cxDateEdit1, u"2012-01-01"_s);
        typeInto(form.cxDateEdit2, u"2012-01-31"_s);
        user::Click(button(window, "BitBtn1"));
        EXPECT_EQ(grid->model()->rowCount(), 0);
        EXPECT_EQ(grid->footerText(3), u"0.000"_s);
        // An empty result has to empty the chart as well, or the bars of the previous summary
        // would remain.
        EXPECT_EQ(form.Chart1->rowCount(), 0);
        user::Click(button(window, "BitBtn2"));
    });
    choose(u"统计分析"_s, u"部门统计"_s);
    // The list may open only for the double click; typing days and running summaries must not
    // bring it up.
    EXPECT_EQ(opened().count(u"TListDelpemToAnsyForm"_s), 1);
}

TEST_P(AnalysisScenario, PerHandlerPerItemAndPerSupplier)
{
    // Two names come from four notes, so each handler is listed once.
    play(u"TListWorkerToAnsyForm"_s, [](QDialog& window) {
        auto* names = user::Find<FooterGrid>(window, u"DBGridEh1"_s);
        ASSERT_EQ(names->model()->rowCount(), 2);
        user::DoubleClickCell(names->view(), 1, 0);  // 李四 (张三 sorts first)
    });
    play(u"TAnsyToWorkerForm"_s, [&](QDialog& window) {
        auto& form = static_cast<TAnsyToWorkerForm&>(window);
        EXPECT_EQ(form.heading(), u"经办人数据统计"_s);
        EXPECT_EQ(button(window, "BitBtn1")->text(), u"数据汇总"_s);
        // F1 is the keyboard's way to the same list. After the pick the focus is already on
        // BitBtn1, so the space key alone runs the summary.
        user::Click(form.cxTextEdit1);
        user::Key(Qt::Key_F1);
        EXPECT_EQ(form.cxTextEdit1->text(), u"李四"_s);
        EXPECT_EQ(QApplication::focusWidget(), button(window, "BitBtn1")) << "on to 数据汇总";
        user::Key(Qt::Key_Space);
        EXPECT_EQ(user::Rows(form.DBGridEh1), QStringList{u"李四|0010002|垫片|20.000|20.00|0.000|0.00"_s});
        // Without a name all handlers are summed. 张三 has one note in and one out for the same
        // item, and they join into a single row: 10 in and 4 out.
        typeInto(form.cxTextEdit1, {});
        user::Click(button(window, "BitBtn1"));
        EXPECT_EQ(user::Rows(form.DBGridEh1), (QStringList{u"张三|0010001|螺栓|10.000|20.00|4.000|8.00"_s,
                                                           u"李四|0010002|垫片|20.000|20.00|0.000|0.00"_s}));
        user::Click(button(window, "BitBtn2"));
    });
    choose(u"统计分析"_s, u"经办人统计"_s);

    play(u"TAnsyToProduceForm"_s, [&](QDialog& window) {
        auto& form = static_cast<TAnsyToProduceForm&>(window);
        EXPECT_EQ(form.heading(), u"物品出入库数据统计"_s);
        EXPECT_EQ(form.cxTextEdit1, nullptr) << "no criterion";
        // Here the rows are summed per item alone, so the units and handlers of the notes no
        // longer separate them.
        user::Click(button(window, "BitBtn1"));
        EXPECT_EQ(user::Rows(form.DBGridEh1), (QStringList{u"0010001|螺栓|10.000|20.00|4.000|8.00"_s,
                                                           u"0010002|垫片|20.000|20.00|0.000|0.00"_s}));
        EXPECT_EQ(form.Chart1->title(), u"物品出入库数据分析"_s);
        EXPECT_EQ(charted(form.Chart1), (QStringList{u"螺栓/10/4"_s, u"垫片/20/0"_s}));
        // Only the first day moves and the last stays at 2011-05-03, so the March note now adds to
        // April's: 10 + 3 = 13 of 螺栓 in, with 4 out as before.
        typeInto(form.cxDateEdit1, u"2011-03-01"_s);
        user::Click(button(window, "BitBtn1"));
        EXPECT_EQ(charted(form.Chart1), expected(form.DBGridEh1, 1, 2, 4));
        EXPECT_EQ(charted(form.Chart1), (QStringList{u"螺栓/13/4"_s, u"垫片/20/0"_s}));
        user::Click(button(window, "BitBtn2"));
    });
    choose(u"统计分析"_s, u"物品统计"_s);

    // Unlike the unit list for 部门统计, this one leaves 生产部 out, which makes 宏远 the second of two
    // rows.
    play(u"TListDelpementToAnsyProviderForm"_s, [](QDialog& window) {
        EXPECT_EQ(static_cast<ModalForm&>(window).heading(), u"供销商清单"_s);
        auto* units = user::Find<FooterGrid>(window, u"DBGridEh1"_s);
        ASSERT_EQ(units->model()->rowCount(), 2) << "suppliers only";
        user::DoubleClickCell(units->view(), 1, 1);  // 宏远
    });
    play(u"TAnsyToPrivoForm"_s, [&](QDialog& window) {
        auto& form = static_cast<TAnsyToPrivoForm&>(window);
        EXPECT_EQ(form.heading(), u"供销商数据统计"_s);
        user::DoubleClick(form.cxTextEdit1);
        EXPECT_EQ(form.cxTextEdit1->text(), u"宏远"_s);
        EXPECT_EQ(QApplication::focusWidget(), button(window, "BitBtn1"));
        // A name typed is used as typed; Enter goes on to 数据汇总.
        typeInto(form.cxTextEdit1, u"华丰五金"_s);
        user::Key(Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), button(window, "BitBtn1"));
        user::Click(button(window, "BitBtn1"));
        EXPECT_EQ(user::Rows(form.DBGridEh1), QStringList{u"华丰五金|0010001|螺栓|10.000|20.00|0.000|0.00"_s});
        EXPECT_EQ(form.DBGridEh1->footerText(3), u"10.000"_s);
        // Both sums are zero, but the columns format them differently: column 5 prints the bare
        // number, and column 6 has a pattern with two decimals and no leading zero.
        EXPECT_EQ(form.DBGridEh1->footerText(5), u"0"_s) << "a sum without a pattern";
        EXPECT_EQ(form.DBGridEh1->footerText(6), u".00"_s);
        user::Click(button(window, "BitBtn2"));
    });
    choose(u"统计分析"_s, u"供销商统计"_s);
    // Typing a supplier's name must not open the list again, so its one opening belongs to the
    // double click.
    EXPECT_EQ(opened().count(u"TListWorkerToAnsyForm"_s), 1);
    EXPECT_EQ(opened().count(u"TListDelpementToAnsyProviderForm"_s), 1);
}

TEST_P(AnalysisScenario, StockOfAWarehousesCategory)
{
    // This row is written straight into the stock, without a note, and its bar has an empty label.
    // It uses the same item code as a row in 原料库, so the chart shows that it draws one bar per
    // stock row and does not add up by item.
    AddStockRow(db(), kDone, u"0010002"_s, 7, 7, 1);
    play(u"TAnsyToLibInfoForm"_s, [&](QDialog& window) {
        auto& form = static_cast<TAnsyToLibInfoForm&>(window);
        EXPECT_EQ(form.heading(), u"库存物品数量分析"_s);
        EXPECT_EQ(form.hint(), u"选择仓库,然后不同物品类别,将会得到不同类别的分析图"_s);
        EXPECT_EQ(form.Chart1->title(), u"库存物品数量分析图"_s);
        // At opening every stock row, by item.
        EXPECT_EQ(charted(form.Chart1), (QStringList{u"螺栓/9"_s, u"垫片/20"_s, u"/7"_s}));
        // The category grid stays empty until a warehouse is clicked.
        EXPECT_EQ(form.categories()->rowCount(), 0);
        // 成品库 keeps no category: the chart stays.
        user::ClickCell(form.DBGrid1->view(), 1, 0);
        EXPECT_EQ(form.categories()->rowCount(), 0);
        EXPECT_EQ(form.Chart1->rowCount(), 3);
        // 原料库's 五金.
        user::ClickCell(form.DBGrid1->view(), 0, 0);
        ASSERT_EQ(form.categories()->rowCount(), 1);
        // Marks every stock row as 五金, the one in 成品库 included. The bar of 7 must still vanish
        // after the category click, which proves that the chart filters by warehouse as well as by
        // category. The update has to come before that click, because the click is what reads the
        // stock again.
        ASSERT_TRUE(db().exec(u"UPDATE 物品库存表 SET 物品类别 = '五金'"_s));
        user::ClickCell(form.DBGrid2->view(), 0, 0);
        EXPECT_EQ(charted(form.Chart1), (QStringList{u"螺栓/9"_s, u"垫片/20"_s}));
        user::Click(button(window, "BitBtn1"));
    });
    choose(u"统计分析"_s, u"库存分析"_s);
}

// Runs each scenario above once per engine; without it the TEST_P bodies would not be run.
KESTROVA_SCENARIO_ON_EVERY_ENGINE(AnalysisScenario);

}  // namespace
}  // namespace kestrova::test
