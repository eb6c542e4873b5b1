/*
 * Drives the opening balance window with mouse clicks and key presses and checks what it shows,
 * asks and stores. A click on a category fills the item grid; a click on an item opens the fields
 * for typing, shows an existing stock row read-only, or gives a message when the item has no
 * default warehouse. Saving asks for confirmation and then writes the stock row and the log row.
 * Typed keys go to the widget that has the focus, so a test has to open the window and pick an
 * item first. The fixture records the messages shown, and tests compare their count as well as
 * their text.
 */
#include "master/ui/OpeningBalanceWindow.h"
#include "support/Fixtures.h"
#include "support/UiDoubles.h"

#include "master/MasterData.h"
#include "ui/RecordModel.h"
#include "ui/widgets/FooterGrid.h"
#include "ui/widgets/GridView.h"

#include <QApplication>
#include <QFormLayout>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kestrova {
namespace {

const QString kAlready = u"该物品已经有期初余额,不能进行期初设置了!否则会造成数据不正确!"_s;
const QString kNotANumber = u"物品单价、物品数量和库存限额必须是有效的数字,请修改后再保存!"_s;

// 五金 holds 螺栓 (default warehouse 原料库) and 垫圈 (none); 电料 holds 铜线,
// already received into 成品库.
class OpeningWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The log row is later searched for under this operator name.
        f.context.setOperatorName(u"管理员"_s);
        const Actor who{u"管理员"_s, f.clock.now()};
        ASSERT_TRUE(AddCategory(f.db(), u"001"_s, u"五金"_s, u"原料库"_s, who));
        ASSERT_TRUE(AddCategory(f.db(), u"002"_s, u"电料"_s, u"成品库"_s, who));
        // 0010002 is inserted before 0010001, so a grid sorted by number can be told from one in
        // insertion order.
        ASSERT_TRUE(f.db().insert(u"物品资料表"_s, {{u"物品编号"_s, u"0010002"_s},
                                                   {u"物品名称"_s, u"螺栓 M8"_s},
                                                   {u"物品规格"_s, u"100个/盒"_s},
                                                   {u"物品类别"_s, u"五金"_s},
                                                   {u"物品单位"_s, u"盒"_s},
                                                   {u"物品品牌"_s, u"永固"_s},
                                                   {u"默认仓库"_s, u"原料库"_s},
                                                   {u"最高库存限额"_s, 500.0},
                                                   {u"类别编号"_s, u"001"_s}}));
        test::AddItem(f.db(), {u"0010001"_s, u"垫圈"_s, u"个"_s, 0, {}, u"五金"_s});
        test::AddItem(f.db(), {u"0020001"_s, u"铜线"_s, u"米"_s, 0, {}, u"电料"_s});
        // The figures are quantity, total and unit cost: 8 × 2.5 = 20.
        test::AddStockRow(f.db(), u"成品库"_s, u"0020001"_s, 8, 20, 2.5);
    }

    // The window shown and active, so that the focus moves as it does for a user.
    void open()
    {
        form = std::make_unique<TInitBeginDataForm>(f.context);
        form->show();
        QApplication::setActiveWindow(form.get());
        // Until the window is active there may be no focus widget, and typed keys would have no
        // receiver.
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }

    // The click goes to the viewport because visualRect gives its coordinates there. An index
    // outside the model yields no valid rectangle, which the assertion catches before a click
    // lands elsewhere.
    static void clickRow(QAbstractItemView* view, int row, int column = 0)
    {
        const QRect cell = view->visualRect(view->model()->index(row, column));
        ASSERT_TRUE(cell.isValid());
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    }
    // Returns the first row whose text is equal, or -1. The callers assert on that before they
    // click.
    static int rowOf(const RecordModel* model, const QString& column, const QString& text)
    {
        for (int r = 0; r < model->rowCount(); ++r)
            if (model->text(r, column) == text)
                return r;
        return -1;
    }
    void clickCategory(const QString& name)
    {
        const int row = rowOf(form->categories(), u"物品类别"_s, name);
        ASSERT_GE(row, 0) << name.toStdString();
        clickRow(form->DBGrid1->view(), row);
    }
    void clickItem(const QString& number)
    {
        const int row = rowOf(form->items(), u"物品编号"_s, number);
        ASSERT_GE(row, 0) << number.toStdString();
        clickRow(form->DBGridEh1->view(), row, 2);
    }
    // The focus is looked up anew for each call, so type and enter follow it as the window moves
    // it from field to field.
    static QWidget* focus() { return QApplication::focusWidget(); }
    static void type(const QString& text) { QTest::keyClicks(focus(), text); }
    static void enter() { QTest::keyClick(focus(), Qt::Key_Return); }
    // Puts the cursor into a field with the mouse and types over what it holds.
    static void retype(QLineEdit* edit, const QString& text)
    {
        // With the old text selected, the typed keys replace it. They are sent to the given edit
        // itself, not to whatever has the focus.
        QTest::mouseClick(edit, Qt::LeftButton);
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }

    // The item's stock rows: warehouse, unit, cost, quantity, total and upper limit.
    QStringList stockRows(const QString& item)
    {
        QStringList out;
        // Rows come in the order they were made, each joined to one string such as
        // 原料库|盒|2.5|10|25|400. A null cell becomes empty text, so a row without unit and upper
        // limit reads 成品库||2|3|6| with a bar at its end.
        Query q(f.db(), u"SELECT 仓库, 物品单位, 平均成本, 物品数量, 总成本, 最高库存限额 FROM 物品库存表 "
                        u"WHERE 物品编号 = ? ORDER BY 自动编号"_s);
        EXPECT_TRUE(q.exec({item}));
        while (q.next()) {
            QStringList cells{q.value(0).toString(), q.value(1).toString()};
            for (int c = 2; c < 6; ++c)
                cells << (q.value(c).isNull() ? QString() : QString::number(q.value(c).toDouble()));
            out << cells.join(u'|');
        }
        return out;
    }

    // Declared before the form, so it is destroyed after it; the window is built on this fixture's
    // context.
    test::WindowFixture f;
    std::unique_ptr<TInitBeginDataForm> form;
};

