/*
 * Checks a table with a footer row of totals: what cells and footer show, where the footer cells
 * lie, and how keys, mouse and cell editors work, with and without frozen columns. The Grid
 * fixture gives each test a fresh model of two lines and the same five declared columns; a test
 * then changes the model, the columns or the size and compares the result with fixed figures or
 * with positions read from the header and viewport. Tests that send keys or measure the layout
 * show the grid first, and those that resize it afterwards let Qt process the pending events
 * before measuring. Frozen columns are a second table that shares the main one's selection, so
 * tests address cells by model index on either side.
 */
#include "ui/widgets/FooterGrid.h"

#include "QtPrinters.h"
#include "ui/widgets/GridView.h"

#include <QApplication>
#include <QDate>
#include <QHeaderView>
#include <QLineEdit>
#include <QFontInfo>
#include <QProxyStyle>
#include <QStyleOptionViewItem>
#include <QScopeGuard>
#include <QStyleOptionHeader>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace kestrova {
namespace {

// The values serve as column indexes and have to match the order in which Line adds its items.
// ColumnCount stands last and so equals 5.
enum Column { Name, Quantity, Price, Amount, Remark, ColumnCount };

QList<QStandardItem*> Line(const QString& name, double quantity, double price, double amount)
{
    QList<QStandardItem*> items;
    items << new QStandardItem(name);
    for (const double value : {quantity, price, amount}) {
        auto* item = new QStandardItem;
        // Stored as a double, not as text, so that sums and patterns work on the full value. The
        // remark added last is an empty string.
        item->setData(value, Qt::EditRole);
        items << item;
    }
    items << new QStandardItem(QString());
    return items;
}

// A note's lines under the grid as the note windows set it up.
class Grid : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The two lines add up to a quantity of 12.5 and an amount of 1247.067, which the footer
        // tests start from.
        model.setColumnCount(ColumnCount);
        model.appendRow(Line(u"螺丝"_s, 10.0, 1.25, 12.5));
        model.appendRow(Line(u"垫片"_s, 2.5, 493.8268, 1234.567));
        grid.setModel(&model);
        grid.setColumn(Name, u"物品名称"_s, 100);
        // The fifth argument lets the user edit the column: Quantity, Price and Remark can be
        // edited, Name and Amount cannot. A sixth argument, used by later tests, hides the column
        // when false.
        grid.setColumn(Quantity, u"数量"_s, 80, u"##0.000"_s, true);
        grid.setColumn(Price, u"单价"_s, 90, u"##0.000000"_s, true);
        grid.setColumn(Amount, u"金额"_s, 90, u"#,##0.00"_s);
        grid.setColumn(Remark, u"备注"_s, 120, {}, true);
        grid.setFooterText(Name, u"总 计"_s);
        grid.setFooterSum(Quantity, u"##0.000"_s);
        grid.setFooterSum(Amount, u"#,##0.00"_s);
        // Wide enough for the declared 480 pixels of columns, so nothing is narrowed or scrolled
        // until a test resizes the grid.
        grid.resize(560, 300);
    }

    void showActive()
    {
        // key and type send to the grid's native window, which exists only once the grid has been
        // shown.
        grid.show();
        grid.activateWindow();
        QApplication::processEvents();
    }

    // The window hands the key to whatever holds its focus, so the same call reaches the table or
    // an open cell editor.
    void key(Qt::Key key) { QTest::keyClick(grid.windowHandle(), key); }
    void type(const QString& ascii)
    {
        for (const QChar ch : ascii)
            QTest::keyClick(grid.windowHandle(), char(ch.unicode()));
    }

    // Declared before the grid and therefore destroyed after it, so the grid never outlives the
    // model it shows.
    QStandardItemModel model;
    FooterGrid grid;
};

// The steps build on one another: change works on the model as the steps before left it, and the
// expected figures follow from that.
struct Step {
    const char* what;
    std::function<void(QStandardItemModel&)> change;
    QString quantity;
    QString amount;
    double amountValue;  // the header total taken from the footer
};

TEST_F(Grid, FooterSumsFollowTheLines)
{
    const Step steps[] = {
        {"as loaded", [](QStandardItemModel&) {}, u"12.500"_s, u"1,247.07"_s, 1247.07},
        {"line added", [](QStandardItemModel& m) { m.appendRow(Line(u"螺母"_s, 1.25, 80.0, 100.0)); }, u"13.750"_s,
         u"1,347.07"_s, 1347.07},
        {"quantity edited", [](QStandardItemModel& m) { m.setData(m.index(0, Quantity), -3.0); }, u"0.750"_s,
         u"1,347.07"_s, 1347.07},
        {"amount edited to a tie", [](QStandardItemModel& m) { m.setData(m.index(1, Amount), 0.005); }, u"0.750"_s,
         u"112.51"_s, 112.51},
        {"line removed", [](QStandardItemModel& m) { m.removeRow(0); }, u"3.750"_s, u"100.01"_s, 100.01},
        {"all removed", [](QStandardItemModel& m) { m.removeRows(0, m.rowCount()); }, u"0.000"_s, u"0.00"_s, 0.0},
        {"reset and reloaded",
         [](QStandardItemModel& m) {
             // clear() drops the columns as well as the rows, so they have to be set again. The
             // sums are not declared anew: the grid has to keep them through the reset.
             m.clear();
             m.setColumnCount(ColumnCount);
             m.appendRow(Line(u"螺丝"_s, 0.0005, 0.0, 1000000.0));
         },
         u"0.001"_s, u"1,000,000.00"_s, 1000000.0},
    };
    for (const Step& step : steps) {
        step.change(model);
        EXPECT_EQ(grid.footerText(Quantity), step.quantity) << step.what;
        EXPECT_EQ(grid.footerText(Amount), step.amount) << step.what;
        // Compared exactly: the value is the rounded 1247.07, not the raw sum 1247.067, so a total
        // taken from the footer agrees with the figure on screen.
        EXPECT_EQ(grid.footerValue(Amount), step.amountValue) << step.what;
        EXPECT_EQ(grid.footerText(Name), u"总 计"_s) << step.what;
        EXPECT_EQ(grid.footerText(Remark), QString()) << step.what;
    }
}

TEST_F(Grid, FooterValueIsTheShownRoundedNumber)
{
    model.removeRows(0, model.rowCount());
    model.appendRow(Line(u"螺丝"_s, 12.0, 0.0, 0.0));
    model.appendRow(Line(u"垫片"_s, 0.3456, 0.0, -0.004));
    // Declaring the sum again replaces its pattern: 12 + 0.3456 = 12.3456 now has two decimals,
    // 12.35, instead of three.
    grid.setFooterSum(Quantity, u"##0.00"_s);
    EXPECT_EQ(grid.footerText(Quantity), u"12.35"_s);
    EXPECT_EQ(grid.footerValue(Quantity), 12.35);
    // The sum is -0.004 and rounds to zero, which has to appear without a minus sign. The text
    // shows this; comparing the values would not, since -0.0 equals 0.0.
    EXPECT_EQ(grid.footerText(Amount), u"0.00"_s);
    EXPECT_EQ(grid.footerValue(Amount), 0.0);
    EXPECT_EQ(grid.footerValue(Name), 0.0);  // "总 计"
}

// List windows give the SUM their query computed; the rows are not walked.
TEST_F(Grid, FooterValueFromTheCallerStaysUntilReplaced)
{
    grid.setFooterValue(Amount, 1234567.891, u"#,##0.00"_s);
    EXPECT_EQ(grid.footerText(Amount), u"1,234,567.89"_s);
    // Neither an edit nor a new row may disturb a total given by the caller, although both would
    // change a sum.
    model.setData(model.index(0, Amount), 99.0);
    model.appendRow(Line(u"螺母"_s, 1.0, 1.0, 1.0));
    EXPECT_EQ(grid.footerText(Amount), u"1,234,567.89"_s);
    EXPECT_EQ(grid.footerValue(Amount), 1234567.89);

    // Switching back to a sum counts the rows as they are now, including the changes made while
    // the given total was shown.
    grid.setFooterSum(Amount, u"##0.0"_s);
    EXPECT_EQ(grid.footerText(Amount), u"1334.6"_s);  // 99 + 1234.567 + 1
    grid.clearFooter(Amount);
    EXPECT_EQ(grid.footerText(Amount), QString());
}

TEST_F(Grid, CellsShowTheirColumnsPattern)
{
    auto* item = new QStandardItem;
    // Remark has no pattern, so the value's own type decides: a date is shown as year-month-day.
    item->setData(QDate(2011, 5, 3), Qt::EditRole);
    model.setItem(0, Remark, item);
    // In binary the sum is 0.30000000000000004; the cell has to show 0.3.
    model.setData(model.index(1, Remark), 0.1 + 0.2);  // no pattern: significant digits only

    EXPECT_EQ(grid.cellText(model.index(0, Name)), u"螺丝"_s);
    EXPECT_EQ(grid.cellText(model.index(0, Quantity)), u"10.000"_s);
    EXPECT_EQ(grid.cellText(model.index(1, Price)), u"493.826800"_s);
    EXPECT_EQ(grid.cellText(model.index(1, Amount)), u"1,234.57"_s);
    EXPECT_EQ(grid.cellText(model.index(0, Remark)), u"2011-05-03"_s);
    EXPECT_EQ(grid.cellText(model.index(1, Remark)), u"0.3"_s);
}

// Both the grid's column and the model must allow editing.
TEST_F(Grid, EditorsOpenOnlyWhereColumnAndModelAgree)
{
    showActive();
    // Here the column allows editing and the item forbids it; Amount and Name below are the
    // reverse.
    model.item(1, Quantity)->setEditable(false);
    struct Case {
        int row;
        int column;
        bool editor;
    };
    for (const Case c : {Case{0, Quantity, true}, Case{0, Remark, true}, Case{0, Amount, false},
                         Case{0, Name, false}, Case{1, Quantity, false}}) {
        const QModelIndex index = model.index(c.row, c.column);
        grid.view()->edit(index);
        // indexWidget returns the open editor of a cell, or null if none was opened, so it tells
        // whether edit() was obeyed.
        EXPECT_EQ(grid.view()->indexWidget(index) != nullptr, c.editor) << c.row << "," << c.column;
        if (QWidget* editor = grid.view()->indexWidget(index))
            QTest::keyClick(editor, Qt::Key_Escape);
        // Checked before the next round, so that an editor left open cannot be mistaken for the
        // next cell's.
        ASSERT_EQ(grid.view()->indexWidget(index), nullptr);
    }
}

TEST_F(Grid, EnterInAnEditorCommitsEveryDecimalAndMovesOn)
{
    showActive();
    QSignalSpy enter(&grid, &FooterGrid::enterPressed);
    const QModelIndex price = model.index(1, Price);
    grid.view()->setCurrentIndex(price);
    grid.view()->edit(price);
    auto* editor = qobject_cast<QLineEdit*>(grid.view()->indexWidget(price));
    ASSERT_NE(editor, nullptr);
    // The editor holds the stored figure, while the cell itself shows 493.826800 by its pattern.
    EXPECT_EQ(editor->text(), u"493.8268"_s);
    key(Qt::Key_Return);  // unchanged: the value keeps its four decimals
    EXPECT_EQ(model.data(price).toDouble(), 493.8268);
    // Enter goes to the next visible cell whether or not it can be edited; Amount cannot.
    EXPECT_EQ(grid.view()->currentIndex(), model.index(1, Amount));
    EXPECT_EQ(enter.count(), 1);

    const QModelIndex quantity = model.index(0, Quantity);
    grid.view()->setCurrentIndex(quantity);
    grid.view()->edit(quantity);
    ASSERT_NE(grid.view()->indexWidget(quantity), nullptr);
    // End drops the selection and puts the cursor behind the text. Six backspaces are enough even
    // for 10.000, whichever way the editor writes the 10.
    key(Qt::Key_End);
    for (int i = 0; i < 6; ++i)
        key(Qt::Key_Backspace);
    type(u"7.1255"_s);
    key(Qt::Key_Return);
    EXPECT_EQ(grid.view()->indexWidget(quantity), nullptr);
    // The pattern shows three decimals, but the model receives all four that were typed. The
    // footer adds the stored value: 9.6255 is shown as 9.626.
    EXPECT_EQ(model.data(quantity).toDouble(), 7.1255);
    EXPECT_EQ(grid.footerText(Quantity), u"9.626"_s);  // 7.1255 + 2.5
    EXPECT_EQ(grid.view()->currentIndex(), model.index(0, Price));
    EXPECT_EQ(enter.count(), 2);
}