TEST_F(OpeningWindow, LooksAsDescribedAndOpensNothingBeforeAClick)
{
    open();
    EXPECT_EQ(form->size(), QSize(737, 460));
    EXPECT_EQ(form->heading(), u"仓库期初余额设置"_s);
    EXPECT_EQ(form->hint(), u"单击选中相应的物品然后输入物品的期初余额，一经设置不能再进行修改！"_s);
    EXPECT_FALSE(form->GroupBox1->isEnabled());
    EXPECT_EQ(form->BitBtn1->text(), u"保存"_s);
    EXPECT_EQ(form->BitBtn2->text(), u"退出"_s);

    auto* fields = qobject_cast<QFormLayout*>(form->GroupBox1->layout());
    ASSERT_NE(fields, nullptr);
    const struct {
        TextEdit* edit;
        const char* caption;
        int maxLength;  // 0: as the column takes
    } edits[] = {
        {form->cxDBTextEdit1, "物品编号:", 0},      {form->cxDBTextEdit2, "物品名称:", 0},
        {form->cxDBTextEdit3, "物品品牌:", 0},      {form->cxDBTextEdit4, "物品类别:", 0},
        {form->cxDBTextEdit5, "物品规格:", 0},      {form->cxDBTextEdit6, "金额合计:", 0},
        {form->cxDBTextEdit7, "物品单位:", 0},      {form->cxDBTextEdit8, "物品单价:", 12},
        {form->cxDBTextEdit9, "物品数量:", 12},     {form->cxDBTextEdit10, "最高库存限额", 8},
        {form->cxDBTextEdit11, "最低库存限额", 8}, {form->cxDBTextEdit12, "安全库存量", 8},
    };
    for (const auto& e : edits) {
        // The caption is found through the layout, so this also proves that each label stands
        // beside its own field.
        auto* label = qobject_cast<QLabel*>(fields->labelForField(e.edit));
        ASSERT_NE(label, nullptr) << e.caption;
        EXPECT_EQ(label->text(), QString::fromUtf8(e.caption));
        if (e.maxLength) {
            EXPECT_EQ(e.edit->maxLength(), e.maxLength) << e.caption;
        }
    }

    // Going from a category with one item to one with two shows that the grid is refilled and the
    // first item does not linger.
    clickCategory(u"电料"_s);
    ASSERT_EQ(form->items()->rowCount(), 1);
    clickCategory(u"五金"_s);
    // The cast is unchecked and relies on this grid's header being a GridHeader, whose title() is
    // read below. Hidden columns are skipped, so the list holds what the user sees.
    auto* header = static_cast<GridHeader*>(form->DBGridEh1->view()->horizontalHeader());
    QStringList titles;
    for (int c = 0; c < header->count(); ++c)
        if (!header->isSectionHidden(c))
            titles << header->title(c);
    EXPECT_EQ(titles, (QStringList{u"物品类别"_s, u"物品编号"_s, u"物品名称"_s, u"物品规格"_s}));
    ASSERT_EQ(form->items()->rowCount(), 2);
    EXPECT_EQ(form->items()->text(0, u"物品编号"_s), u"0010001"_s) << "by number";
    EXPECT_EQ(form->items()->text(1, u"物品编号"_s), u"0010002"_s);
    EXPECT_FALSE(form->GroupBox1->isEnabled()) << "a category opens no stock row";
}