// hidden lists the columns hidden before the grid is shown; the other numbers are the starting
// cell and the cell where Enter should arrive.
struct MoveCase {
    const char* name;
    QList<int> hidden;
    int row;
    int column;
    int nextRow;
    int nextColumn;
};

void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }

// Grid is already a GoogleTest fixture, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class EnterMoves : public Grid, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(EnterMoves, ToTheNextVisibleCell)
{
    const MoveCase& c = GetParam();
    for (const int column : c.hidden)
        grid.view()->setColumnHidden(column, true);
    showActive();
    // The table needs the focus, or the key sent to the window might go elsewhere.
    grid.view()->setFocus();
    grid.view()->setCurrentIndex(model.index(c.row, c.column));
    QSignalSpy enter(&grid, &FooterGrid::enterPressed);

    key(Qt::Key_Return);

    EXPECT_EQ(enter.count(), 1);
    EXPECT_EQ(grid.view()->currentIndex(), model.index(c.nextRow, c.nextColumn));
    EXPECT_EQ(grid.view()->indexWidget(grid.view()->currentIndex()), nullptr) << "moving does not start editing";
}

// Hidden columns are passed over in both directions of the wrap: with Name hidden the next row
// starts at Quantity, and with Remark hidden the row already ends at Amount. In the very last cell
// the cursor stays, yet enterPressed is still sent once.
INSTANTIATE_TEST_SUITE_P(Grid, EnterMoves,
                         ::testing::Values(MoveCase{"Right", {}, 0, Name, 0, Quantity},
                                           MoveCase{"OverHidden", {Price}, 0, Quantity, 0, Amount},
                                           MoveCase{"ToTheNextRow", {}, 0, Remark, 1, Name},
                                           MoveCase{"ToTheFirstShownColumn", {Name}, 0, Remark, 1, Quantity},
                                           MoveCase{"LastShownColumn", {Remark}, 0, Amount, 1, Name},
                                           MoveCase{"LastCellStays", {}, 1, Remark, 1, Remark}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Grid, EnterCanBeLeftToTheWindow)
{
    // Enter is still reported but the cursor stays in its cell, so the window can decide where to
    // go next.
    grid.setEnterMovesToNextCell(false);
    showActive();
    grid.view()->setFocus();
    grid.view()->setCurrentIndex(model.index(0, Name));
    QSignalSpy enter(&grid, &FooterGrid::enterPressed);
    key(Qt::Key_Enter);
    EXPECT_EQ(enter.count(), 1);
    EXPECT_EQ(grid.view()->currentIndex(), model.index(0, Name));
}

// The keyboard: F4 and Alt+Down open the list as a double-click on the
// current cell does, Enter does so in a pick list, and Tab past the last cell
// (Shift+Tab before the first) leaves the grid for the window's next field.
TEST_F(Grid, KeysOpenTheListAndTabLeavesAtTheEdges)
{
    QWidget window;
    auto* before = new QLineEdit(&window);
    grid.setParent(&window);
    // Declared after the window, so it runs before the window is destroyed. Otherwise the window
    // would delete the grid as its child, and the fixture would destroy it a second time.
    const auto release = qScopeGuard([this] { grid.setParent(nullptr); });  // the fixture owns it
    auto* after = new QLineEdit(&window);
    QWidget::setTabOrder(before, grid.view());
    QWidget::setTabOrder(grid.view(), after);
    window.show();
    window.activateWindow();
    QApplication::processEvents();
    QSignalSpy opened(&grid, &FooterGrid::doubleClicked);
    // Inside another window the grid has no native window of its own, so the fixture's key cannot
    // be used; keys go to the focused widget instead.
    const auto press = [&](Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    };

    grid.view()->setFocus();
    grid.view()->setCurrentIndex(model.index(1, Price));
    press(Qt::Key_F4);
    press(Qt::Key_Down, Qt::AltModifier);
    ASSERT_EQ(opened.count(), 2);
    // The second signal is the one from Alt+Down, and it names the current cell.
    EXPECT_EQ(opened.at(1).at(0).value<QModelIndex>(), model.index(1, Price));
    press(Qt::Key_Return);
    EXPECT_EQ(opened.count(), 2) << "Enter moves on in an entry grid";
    // From here on Enter opens the list, as in a pick list, instead of moving the cursor.
    grid.setEnterPicks(true);
    grid.view()->setCurrentIndex(model.index(0, Name));
    press(Qt::Key_Return);
    ASSERT_EQ(opened.count(), 3);
    EXPECT_EQ(opened.at(2).at(0).value<QModelIndex>(), model.index(0, Name));

    press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), grid.view());
    // The pick before it left the cursor on Name, so one Tab arrives at Quantity.
    EXPECT_EQ(grid.view()->currentIndex(), model.index(0, Quantity)) << "Tab moves along the row";
    // The fixture has two lines, so row 1 in the last column is the last cell of the grid.
    grid.view()->setCurrentIndex(model.index(1, Remark));
    press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), after) << "Tab past the last cell";
    grid.view()->setFocus();
    grid.view()->setCurrentIndex(model.index(0, Name));
    press(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), before) << "Shift+Tab before the first cell";
}

// The header's sort mark as drawn: ▲ (SortUp) over a column sorted
// ascending, ▼ (SortDown) over one sorted descending.
TEST_F(Grid, TheSortMarkPointsUpForAscending)
{
    // Notes the direction handed to the style for each sort arrow, then draws as usual. The list
    // is mutable because drawPrimitive is const.
    class Recording : public QProxyStyle {
    public:
        void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                           const QWidget* widget) const override
        {
            if (element == PE_IndicatorHeaderArrow)
                if (const auto* header = qstyleoption_cast<const QStyleOptionHeader*>(option))
                    marks << header->sortIndicator;
            QProxyStyle::drawPrimitive(element, option, painter, widget);
        }
        mutable QList<QStyleOptionHeader::SortIndicator> marks;
    };
    auto* style = new Recording;  // owned by the header from here on
    QHeaderView* header = grid.view()->horizontalHeader();
    header->setStyle(style);
    // setStyle does not take ownership; as a child of the header the style is deleted with it and
    // not earlier.
    style->setParent(header);
    header->setSortIndicatorShown(true);
    showActive();
    for (const auto& [order, mark] : {std::pair{Qt::AscendingOrder, QStyleOptionHeader::SortUp},
                                      std::pair{Qt::DescendingOrder, QStyleOptionHeader::SortDown}}) {
        header->setSortIndicator(Quantity, order);
        // Cleared after the order is set, so that marks drawn for the previous order do not count.
        // grab() then paints the header at once, without waiting for the screen.
        style->marks.clear();
        header->grab();
        ASSERT_FALSE(style->marks.isEmpty()) << "no mark drawn";
        EXPECT_EQ(style->marks.last(), mark) << (order == Qt::AscendingOrder ? "ascending" : "descending");
    }
}

// Columns a little wider than the grid are narrowed together so the last
// one ends at the grid's edge; a much narrower grid scrolls over the
// declared widths; a width the user dragged stays.
TEST_F(Grid, ColumnsALittleTooWideAreFittedToTheGrid)
{
    const QList<int> declared{100, 80, 90, 90, 120};  // 480 in all
    QTableView* view = grid.view();
    // Reads the widths afresh on each call, since the grid may have changed them after a resize.
    const auto widths = [view] {
        QList<int> out;
        for (int c = 0; c < ColumnCount; ++c)
            out << view->columnWidth(c);
        return out;
    };
    const auto total = [&] {
        int sum = 0;
        for (int w : widths())
            sum += w;
        return sum;
    };
    grid.resize(460, 300);
    showActive();
    const int available = view->viewport()->width();
    // The rest makes sense only if the columns are slightly too wide. These bounds stop the test
    // if a style's frame or row header leaves room for all 480 pixels or far too little.
    ASSERT_LT(available, 480);
    ASSERT_GT(available, 400);
    // The sum has to match exactly: pixels lost in rounding the single widths would leave a gap at
    // the edge or bring up the scroll bar.
    EXPECT_EQ(total(), available) << "every column shown, the last one to the edge";
    for (int c = 0; c < ColumnCount - 1; ++c)
        EXPECT_LT(widths()[c], declared[c]);
    EXPECT_FALSE(view->horizontalScrollBar()->isVisible());

    // The declared widths have to come back, not the narrowed ones, so fitting must not overwrite
    // what was declared.
    grid.resize(300, 300);
    QApplication::processEvents();
    EXPECT_EQ(widths(), declared) << "too narrow to fit: the declared widths, scrolled";

    grid.resize(560, 300);
    QApplication::processEvents();
    EXPECT_EQ(widths(), declared) << "room for all";

    // Narrows the columns again, so the drag starts from fitted widths.
    grid.resize(460, 300);
    QApplication::processEvents();
    QHeaderView* header = view->horizontalHeader();
    // The last pixel of the Name section, where a press takes hold of the border instead of the
    // title. The header receives its mouse events on its viewport, so the position is in viewport
    // coordinates.
    const int border = header->sectionViewportPosition(Name) + header->sectionSize(Name) - 1;
    const int y = header->height() / 2;
    QTest::mousePress(header->viewport(), Qt::LeftButton, {}, QPoint(border, y));
    QTest::mouseMove(header->viewport(), QPoint(border + 40, y));
    QTest::mouseRelease(header->viewport(), Qt::LeftButton, {}, QPoint(border + 40, y));
    const QList<int> dragged = widths();
    // Ten pixels more would have led to a new fit; after a drag the widths must not move.
    grid.resize(470, 300);
    QApplication::processEvents();
    EXPECT_EQ(widths(), dragged) << "the user's widths are left alone";
}