TEST_F(OpeningWindow, AnOpeningBalanceIsTypedAlongTheEnterChainAndSaved)
{
    open();
    clickCategory(u"五金"_s);
    clickItem(u"0010002"_s);
    ASSERT_TRUE(form->GroupBox1->isEnabled());
    EXPECT_EQ(form->cxDBTextEdit1->text(), u"0010002"_s);
    EXPECT_EQ(form->cxDBTextEdit2->text(), u"螺栓 M8"_s);
    EXPECT_EQ(form->cxDBTextEdit3->text(), u"永固"_s);
    EXPECT_EQ(form->cxDBTextEdit4->text(), u"五金"_s);
    EXPECT_EQ(form->cxDBTextEdit5->text(), u"100个/盒"_s);
    EXPECT_EQ(form->cxDBTextEdit7->text(), u"盒"_s);
    // The upper limit starts out as the item's 500. Typing 400 further down replaces it, and the
    // stored row has to show 400.
    EXPECT_EQ(form->cxDBTextEdit10->text(), u"500"_s);
    for (TextEdit* e : {form->cxDBTextEdit1, form->cxDBTextEdit2, form->cxDBTextEdit3, form->cxDBTextEdit4,
                        form->cxDBTextEdit5, form->cxDBTextEdit6})
        EXPECT_TRUE(e->isReadOnly()) << e->objectName().toStdString();
    ASSERT_EQ(focus(), form->cxDBTextEdit8) << "the cursor waits in 物品单价";

    type(u"2.5"_s);
    enter();
    ASSERT_EQ(focus(), form->cxDBTextEdit9);
    EXPECT_EQ(form->cxDBTextEdit9->text(), u"0"_s) << "a blank quantity became 0 on leaving the cost";
    type(u"10"_s);  // over the 0
    enter();
    EXPECT_EQ(focus(), form->cxDBTextEdit10);
    // 10 and not 010: the first key replaced the 0. Leaving the quantity also works out the total,
    // 2.5 × 10, shown with two decimals.
    EXPECT_EQ(form->cxDBTextEdit9->text(), u"10"_s);
    EXPECT_EQ(form->cxDBTextEdit6->text(), u"25.00"_s);
    type(u"400"_s);
    enter();
    EXPECT_EQ(focus(), form->cxDBTextEdit11);
    // The lower limit and the safety stock are passed with Enter and nothing typed; a blank there
    // neither stops the chain nor brings up a message.
    enter();
    EXPECT_EQ(focus(), form->cxDBTextEdit12);
    enter();
    EXPECT_EQ(focus(), form->BitBtn1);
    EXPECT_TRUE(f.messages.shown.isEmpty());

    QTest::mouseClick(form->BitBtn1, Qt::LeftButton);  // answered Yes
    ASSERT_EQ(f.messages.shown.size(), 1);
    const MessageRequest asked = f.messages.shown.last();
    EXPECT_EQ(asked.text, u"你确认要保存该物品的期初余额吗？"_s);
    EXPECT_EQ(asked.caption, u"警告信息"_s);
    EXPECT_EQ(asked.icon, QMessageBox::Warning);
    EXPECT_EQ(asked.buttons, QMessageBox::Yes | QMessageBox::No);

    EXPECT_EQ(stockRows(u"0010002"_s), QStringList{u"原料库|盒|2.5|10|25|400"_s});
    EXPECT_EQ(test::CountRows(f.db(), u"操作流水表"_s, u"业务内容 = ? AND 操作员 = ?"_s,
                              {u"初始化期初余额,物品编号是:0010002"_s, u"管理员"_s}),
              1);
    EXPECT_EQ(test::CountRows(f.db(), u"业务流水"_s), 0);
    // After a save the fields are emptied and closed, so the same figures cannot be sent twice.
    EXPECT_FALSE(form->GroupBox1->isEnabled());
    EXPECT_TRUE(form->cxDBTextEdit1->text().isEmpty());

    // The item is locked now: its row is shown, read-only.
    clickItem(u"0010002"_s);
    // The first message was the confirmation, the second is the notice that the item already has
    // its balance.
    ASSERT_EQ(f.messages.shown.size(), 2);
    EXPECT_EQ(f.messages.last(), kAlready);
    EXPECT_EQ(f.messages.shown.last().icon, QMessageBox::NoIcon);
    EXPECT_EQ(form->cxDBTextEdit8->text(), u"2.5"_s);
    // The quantity was typed as 10 but is now read from the stored row, which the window shows
    // with three decimals.
    EXPECT_EQ(form->cxDBTextEdit9->text(), u"10.000"_s);
    EXPECT_EQ(form->cxDBTextEdit6->text(), u"25.00"_s);
    for (TextEdit* e : {form->cxDBTextEdit7, form->cxDBTextEdit8, form->cxDBTextEdit9, form->cxDBTextEdit10,
                        form->cxDBTextEdit11, form->cxDBTextEdit12}) {
        EXPECT_TRUE(e->isReadOnly()) << e->objectName().toStdString();
        QTest::mouseClick(e, Qt::LeftButton);
        QTest::keyClicks(e, u"7"_s);
    }
    EXPECT_EQ(form->cxDBTextEdit8->text(), u"2.5"_s);
    EXPECT_FALSE(form->BitBtn1->isEnabled());
    // A click on the disabled button must do nothing: no further message, and still two stock
    // rows, the saved one and that of 铜线 from the set-up.
    QTest::mouseClick(form->BitBtn1, Qt::LeftButton);
    EXPECT_EQ(f.messages.shown.size(), 2);
    EXPECT_EQ(test::CountRows(f.db(), u"物品库存表"_s), 2);
}