// A figure wider than its cell is drawn whole in a smaller font, never cut
// to "12345…"; one that fits keeps the grid's font.
TEST_F(Grid, AFigureTooWideForItsCellIsShownWholeSmaller)
{
    // Keeps a copy of the drawing options of each painted Amount cell by row. It has to be a copy,
    // because the option passed in need not outlive the call.
    class Recording : public QProxyStyle {
    public:
        void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                         const QWidget* widget) const override
        {
            if (element == CE_ItemViewItem)
                if (const auto* item = qstyleoption_cast<const QStyleOptionViewItem*>(option))
                    if (item->index.column() == Amount)
                        cells.insert(item->index.row(), *item);
            QProxyStyle::drawControl(element, option, painter, widget);
        }
        mutable QHash<int, QStyleOptionViewItem> cells;
    };
    auto* style = new Recording;
    QTableView* view = grid.view();
    view->setStyle(style);
    // Parented by hand, since setStyle leaves ownership with the caller.
    style->setParent(view);
    // Shown as 123,456,789,012.50, eighteen characters for a column of 90 pixels.
    model.item(0, Amount)->setData(123456789012.5, Qt::EditRole);
    view->setColumnWidth(Amount, 90);
    showActive();
    view->viewport()->grab();
    // Both rows must have been painted; for a missing row value() would return an empty option and
    // the checks below would mean nothing.
    ASSERT_TRUE(style->cells.contains(0) && style->cells.contains(1));
    const QStyleOptionViewItem wide = style->cells.value(0);
    EXPECT_EQ(wide.text, u"123,456,789,012.50"_s);
    EXPECT_EQ(wide.textElideMode, Qt::ElideNone);
    // QFontInfo gives the size in pixels whether the font was set in points or in pixels, so the
    // two can be compared.
    EXPECT_LT(QFontInfo(wide.font).pixelSize(), QFontInfo(view->font()).pixelSize());
    EXPECT_LE(QFontMetrics(wide.font).horizontalAdvance(wide.text), 90);
    const QStyleOptionViewItem fits = style->cells.value(1);
    EXPECT_EQ(fits.text, u"1,234.57"_s);
    EXPECT_EQ(QFontInfo(fits.font).pixelSize(), QFontInfo(view->font()).pixelSize());
}

// The footer cell of a column, expected in grid coordinates: under its
// header section, cut to the part of the viewport not covered by frozen columns.
QRect ExpectedFooterCell(const FooterGrid& grid, int column, int frozenWidth)
{
    const QTableView* view = grid.view();
    const QHeaderView* header = view->horizontalHeader();
    // Viewport and header are both mapped to the grid, so their positions can be compared with
    // footerCellRect.
    const QRect viewport(view->viewport()->mapTo(&grid, QPoint(0, 0)), view->viewport()->size());
    const int left = header->mapTo(&grid, QPoint(header->sectionViewportPosition(column), 0)).x();
    // QRect's bottom() is the last row of pixels inside, so the footer starts one below it. The
    // height of 1 is a placeholder: the tests compare left, right and top only.
    const QRect under(left, viewport.bottom() + 1, header->sectionSize(column), 1);
    const QRect open(viewport.left() + frozenWidth, under.top(), viewport.width() - frozenWidth, 1);
    // A section 100 wide that starts 40 pixels left of the open part keeps its right-hand 60. One
    // that lies wholly outside gives an empty rectangle, for which the footer cell has to be empty
    // too.
    return under.intersected(open);
}

// arrange runs on a grid already shown, so each case is a change the footer has to follow while
// visible.
struct LayoutCase {
    const char* name;
    std::function<void(FooterGrid&)> arrange;
};

void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

// Adds the parameter to the Grid fixture, as EnterMoves does.
class FooterLayout : public Grid, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(FooterLayout, CellsStayUnderTheirColumns)
{
    showActive();
    GetParam().arrange(grid);
    // Layout changes may be put off until the event loop runs; without this the old geometry could
    // be measured.
    QApplication::processEvents();
    const QTableView* view = grid.view();
    int shown = 0;
    for (int column = 0; column < ColumnCount; ++column) {
        const QRect cell = grid.footerCellRect(column);
        const QRect expected = ExpectedFooterCell(grid, column, 0);
        // A hidden column and one scrolled out of sight are treated alike: the grid reports an
        // empty rectangle.
        if (view->isColumnHidden(column) || expected.isEmpty()) {
            EXPECT_TRUE(cell.isEmpty()) << "column " << column;
            continue;
        }
        ++shown;
        EXPECT_EQ(cell.left(), expected.left()) << "column " << column;
        EXPECT_EQ(cell.right(), expected.right()) << "column " << column;
        EXPECT_EQ(cell.top(), expected.top()) << "right under the rows, column " << column;
    }
    // Guards the loop above, which would also pass if all columns had been skipped.
    EXPECT_GT(shown, 0);
    // The footer row is really drawn there: below the rows, inside the view.
    const QWidget* footer = view->findChild<QWidget*>(u"footer"_s);
    ASSERT_NE(footer, nullptr);
    // The rectangles checked so far are what the grid reports; this one is the widget itself, so a
    // footer placed elsewhere is noticed.
    const QRect footerRect(footer->mapTo(&grid, QPoint(0, 0)), footer->size());
    for (int column = 0; column < ColumnCount; ++column)
        EXPECT_TRUE(footerRect.contains(grid.footerCellRect(column)) || grid.footerCellRect(column).isEmpty());
    EXPECT_GT(footerRect.top(), view->viewport()->mapTo(&grid, QPoint(0, view->viewport()->height() - 1)).y());
    EXPECT_LE(footerRect.bottom(), view->mapTo(&grid, view->contentsRect().bottomLeft()).y());
    const QScrollBar* bar = view->horizontalScrollBar();
    if (bar->isVisible()) {
        const int barTop = bar->mapTo(&grid, QPoint(0, 0)).y();
        EXPECT_LE(grid.footerCellRect(Name).bottom(), barTop) << "the footer stays above the scroll bar";
    }
}