TEST_F(OpeningWindow, AnItemReceivedIntoAnotherWarehouseOrWithoutDefaultWarehouseGetsNoOpening)
{
    open();
    clickCategory(u"电料"_s);
    clickItem(u"0020001"_s);
    // An existing row is explained and then shown, so the fields are filled but locked. The
    // missing warehouse below is handled differently: there is no row to show, and the fields are
    // emptied and closed.
    EXPECT_EQ(f.messages.last(), kAlready);
    EXPECT_EQ(form->cxDBTextEdit1->text(), u"0020001"_s);
    EXPECT_EQ(form->cxDBTextEdit9->text(), u"8.000"_s);
    EXPECT_TRUE(form->cxDBTextEdit9->isReadOnly());
    EXPECT_FALSE(form->BitBtn1->isEnabled());

    clickCategory(u"五金"_s);
    clickItem(u"0010001"_s);
    EXPECT_EQ(f.messages.last(), u"该物品没有默认仓库,请先在物品资料中设置默认仓库!"_s);
    EXPECT_FALSE(form->GroupBox1->isEnabled());
    // The fields still held 0020001 from the click before, so empty text proves they were cleared.
    EXPECT_TRUE(form->cxDBTextEdit1->text().isEmpty());
    EXPECT_EQ(test::CountRows(f.db(), u"物品库存表"_s), 1);
}

TEST_F(OpeningWindow, DecliningTheConfirmationDropsTheRow)
{
    open();
    clickCategory(u"五金"_s);
    clickItem(u"0010002"_s);
    // The dump is taken with the item already open, so the comparison covers the typing and the
    // declined save.
    const QStringList before = test::DumpDatabase(f.db());
    type(u"3"_s);
    enter();
    type(u"4"_s);
    // The answer has to be in place before the click, because the question is asked and answered
    // while the click is handled.
    f.messages.answers = {QMessageBox::No};
    QTest::mouseClick(form->BitBtn1, Qt::LeftButton);
    EXPECT_EQ(f.messages.last(), u"你确认要保存该物品的期初余额吗？"_s);
    EXPECT_EQ(test::DumpDatabase(f.db()), before);
    EXPECT_FALSE(form->GroupBox1->isEnabled());
    EXPECT_TRUE(form->cxDBTextEdit8->text().isEmpty());

    // The item is still open for an opening balance.
    clickItem(u"0010002"_s);
    EXPECT_TRUE(form->GroupBox1->isEnabled());
    EXPECT_FALSE(form->cxDBTextEdit8->isReadOnly());
    // The one message is the declined question. Picking the item again brings no notice that it
    // has a balance, since nothing was stored.
    EXPECT_EQ(f.messages.shown.size(), 1);
}

TEST_F(OpeningWindow, ARowSavedMeanwhileElsewhereWinsOverTheOpenOne)
{
    open();
    clickCategory(u"五金"_s);
    clickItem(u"0010002"_s);
    type(u"2.5"_s);
    enter();
    type(u"10"_s);
    // Another workstation receives the item into another warehouse meanwhile.
    test::AddStockRow(f.db(), u"成品库"_s, u"0010002"_s, 3, 6, 2);
    QTest::mouseClick(form->BitBtn1, Qt::LeftButton);
    EXPECT_EQ(f.messages.last(), kAlready);
    // The one row is the other workstation's, 3 × 2 = 6, with no unit or upper limit. The typed
    // 2.5 and 10 are neither added as a second row nor merged into it.
    EXPECT_EQ(stockRows(u"0010002"_s), QStringList{u"成品库||2|3|6|"_s});
    // The pattern ends in %, so an opening log row for whatever item would be counted.
    EXPECT_EQ(test::CountRows(f.db(), u"操作流水表"_s, u"业务内容 LIKE ?"_s, {u"初始化期初余额%"_s}), 0);
    EXPECT_EQ(form->cxDBTextEdit9->text(), u"3.000"_s) << "the stored row is shown";
    EXPECT_TRUE(form->cxDBTextEdit9->isReadOnly());
    EXPECT_FALSE(form->BitBtn1->isEnabled());
}