// Some cases change a column through the grid's setColumn, others directly at the table or its
// headers, where the grid is not called. The footer has to follow either way.
INSTANTIATE_TEST_SUITE_P(
    Grid, FooterLayout,
    ::testing::Values(
        LayoutCase{"AsDeclared", [](FooterGrid&) {}},
        LayoutCase{"ColumnDeclaredHidden",
                   [](FooterGrid& g) { g.setColumn(Quantity, u"数量"_s, 80, u"##0.000"_s, true, false); }},
        LayoutCase{"ColumnHiddenByTheView", [](FooterGrid& g) { g.view()->setColumnHidden(Price, true); }},
        LayoutCase{"ColumnWidened", [](FooterGrid& g) { g.view()->setColumnWidth(Name, 170); }},
        LayoutCase{"WithoutRowHeader", [](FooterGrid& g) { g.view()->verticalHeader()->hide(); }},
        LayoutCase{"TwoLineTitles", [](FooterGrid& g) { g.setColumn(Price, u"单价\n(元)"_s, 90, u"##0.00"_s); }},
        LayoutCase{"ScrolledRight",
                   [](FooterGrid& g) {
                       g.resize(260, 300);
                       // The scroll bar's range is brought up to date by the pending layout; read
                       // too early, maximum() could still belong to the wider grid.
                       QApplication::processEvents();
                       g.view()->horizontalScrollBar()->setValue(g.view()->horizontalScrollBar()->maximum());
                   }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Grid, FrozenColumnsStayWhileTheOthersScroll)
{
    // Enough rows to scroll well down: further on the test goes to position 20 and row 25.
    for (int i = 0; i < 60; ++i)
        model.appendRow(Line(u"螺丝%1"_s.arg(i), 1.0, 1.0, 1.0));
    grid.setFrozenColumns(2);
    grid.resize(300, 300);
    showActive();
    auto* view = static_cast<GridView*>(grid.view());
    QTableView* frozen = view->frozenView();
    ASSERT_NE(frozen, nullptr);
    // The frozen table covers the whole model and hides what is not frozen, so column numbers are
    // the same in both tables.
    for (int column = 0; column < ColumnCount; ++column)
        EXPECT_EQ(frozen->isColumnHidden(column), column >= 2) << column;
    // One selection model means one current cell, whichever table the user works in.
    EXPECT_EQ(frozen->selectionModel(), view->selectionModel());
    // Name and Quantity as declared, 100 + 80; after the change below it is 100 + 60 = 160.
    EXPECT_EQ(frozen->width(), 180);

    view->setColumnWidth(Quantity, 60);
    EXPECT_EQ(frozen->columnWidth(Quantity), 60);
    EXPECT_EQ(frozen->width(), 160);

    const QRect nameBefore = grid.footerCellRect(Name);
    view->horizontalScrollBar()->setValue(100);
    QApplication::processEvents();
    // Scrolling sideways must not move the footer of a frozen column, which is then compared with
    // the frozen table's own header.
    EXPECT_EQ(grid.footerCellRect(Name), nameBefore);
    const QHeaderView* frozenHeader = frozen->horizontalHeader();
    for (const int column : {Name, Quantity})
        EXPECT_EQ(grid.footerCellRect(column).left(),
                  frozenHeader->mapTo(&grid, QPoint(frozenHeader->sectionViewportPosition(column), 0)).x());
    for (const int column : {Price, Amount, Remark}) {
        // Scrolling columns end at the right edge of the frozen part: one that has partly slid
        // under it keeps its visible remainder, one wholly beneath has an empty cell.
        const QRect expected = ExpectedFooterCell(grid, column, 160);
        EXPECT_EQ(grid.footerCellRect(column).isEmpty(), expected.isEmpty()) << column;
        if (!expected.isEmpty()) {
            EXPECT_EQ(grid.footerCellRect(column).left(), expected.left()) << column;
            EXPECT_EQ(grid.footerCellRect(column).right(), expected.right()) << column;
        }
    }

    // Rows scroll together; a cell reached by the keyboard is not left under the frozen part.
    view->verticalScrollBar()->setValue(20);
    EXPECT_EQ(frozen->verticalScrollBar()->value(), 20);
    view->setFocus();
    view->setCurrentIndex(model.index(25, Price));
    // Goes to the far right first, so that scrollTo has to bring Price back, and far enough to
    // clear the 160 pixels covered by the frozen columns.
    view->horizontalScrollBar()->setValue(view->horizontalScrollBar()->maximum());
    view->scrollTo(model.index(25, Price));
    EXPECT_GE(view->visualRect(model.index(25, Price)).left(), 160);

    // Declared columns come back after a reset, the frozen part with them.
    model.clear();
    model.setColumnCount(ColumnCount);
    // The 60 set by hand is gone and the declared 80 applies again, so the frozen part is back at
    // 180.
    EXPECT_EQ(view->columnWidth(Quantity), 80);
    for (int column = 0; column < ColumnCount; ++column)
        EXPECT_EQ(frozen->isColumnHidden(column), column >= 2) << column;
    EXPECT_EQ(frozen->width(), 180);
}

// Typing into a frozen column shows the editor over the frozen part, where
// the user sees it; the value reaches the row.
TEST_F(Grid, AFrozenCellIsEditedWhereItIsSeen)
{
    grid.setFrozenColumns(2);
    showActive();
    auto* view = static_cast<GridView*>(grid.view());
    const QModelIndex quantity = model.index(0, Quantity);
    view->setCurrentIndex(quantity);
    // Editing is requested from the main table, as for other cells; the editor nevertheless has to
    // open in the frozen one.
    view->edit(quantity);
    QLineEdit* editor = view->frozenView()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr) << "the editor belongs to the frozen table";
    EXPECT_TRUE(editor->isVisible());
    editor->setText(u"7"_s);
    // Sent to the editor itself, so the value is committed without depending on which window is
    // active.
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(model.index(0, Quantity).data().toDouble(), 7.0);
    EXPECT_EQ(view->findChildren<QLineEdit*>(Qt::FindDirectChildrenOnly).size(), 0);
}

// Where the user double-clicks, a window hears it once: on a row of the
// frozen columns, of the scrolling ones, and on the empty area below the rows.
TEST_F(Grid, ADoubleClickAnywhereOnTheRowsReachesTheWindow)
{
    grid.setFrozenColumns(2);
    showActive();
    auto* view = static_cast<GridView*>(grid.view());
    QTableView* frozen = view->frozenView();
    QSignalSpy clicks(&grid, &FooterGrid::doubleClicked);
    struct Case {
        const char* where;
        QWidget* viewport;
        QPoint at;
        int row;  // -1: the empty area
        int column;
    };
    // Five pixels above the lower edge, far below the two rows; 40 from the left lies within the
    // frozen columns.
    const QPoint belowRows(40, view->viewport()->height() - 5);
    // Each point is in the coordinates of the viewport it is sent to, which is why the frozen row
    // is looked up in the frozen table.
    const Case cases[] = {
        {"frozen row", frozen->viewport(), frozen->visualRect(model.index(1, Name)).center(), 1, Name},
        {"scrolling row", view->viewport(), view->visualRect(model.index(0, Price)).center(), 0, Price},
        {"empty area", view->viewport(), QPoint(view->viewport()->width() - 10, belowRows.y()), -1, -1},
        {"empty area under the frozen columns", frozen->viewport(), belowRows, -1, -1},
    };
    QSignalSpy picks(&grid, &FooterGrid::pickDoubleClicked);
    for (const Case& c : cases) {
        // Both spies start each round empty, so a count of 1 rules out a click heard twice, once
        // from each table.
        clicks.clear();
        picks.clear();
        QTest::mouseDClick(c.viewport, Qt::LeftButton, Qt::NoModifier, c.at);
        ASSERT_EQ(clicks.count(), 1) << c.where;
        const auto index = clicks.first().first().value<QModelIndex>();
        // An invalid index stands for the empty area and is turned into -1 to match the table.
        EXPECT_EQ(index.isValid() ? index.row() : -1, c.row) << c.where;
        EXPECT_EQ(index.isValid() ? index.column() : -1, c.column) << c.where;
        // The two signals differ here: doubleClicked comes from anywhere, pickDoubleClicked needs
        // a row as long as the list has any.
        EXPECT_EQ(picks.count(), c.row >= 0 ? 1 : 0) << c.where << ": a choice is made on a row";
    }

    // On an empty list a double-click anywhere asks for a choice (the window
    // then says there is nothing to choose).
    model.removeRows(0, model.rowCount());
    picks.clear();
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, belowRows);
    EXPECT_EQ(picks.count(), 1);
}