TEST_F(OpeningWindow, TextThatIsNoNumberWithinBoundsIsRefusedAndKept)
{
    open();
    clickCategory(u"五金"_s);
    const QStringList before = test::DumpDatabase(f.db());
    const struct {
        int field;  // 8 单价, 9 数量, 10 最高库存限额
        const char* typed;
    } cases[] = {{8, "nan"}, {8, "inf"}, {8, "abc"}, {9, "-inf"}, {9, "1e13"}, {9, "2..5"}, {10, "nan"}, {10, "1e300"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        clickItem(u"0010002"_s);
        ASSERT_TRUE(form->GroupBox1->isEnabled());
        TextEdit* edit = c.field == 8 ? form->cxDBTextEdit8 : c.field == 9 ? form->cxDBTextEdit9 : form->cxDBTextEdit10;
        // Cost and quantity get good values first, then the bad text goes into the field under
        // test, so a refusal can be put down to that field. The upper limit is touched by just the
        // last two cases.
        retype(form->cxDBTextEdit8, u"2.5"_s);
        retype(form->cxDBTextEdit9, u"10"_s);
        retype(edit, QString::fromLatin1(c.typed));
        // The messages add up over the loop, so the count is taken anew before each click. One
        // more message, and that the refusal, means the figures are checked before the user is
        // asked.
        const qsizetype asked = f.messages.shown.size();
        QTest::mouseClick(form->BitBtn1, Qt::LeftButton);
        ASSERT_EQ(f.messages.shown.size(), asked + 1) << "no confirmation is asked";
        EXPECT_EQ(f.messages.last(), kNotANumber);
        EXPECT_EQ(edit->text(), QString::fromLatin1(c.typed)) << "what was typed stays to be mended";
        EXPECT_TRUE(form->BitBtn1->isEnabled());
    }
    EXPECT_EQ(test::DumpDatabase(f.db()), before);

    // Mended, it saves.
    retype(form->cxDBTextEdit10, u"300"_s);
    QTest::mouseClick(form->BitBtn1, Qt::LeftButton);
    EXPECT_EQ(f.messages.last(), u"你确认要保存该物品的期初余额吗？"_s);
    EXPECT_EQ(test::ReadStockRow(f.db(), u"原料库"_s, u"0010002"_s).cost, 25);
}

TEST_F(OpeningWindow, LeavingCostOrQuantityBlankMakesItZero)
{
    open();
    clickCategory(u"五金"_s);
    clickItem(u"0010002"_s);
    ASSERT_EQ(focus(), form->cxDBTextEdit8);
    // The field is left by mouse here, not with Enter, so the blank has to become 0 on losing the
    // focus. The quantity has not been entered yet and stays blank.
    QTest::mouseClick(form->cxDBTextEdit7, Qt::LeftButton);  // leaves 单价 blank
    EXPECT_EQ(form->cxDBTextEdit8->text(), u"0"_s);
    EXPECT_TRUE(form->cxDBTextEdit9->text().isEmpty());
    enter();  // 物品单位 → 物品单价
    EXPECT_EQ(focus(), form->cxDBTextEdit8);
    type(u"1.5"_s);
    QTest::mouseClick(form->cxDBTextEdit9, Qt::LeftButton);
    // The quantity is entered and left without typing, which turns it into 0 and the total into
    // 1.5 × 0 = 0.00.
    QTest::mouseClick(form->cxDBTextEdit12, Qt::LeftButton);  // leaves 数量 as it became
    EXPECT_EQ(form->cxDBTextEdit9->text(), u"0"_s);
    EXPECT_EQ(form->cxDBTextEdit6->text(), u"0.00"_s);
    // The total is read-only but still takes the focus, and Enter leads on from it to the save
    // button.
    QTest::mouseClick(form->cxDBTextEdit6, Qt::LeftButton);
    enter();  // 金额合计 → 保存
    EXPECT_EQ(focus(), form->BitBtn1);
}

}  // namespace
}  // namespace kestrova