// Collects Qt's warnings about item views while alive ("commitData called
// with an editor that does not belong to this view" and its kin).
class WarningLog {
public:
    // The earlier handler is kept and put back on destruction. Only one log should exist at a
    // time: the list is shared and is emptied when a log ends.
    WarningLog() { previous_ = qInstallMessageHandler(&WarningLog::record); }
    ~WarningLog()
    {
        qInstallMessageHandler(previous_);
        lines().clear();
    }
    // Static because Qt calls the handler as a plain function, with no object to store into.
    static QStringList& lines()
    {
        static QStringList all;
        return all;
    }

private:
    static void record(QtMsgType type, const QMessageLogContext&, const QString& text)
    {
        // While the log is alive, messages that do not match are dropped and not passed to the
        // earlier handler. Debug and info messages are ignored even if they name the class.
        if (type != QtDebugMsg && type != QtInfoMsg && text.contains(u"QAbstractItemView"_s))
            lines() << text;
    }
    QtMessageHandler previous_;
};

// A clerk types along a row with Enter: across the frozen edge and back
// to the first column of the next row, every typed value reaches its cell.
TEST_F(Grid, TypingGoesOnAcrossTheFrozenEdge)
{
    WarningLog warnings;
    // Declared again to make Name editable, since typing starts in that column.
    grid.setColumn(Name, u"物品名称"_s, 100, {}, true);
    grid.setFrozenColumns(2);
    showActive();
    auto* view = static_cast<GridView*>(grid.view());
    QTableView* frozen = view->frozenView();
    QTest::mouseClick(frozen->viewport(), Qt::LeftButton, Qt::NoModifier,
                      frozen->visualRect(model.index(0, Name)).center());
    // The click went to the frozen table, yet the main one reports the cell as current through the
    // shared selection.
    ASSERT_EQ(view->currentIndex(), model.index(0, Name));
    key(Qt::Key_Backspace);  // the editor opens on the first key: clear the name first
    type(u"bolt"_s);
    key(Qt::Key_Return);
    EXPECT_EQ(view->currentIndex(), model.index(0, Quantity));
    key(Qt::Key_Backspace);
    type(u"5"_s);
    key(Qt::Key_Return);
    EXPECT_EQ(view->currentIndex(), model.index(0, Price)) << "over the edge to the scrolling part";
    // No Backspace here: the first figure opens the editor by itself, and the old price is
    // replaced, not extended.
    type(u"2"_s);
    key(Qt::Key_Return);
    key(Qt::Key_Return);  // 金额 is not typed into
    EXPECT_EQ(view->currentIndex(), model.index(0, Remark));
    type(u"ok"_s);
    key(Qt::Key_Return);
    EXPECT_EQ(view->currentIndex(), model.index(1, Name)) << "back over the edge on the next row";
    type(u"nut"_s);
    key(Qt::Key_Return);

    EXPECT_EQ(model.index(0, Quantity).data().toDouble(), 5.0);
    EXPECT_EQ(model.index(0, Price).data().toDouble(), 2.0);
    EXPECT_EQ(model.index(0, Remark).data().toString(), u"ok"_s);
    EXPECT_EQ(model.index(1, Name).data().toString(), u"nut"_s);
    // Only the ending is compared, because part of the old name may still stand in front of what
    // was typed.
    EXPECT_TRUE(model.index(0, Name).data().toString().endsWith(u"bolt"_s)) << model.index(0, Name).data().toString().toStdString();
    // A value can arrive and Qt still complain that a table was handed the other table's editor;
    // the log catches that.
    EXPECT_TRUE(warnings.lines().isEmpty()) << warnings.lines().join(u'\n').toStdString();
}

// A window that is not the active one (a pick list was just closed over it
// and nothing activated it again) still takes the keys typed into it: after a
// figure is committed with Enter the grid keeps its window's focus, and the
// next keys move its cursor and open its editors, on both sides of the frozen edge.
TEST_F(Grid, TypingGoesOnInAWindowThatIsNotActive)
{
    grid.setColumn(Name, u"物品名称"_s, 100, {}, true);
    // Name is frozen and Quantity is not, so the keys below work on both sides of the edge.
    grid.setFrozenColumns(1);
    showActive();
    auto* view = static_cast<GridView*>(grid.view());
    view->setCurrentIndex(model.index(0, Quantity));
    view->setFocus();
    QWidget other;
    other.show();
    other.activateWindow();
    // Makes sure the other window really is active; otherwise the test would only repeat the
    // ordinary case.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    ASSERT_NE(QApplication::activeWindow(), &grid);

    key(Qt::Key_Backspace);
    type(u"5"_s);
    key(Qt::Key_Return);
    EXPECT_EQ(model.index(0, Quantity).data().toDouble(), 5.0);
    // Asks the grid's own window for its focus widget; QApplication::focusWidget() follows the
    // active window and would not tell.
    EXPECT_EQ(grid.focusWidget(), view);
    // Enter moved the cursor on to Price, so Left returns to Quantity, where 3 replaces the 5 just
    // entered.
    key(Qt::Key_Left);
    key(Qt::Key_Backspace);
    type(u"3"_s);
    key(Qt::Key_Return);
    EXPECT_EQ(model.index(0, Quantity).data().toDouble(), 3.0) << "the key after Enter reached the grid";
    // Two steps from Price: to Quantity, then over the edge to the frozen Name.
    key(Qt::Key_Left);
    key(Qt::Key_Left);
    ASSERT_EQ(view->currentIndex(), model.index(0, Name));
    key(Qt::Key_Backspace);
    type(u"nut"_s);
    key(Qt::Key_Return);
    EXPECT_TRUE(model.index(0, Name).data().toString().endsWith(u"nut"_s)) << model.index(0, Name).data().toString().toStdString();
    EXPECT_EQ(grid.focusWidget(), view) << "a frozen cell's editor gives the focus back too";
}

// A number cell takes figures whatever it holds, an empty cell too:
// "nan", "inf" and figures beyond range never reach the row.
TEST_F(Grid, NumberCellsTakeOnlyFiniteFiguresWithinRange)
{
    // The three figure cells hold no value at all, so their type cannot tell the editor that
    // numbers are expected.
    model.appendRow({new QStandardItem(u"新行"_s), new QStandardItem, new QStandardItem, new QStandardItem,
                     new QStandardItem});
    showActive();
    struct Case {
        QString typed;
        QVariant stored;  // invalid: the cell stays empty
    };
    // 1e400 is too large for a double, while 2000000000000 is an ordinary number beyond what the
    // cell accepts. A lone minus is no figure yet, and 1e3 is taken as 1000.
    const Case cases[] = {
        {u"nan"_s, {}},           {u"inf"_s, {}},           {u"-inf"_s, {}},
        {u"1e400"_s, {}},         {u"2000000000000"_s, {}}, {u"-"_s, {}},
        {u"12.5"_s, 12.5},        {u"1e3"_s, 1000.0},
    };
    const QModelIndex cell = model.index(2, Quantity);
    for (const Case& c : cases) {
        // Emptied before each case, so that a figure accepted earlier cannot pass for the result
        // of this one.
        model.setData(cell, QVariant());
        grid.view()->setFocus();
        grid.view()->setCurrentIndex(cell);
        type(c.typed);
        key(Qt::Key_Return);
        // A refused entry may leave its editor open after Enter; Escape closes it so the next case
        // starts from the table.
        if (QWidget* editor = grid.view()->indexWidget(cell))
            QTest::keyClick(editor, Qt::Key_Escape);  // what the cell refused is given up
        ASSERT_EQ(grid.view()->indexWidget(cell), nullptr) << c.typed.toStdString();
        // A refused entry must leave the cell without a value, not with a 0.
        EXPECT_EQ(cell.data(Qt::EditRole), c.stored) << c.typed.toStdString();
    }
}

TEST_F(Grid, TextCellsStopAtTheColumnWidth)
{
    grid.setColumnMaxBytes(Remark, 12);
    showActive();
    grid.view()->setFocus();
    const QModelIndex remark = model.index(0, Remark);
    grid.view()->setCurrentIndex(remark);
    // Each w takes one byte, so of the 70 typed exactly 12 fit.
    type(QString(70, u'w'));
    key(Qt::Key_Return);
    EXPECT_EQ(remark.data().toString(), QString(12, u'w'));
}

TEST_F(Grid, DeclaredColumnsComeBackAfterAReset)
{
    // Hides Remark by declaration, which has to survive the reset just as the widths do.
    grid.setColumn(Remark, u"备注"_s, 120, {}, true, false);
    // A width set at the table is not a declared one, so after the reset Name has its 100 again.
    grid.view()->setColumnWidth(Name, 33);
    model.clear();
    model.setColumnCount(ColumnCount);
    EXPECT_EQ(grid.view()->columnWidth(Name), 100);
    EXPECT_EQ(grid.view()->columnWidth(Price), 90);
    EXPECT_TRUE(grid.view()->isColumnHidden(Remark));
}

TEST_F(Grid, TitlesAreTheGridsAndMayTakeTwoLines)
{
    const QHeaderView* header = grid.view()->horizontalHeader();
    // Measured before the title changes, as the height to compare with.
    const int oneLine = header->sizeHint().height();
    grid.setColumn(Price, u"单价\n(元)"_s, 90, u"##0.000000"_s, true);
    // Asks for over a third more height, so that a difference of a pixel or two does not pass for
    // a second line.
    EXPECT_GT(header->sizeHint().height(), oneLine + oneLine / 3);
    // The titles live in the grid and are not written into the model, so resetting the model
    // cannot lose them.
    EXPECT_FALSE(model.headerData(Price, Qt::Horizontal).toString().contains(u"单价"_s));
}

}  // namespace
}  // namespace kestrova
