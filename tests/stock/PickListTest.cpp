// The pick lists of the note windows: each hands its choice to its caller.
// Which field of which window gets it is the note windows' business, shown
// by their own tests.

#include "stock/ui/StockItemPicker.h"
#include "stock/Handlers.h"
#include "stock/ui/PhrasePicker.h"
#include "stock/ui/WarehousePicker.h"
#include "stock/ui/SupplierPicker.h"
#include "stock/ui/HandlerPicker.h"
#include "stock/ui/ItemMasterPicker.h"
#include "support/Fixtures.h"
#include "support/UiDoubles.h"
#include "support/UserInput.h"

#include "master/CompanyData.h"
#include "master/MasterData.h"
#include "store/Operators.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kestrova {
namespace {

// Stands in for a note window's lines: takes picked lines.
class Lines : public LineReceiver {
public:
    // The pickers ask this before appending, which is how an item already on the note gets
    // refused. The match is on the item code alone.
    bool hasItem(const QString& item) const override
    {
        for (const PickedLine& l : lines)
            if (l.item == item)
                return true;
        return false;
    }
    // Lines are kept in the order they were picked, so tests can address them by index.
    void appendPickedLine(const PickedLine& line) override { lines.push_back(line); }
    // The flag is set but not cleared, so a test that needs it false again starts with a new
    // object.
    void enableSave() override { saveEnabled = true; }

    std::vector<PickedLine> lines;
    bool saveEnabled = false;
};

// Records what a pick list answers.
struct Answers {
    // The callback holds a pointer to this object, so an Answers must outlive the picker it is
    // given to and must not be moved meanwhile. The tests declare it before the picker for that
    // reason.
    PickAnswer receiver() { return [this](const QString& value) { values << value; }; }
    // An empty list means no answer came; a list holding one empty string means an empty value was
    // handed over. The tests depend on the difference.
    QStringList values;
};

// A double-click on a row of a pick list's grid, as the user makes it.
void DoubleClickRow(QWidget& picker, int row)
{
    auto* grid = picker.findChild<FooterGrid*>(u"DBGridEh1"_s);
    // A failed ASSERT leaves only this helper; the calling test goes on and fails at its own
    // checks.
    ASSERT_NE(grid, nullptr);
    QTableView* view = grid->view();
    // A hidden column has no visible rectangle to click in, so the first shown column is used.
    int column = 0;
    while (view->isColumnHidden(column))
        ++column;
    // A row past the end gives an invalid index, so this helper cannot be used on an empty list;
    // those tests double-click the viewport itself.
    const QModelIndex index = view->model()->index(row, column);
    ASSERT_TRUE(index.isValid());
    // The rectangle is in viewport coordinates, so the event must go to the viewport and not to
    // the view.
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, view->visualRect(index).center());
}

// Gives each test its own database, context and recorded messages, with an administrator signed in
// and two warehouses: 原料库 in row 0 and 成品库 in row 1 of the warehouse picker.
class PickLists : public ::testing::Test {
protected:
    void SetUp() override
    {
        f.context.setOperatorName(u"管理员"_s);
        const Actor who{u"管理员"_s, f.clock.now()};
        ASSERT_TRUE(AddWarehouse(f.db(), {u"01"_s, u"原料库"_s, {}, {}, u"原料"_s, u"王"_s}, who));
        ASSERT_TRUE(AddWarehouse(f.db(), {u"02"_s, u"成品库"_s}, who));
    }
    test::WindowFixture f;
};

// The header pick lists, double-clicked on a row: the row's value goes
// to the caller and the list closes.
TEST_F(PickLists, HeaderPickListsAnswerTheirCallerAndClose)
{
    ASSERT_TRUE(AddPhrase(f.db(), u"工程A"_s, {u"管理员"_s, f.clock.now()}, false));
    // The handler picker has no table of its own to fill: it lists the names found in the journal,
    // so one journal row is enough.
    ASSERT_TRUE(f.db().insert(u"业务流水"_s, {{u"经办人"_s, u"张三"_s}}));
    {
        Answers answers;
        TListBoxToOutLibForm picker(f.context);
        picker.onChosen = answers.receiver();
        picker.show();
        DoubleClickRow(picker, 1);
        EXPECT_EQ(answers.values, QStringList{u"成品库"_s}) << "the name, not the code";
        // The list closes by accepting, so a caller can tell a choice from a cancelled list by the
        // result as well.
        EXPECT_EQ(picker.result(), QDialog::Accepted);
    }
    {
        Answers answers;
        TListBinessNoteForm list(f.context);
        list.onChosen = answers.receiver();
        list.show();
        DoubleClickRow(list, 0);
        EXPECT_EQ(answers.values, QStringList{u"工程A"_s});
        EXPECT_EQ(list.result(), QDialog::Accepted);
    }
    {
        Answers answers;
        TListWordToFindInLibForm picker(f.context);
        picker.onChosen = answers.receiver();
        picker.show();
        DoubleClickRow(picker, 0);
        EXPECT_EQ(answers.values, QStringList{u"张三"_s});
        EXPECT_EQ(picker.result(), QDialog::Accepted);
    }
}

// The same lists from the keyboard: Enter on the current row answers as a
// double-click does; Esc closes the list and answers nothing.
TEST_F(PickLists, HeaderPickListsAnswerEnterAndCloseOnEsc)
{
    ASSERT_TRUE(AddPhrase(f.db(), u"工程A"_s, {u"管理员"_s, f.clock.now()}, false));
    ASSERT_TRUE(f.db().insert(u"业务流水"_s, {{u"经办人"_s, u"张三"_s}}));
    // Each list made with its answer going to `answers`.
    using Make = std::function<std::unique_ptr<QDialog>(Answers& answers)>;
    // List appears in no parameter and cannot be deduced, which is why the table below calls
    // make.operator() with the type spelled out. The callback is attached while the concrete type
    // is still known, since QDialog has no onChosen.
    const auto make = [&]<typename List>(Answers& answers) -> std::unique_ptr<QDialog> {
        auto list = std::make_unique<List>(f.context);
        list->onChosen = answers.receiver();
        return list;
    };
    const struct {
        const char* what;
        Make make;
        // Down presses counted from the first row: 1 reaches the second warehouse, 0 stays on the
        // first entry.
        int downs;
        QString chosen;
    } cases[] = {
        {"warehouses", [&](Answers& a) { return make.operator()<TListBoxToOutLibForm>(a); }, 1, u"成品库"_s},
        {"phrases", [&](Answers& a) { return make.operator()<TListBinessNoteForm>(a); }, 0, u"工程A"_s},
        {"handlers", [&](Answers& a) { return make.operator()<TListWordToFindInLibForm>(a); }, 0, u"张三"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Both keys are tried from the same row on a newly made list, so only the key explains the
        // different outcome.
        for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
            // Declared before the list so that it is destroyed after it; the list's callback
            // writes into it.
            Answers answers;
            auto list = c.make(answers);
            list->show();
            // Lets the events of showing the window run before any key is sent.
            QApplication::processEvents();
            QTableView* view = list->findChild<FooterGrid*>(u"DBGridEh1"_s)->view();
            view->setFocus();
            // Ctrl+Home puts the current cell at the top, so the count of Down presses does not
            // depend on where the list opened.
            QTest::keyClick(view, Qt::Key_Home, Qt::ControlModifier);
            for (int i = 0; i < c.downs; ++i)
                QTest::keyClick(view, Qt::Key_Down);
            QTest::keyClick(view, key);
            // A dialog that has not finished also reports Rejected, so for Esc this check is the
            // one that shows it closed.
            EXPECT_FALSE(list->isVisible());
            if (key == Qt::Key_Return) {
                EXPECT_EQ(answers.values, QStringList{c.chosen});
                EXPECT_EQ(list->result(), QDialog::Accepted);
            } else {
                EXPECT_TRUE(answers.values.isEmpty());
                EXPECT_EQ(list->result(), QDialog::Rejected);
            }
        }
    }
}

// An empty warehouse table hands over an empty name; an empty handler
// list does nothing and stays open.
TEST_F(PickLists, EmptyListsAnswerAsTheirRulesSay)
{
    // Removes the two warehouses that SetUp added.
    ASSERT_TRUE(f.db().exec(u"DELETE FROM 仓库信息表"_s));
    Answers boxes;
    TListBoxToOutLibForm picker(f.context);
    picker.onChosen = boxes.receiver();
    picker.show();
    // There is no row to aim at, so the double-click goes to the middle of the empty grid.
    QWidget* area = picker.grid()->view()->viewport();
    QTest::mouseDClick(area, Qt::LeftButton, Qt::NoModifier, area->rect().center());
    // Exactly one answer came, and it is an empty name; no answer at all would give an empty list.
    EXPECT_EQ(boxes.values, QStringList{QString()});
    EXPECT_EQ(picker.result(), QDialog::Accepted);

    Answers handlers;
    TListWordToFindInLibForm names(f.context);
    names.onChosen = handlers.receiver();
    names.show();
    area = names.grid()->view()->viewport();
    QTest::mouseDClick(area, Qt::LeftButton, Qt::NoModifier, area->rect().center());
    EXPECT_TRUE(handlers.values.isEmpty());
    EXPECT_NE(names.result(), QDialog::Accepted);
    // Neither of the two empty lists shows a message.
    EXPECT_TRUE(f.messages.shown.isEmpty());
}

TEST_F(PickLists, TheHandlerPickerOffersTheJournalsHandlersOnly)
{
    // Six journal rows hold a repeated name, an empty text, a NULL and a name with a quote. Three
    // handlers come out: repeats are merged, blanks are dropped, and the quote is treated as plain
    // text.
    for (const QVariant& handler : {QVariant(u"张三"_s), QVariant(u"李四"_s), QVariant(u"张三"_s), QVariant(u""_s),
                                    QVariant(), QVariant(u"A'b"_s)})
        ASSERT_TRUE(f.db().insert(u"业务流水"_s, {{u"经办人"_s, handler}}));
    auto handlers = JournalHandlers(f.db());
    ASSERT_TRUE(handlers);
    // The order is by character code, not by insertion or pronunciation: A, then 张 (U+5F20), then
    // 李 (U+674E).
    EXPECT_EQ(*handlers, (QStringList{u"A'b"_s, u"张三"_s, u"李四"_s}));

    Answers answers;
    TListWordToFindInLibForm picker(f.context);
    picker.onChosen = answers.receiver();
    picker.show();
    DoubleClickRow(picker, 2);
    EXPECT_EQ(answers.values, QStringList{u"李四"_s});
    EXPECT_EQ(picker.result(), QDialog::Accepted);
}

TEST_F(PickLists, TheSupplierPickerSearchesLiterallyAndAnswersTheUnit)
{
    const Actor who{u"管理员"_s, f.clock.now()};
    // This supplier and the department below share the code 001, which is accepted because they
    // are of different kinds.
    ASSERT_TRUE(AddUnit(f.db(), {kSupplierKind, u"001"_s, u"建筑材料公司"_s}, who));
    ASSERT_TRUE(AddUnit(f.db(), {kSupplierKind, u"002"_s, u"100%钢材"_s}, who));
    ASSERT_TRUE(AddUnit(f.db(), {kDepartmentKind, u"001"_s, u"材料科"_s}, who));
    Answers answers;
    TListDeptInfoToInLibForm picker(f.context);
    picker.onChosen = answers.receiver();
    EXPECT_EQ(picker.model()->rowCount(), 3) << "departments and suppliers together";
    const struct {
        QString typed;
        // 材料 matches in the middle of one name and at the start of another. As a wildcard % would
        // match all three units, but it must find just the one containing it; a lone quote must
        // find nothing and raise no error.
        QStringList names;
    } searches[] = {{u"材料"_s, {u"建筑材料公司"_s, u"材料科"_s}}, {u"%"_s, {u"100%钢材"_s}}, {u"'"_s, {}}};
    for (const auto& s : searches) {
        picker.Edit1->setText(s.typed);
        test::user::Click(picker.BitBtn3);
        QStringList names;
        // The search replaces the model's rows, so the count is taken again for each one.
        for (int r = 0; r < picker.model()->rowCount(); ++r)
            names << picker.model()->text(r, u"单位名称"_s);
        EXPECT_EQ(names, s.names) << s.typed.toStdString();
    }
    picker.show();
    // The last search, for a quote, left the grid empty, so this double-click has nothing to
    // choose.
    QWidget* area = picker.grid()->view()->viewport();
    QTest::mouseDClick(area, Qt::LeftButton, Qt::NoModifier, area->rect().center());
    EXPECT_EQ(f.messages.last(), u"没有单位可以选择!"_s);
    picker.Edit1->setText(u"钢"_s);
    test::user::Click(picker.BitBtn3);
    picker.show();
    DoubleClickRow(picker, 0);
    // A single value in the list also shows that the double-click on the empty grid handed nothing
    // over.
    EXPECT_EQ(answers.values, QStringList{u"100%钢材"_s});
    EXPECT_EQ(picker.result(), QDialog::Accepted);
}

TEST_F(PickLists, TheSummaryListKeepsPhrasesAndHandsThemOver)
{
    TListBinessNoteForm list(f.context);
    test::user::Click(list.BitBtn1);
    // While a new row is open no second one can be started; saving it enables the button again.
    EXPECT_FALSE(list.BitBtn1->isEnabled());
    // newRow() gives the index of the row being entered, so the text goes into that row and not
    // into a stored phrase.
    list.model()->setValue(list.model()->newRow(), u"帐务摘要"_s, u"工程A"_s);
    test::user::Click(list.BitBtn2);
    EXPECT_TRUE(list.BitBtn1->isEnabled());
    EXPECT_EQ(test::CountRows(f.db(), u"帐务摘要"_s), 1);

    // The same phrase again: refused, the row stays open and empty.
    test::user::Click(list.BitBtn1);
    // The index is kept to check later that the refusal left this very row open.
    const int row = list.model()->newRow();
    list.model()->setValue(row, u"帐务摘要"_s, u"工程A"_s);
    test::user::Click(list.BitBtn2);
    EXPECT_EQ(f.messages.last(), u"该摘要信息已经存在,不用再增加!"_s);
    EXPECT_EQ(f.messages.shown.last().icon, QMessageBox::NoIcon);
    EXPECT_EQ(list.model()->newRow(), row);
    EXPECT_TRUE(list.model()->text(row, u"帐务摘要"_s).isEmpty());
    EXPECT_EQ(test::CountRows(f.db(), u"帐务摘要"_s), 1);
    // Drops the open row, so that the stored phrase is the only one left to double-click.
    list.model()->removeAt(row);

    Answers answers;
    list.onChosen = answers.receiver();
    list.show();
    DoubleClickRow(list, 0);
    EXPECT_EQ(answers.values, QStringList{u"工程A"_s});
}

TEST_F(PickLists, OnlyAnAdministratorDeletesAPhraseAndIsAskedFirst)
{
    // An operator with an ordinary role, to be set against the administrator.
    ASSERT_TRUE(AddOperator(f.db(), {u"0001"_s, u"张三"_s, u"1"_s, u"操作员"_s}, u"管理员"_s, f.clock.now()));
    ASSERT_TRUE(AddPhrase(f.db(), u"生产单001"_s, {u"管理员"_s, f.clock.now()}, false));
    TListBinessNoteForm list(f.context);
    list.setCurrentRow(0);
    // The operator changes after the list was made, so the right to delete has to be looked up at
    // the click and not when the window opens.
    f.context.setOperatorName(u"张三"_s);
    test::user::Click(list.BitBtn3);
    // One message means the refusal came alone; the question of whether to delete was not asked.
    ASSERT_EQ(f.messages.shown.size(), 1) << "refused before the question";
    EXPECT_EQ(f.messages.last(), u"只有管理员才能进行数据删除操作!!"_s);

    f.context.setOperatorName(u"管理员"_s);
    test::user::Click(list.BitBtn3);
    // The question is the last message: the recorded box lets the deletion go on, and success is
    // not announced.
    EXPECT_EQ(f.messages.last(), u"您真的要删除该摘要信息吗？"_s);
    EXPECT_EQ(test::CountRows(f.db(), u"帐务摘要"_s), 0);
    // A deletion leaves one row in the operation log, with the phrase's text in it.
    EXPECT_EQ(test::CountRows(f.db(), u"操作流水表"_s, u"业务内容 = ?"_s, {u"删除业务摘要:生产单001"_s}), 1);
}

// A list that cannot be read says so in the system's words; the
// database's own text stays out of the box.
TEST_F(PickLists, AListThatCannotBeReadShowsTheSystemsWords)
{
    // Dropped before the list is made, because the constructor already reads the phrases; the
    // message appears without show().
    ASSERT_TRUE(f.db().exec(u"DROP TABLE 帐务摘要"_s));
    TListBinessNoteForm list(f.context);
    EXPECT_EQ(f.messages.texts(), QStringList{u"数据库出错,操作没有完成,请稍后再试!"_s});
    EXPECT_EQ(f.messages.shown.last().icon, QMessageBox::Critical);
}

// Adds two categories and three items: 五金 holds 螺栓 and 垫片, 电料 holds 电线.
class ItemPickers : public PickLists {
protected:
    void SetUp() override
    {
        // Must come first: it creates the warehouse that the categories name.
        PickLists::SetUp();
        const Actor who{u"管理员"_s, f.clock.now()};
        ASSERT_TRUE(AddCategory(f.db(), u"001"_s, u"五金"_s, u"原料库"_s, who));
        ASSERT_TRUE(AddCategory(f.db(), u"002"_s, u"电料"_s, u"原料库"_s, who));
        test::AddItem(f.db(), {u"0010001"_s, u"螺栓 M8"_s, u"个"_s, 0.35, {}, u"五金"_s, u"M8"_s});
        // The price of 0 is deliberate: a picker must leave the line's price unset for this item.
        test::AddItem(f.db(), {u"0010002"_s, u"垫片"_s, u"片"_s, 0.0, {}, u"五金"_s});
        test::AddItem(f.db(), {u"0020001"_s, u"电线"_s, u"米"_s, 2.0, {}, u"电料"_s});
    }
};

TEST_F(ItemPickers, TheItemMasterPickerAppendsLinesWithTheReferencePrice)
{
    Lines note;
    TPub_ListMaterialForm picker(f.context);
    // The mode word decides what a double-click does, so it is set along with the receiver before
    // anything is picked. The receiver is a plain pointer, and the note is declared first so that
    // it outlives the picker.
    picker.ModeWord = u"入库单录入"_s;
    picker.receiver = &note;
    picker.show();
    EXPECT_EQ(picker.items()->rowCount(), 0) << "filled only by a category or a search";
    QWidget* empty = picker.DBGridEh1->view()->viewport();
    QTest::mouseDClick(empty, Qt::LeftButton, Qt::NoModifier, empty->rect().center());
    EXPECT_EQ(f.messages.last(), u"没有物品可以选择, 请查询清楚再选择！"_s);
    // After the message the focus goes to the search box, ready for a new search.
    EXPECT_EQ(picker.focusWidget(), picker.Edit1);

    // Changing the current category is enough to fill the items; no click is needed.
    picker.DBGrid1->view()->setCurrentIndex(picker.categories()->index(0, 0));
    ASSERT_EQ(picker.items()->rowCount(), 2);
    for (int row : {0, 1})
        DoubleClickRow(picker, row);
    ASSERT_EQ(note.lines.size(), 2u);
    EXPECT_EQ(note.lines[0].item, u"0010001"_s);
    EXPECT_EQ(note.lines[0].name, u"螺栓 M8"_s);
    EXPECT_EQ(note.lines[0].packing, u"M8"_s);
    EXPECT_EQ(note.lines[0].unit, u"个"_s);
    EXPECT_EQ(note.lines[0].unitPrice, 0.35);
    // An unset price differs from a price of 0: the line leaves it open.
    EXPECT_FALSE(note.lines[1].unitPrice.has_value()) << "a reference price of 0 is not taken";
    EXPECT_TRUE(note.saveEnabled);
    EXPECT_TRUE(picker.isVisible()) << "the picker stays open";

    DoubleClickRow(picker, 1);
    EXPECT_EQ(f.messages.last(), u"该物品已经选择过了, 不用重复选择。"_s);
    // The refused item was not appended a second time.
    EXPECT_EQ(note.lines.size(), 2u);

    // The search looks beyond the chosen category: 五金 is still current, yet the 电料 item is found.
    picker.Edit1->setText(u"电"_s);
    test::user::Click(picker.BitBtn2);
    ASSERT_EQ(picker.items()->rowCount(), 1);
    EXPECT_EQ(picker.items()->text(0, u"物品编号"_s), u"0020001"_s);
}

// 新增物品 opens 物品设置; what was added there is listed on return, in the
// category or the search the picker showed.
TEST_F(ItemPickers, ItemsAddedFromThePickerAreListedAtOnce)
{
    Lines note;
    // A plain dialog carrying the class name stands in for the real window, so the test can tell
    // which window was asked for.
    f.context.setWindowMaker([](const QString& windowClass, QWidget* parent) {
        auto window = std::make_unique<QDialog>(parent);
        window->setObjectName(windowClass);
        return window;
    });
    int added = 0;
    // Runs in place of the open window. It adds an item as the user would and reports Rejected, so
    // the picker has to refresh whatever the result is.
    f.opener.answer = [this, &added](QDialog& window) {
        EXPECT_EQ(window.objectName(), u"TInitProduceInfoForm"_s);
        ++added;
        // Codes follow the fixture's: the first call adds 0010003 and the second 0010004, both in
        // 五金.
        test::AddItem(f.db(), {u"001000%1"_s.arg(added + 2), u"新螺母%1"_s.arg(added), u"个"_s, 1.0, {}, u"五金"_s});
        return int(QDialog::Rejected);
    };
    TPub_ListMaterialForm picker(f.context);
    picker.ModeWord = u"入库单录入"_s;
    picker.receiver = &note;
    picker.show();
    QWidget* categories = picker.DBGrid1->view()->viewport();
    QTest::mouseClick(categories, Qt::LeftButton, {},
                      picker.DBGrid1->view()->visualRect(picker.categories()->index(0, 0)).center());
    ASSERT_EQ(picker.items()->rowCount(), 2);

    QTest::mouseClick(picker.BitBtn3, Qt::LeftButton);
    EXPECT_EQ(f.opener.windows.last(), u"TInitProduceInfoForm"_s);
    ASSERT_EQ(picker.items()->rowCount(), 3) << "the item added is listed";
    EXPECT_EQ(picker.items()->text(2, u"物品名称"_s), u"新螺母1"_s);
    // Refilling the items must not move the category, or the next refresh would list something
    // else.
    EXPECT_EQ(picker.DBGrid1->view()->currentIndex().row(), 0) << "the category stays chosen";
    DoubleClickRow(picker, 2);
    ASSERT_EQ(note.lines.size(), 1u);
    EXPECT_EQ(note.lines[0].item, u"0010003"_s);

    picker.Edit1->setText(u"新螺母"_s);
    QTest::mouseClick(picker.BitBtn2, Qt::LeftButton);
    ASSERT_EQ(picker.items()->rowCount(), 1);
    QTest::mouseClick(picker.BitBtn3, Qt::LeftButton);
    // The second added item matches the search text as well, so the count goes from 1 to 2 without
    // another click on the search button.
    EXPECT_EQ(picker.items()->rowCount(), 2) << "the search is run again";
}

// Every mode word of the item master picker, picked with the mouse: a
// click on the category, a double-click on the item.
TEST_F(ItemPickers, TheItemMasterPickerAppendsALineByEveryModeWord)
{
    const struct {
        const char* mode;
        // Two of the mode words copy the item's reference price to the line; for 直拨单录入 the price
        // is left unset.
        bool price;  // 物料单价 := 参考进货价
    } cases[] = {{"入库单录入", true}, {"委外入库单录入", true}, {"直拨单录入", false}};
    for (const auto& c : cases) {
        // A new note for each mode, as the item would otherwise be refused as already chosen.
        Lines note;
        TPub_ListMaterialForm picker(f.context);
        picker.ModeWord = QString::fromUtf8(c.mode);
        picker.receiver = &note;
        picker.show();
        QTableView* categories = picker.DBGrid1->view();
        QTest::mouseClick(categories->viewport(), Qt::LeftButton, Qt::NoModifier,
                          categories->visualRect(picker.categories()->index(0, 0)).center());
        ASSERT_EQ(picker.items()->rowCount(), 2) << c.mode;
        DoubleClickRow(picker, 0);
        ASSERT_EQ(note.lines.size(), 1u) << c.mode;
        EXPECT_EQ(note.lines[0].item, u"0010001"_s) << c.mode;
        EXPECT_EQ(note.lines[0].packing, u"M8"_s) << c.mode;
        EXPECT_EQ(note.lines[0].unit, u"个"_s) << c.mode;
        EXPECT_EQ(note.lines[0].unitPrice.has_value(), c.price) << c.mode;
        if (c.price) {
            EXPECT_EQ(note.lines[0].unitPrice, 0.35) << c.mode;
        }
        EXPECT_TRUE(note.saveEnabled) << c.mode;
        EXPECT_TRUE(picker.isVisible()) << c.mode << ": the picker stays open";
    }
}

// Every mode word of the stock item picker: the stock row's figures on
// the new line; the delivery notes take the wholesale price.
TEST_F(ItemPickers, TheStockItemPickerAppendsALineByEveryModeWord)
{
    // 10 units costing 4, so an average cost of 0.4; the wholesale price set below is 0.5 to keep
    // the two apart.
    test::AddStockRow(f.db(), u"原料库"_s, u"0010001"_s, 10, 4, 0.4);
    // The pickers filter on the stock row's own category and copy its own description, so these
    // columns must be filled. The row is the only one, so no WHERE is needed.
    ASSERT_TRUE(f.db().exec(u"UPDATE 物品库存表 SET 物品类别 = '五金', 物品名称 = '螺栓 M8', 物品型号 = 'M8', "
                            u"物品单位 = '个', 参考批发价 = 0.5, 代替品编号 = 'BC1'"_s));
    const struct {
        const char* mode;
        double price;
        // Set for 送货单录入, where the average cost travels beside the wholesale price; 送货单修改 takes
        // the wholesale price but no cost.
        std::optional<double> cost;
        // The line's barcode comes from the stock row's 代替品编号, and only under the two 送货单 modes.
        const char* barcode;
    } cases[] = {
        {"出库单录入", 0.4, {}, ""},     {"调拨单录入", 0.4, {}, ""},       {"入库退出单录入", 0.4, {}, ""},
        {"出库退回单录入", 0.4, {}, ""}, {"盘盈盘损单入", 0.4, {}, ""},     {"委外出库单录入", 0.4, {}, ""},
        {"送货单录入", 0.5, 0.4, "BC1"}, {"送货单修改", 0.5, {}, "BC1"},
    };
    for (const auto& c : cases) {
        Lines note;
        TEnterProduceToOutLibForm2 picker(f.context);
        picker.ModeWord = QString::fromUtf8(c.mode);
        picker.receiver = &note;
        // The categories offered depend on the warehouse, so it is set before one is clicked.
        picker.setWarehouse(u"原料库"_s);
        picker.show();
        QTableView* categories = picker.DBGrid1->view();
        QTest::mouseClick(categories->viewport(), Qt::LeftButton, Qt::NoModifier,
                          categories->visualRect(picker.categories()->index(0, 0)).center());
        ASSERT_EQ(picker.items()->rowCount(), 1) << c.mode;
        DoubleClickRow(picker, 0);
        ASSERT_EQ(note.lines.size(), 1u) << c.mode;
        const PickedLine& line = note.lines[0];
        EXPECT_EQ(line.item, u"0010001"_s) << c.mode;
        EXPECT_EQ(line.packing, u"M8"_s) << c.mode;
        EXPECT_EQ(line.unit, u"个"_s) << c.mode;
        EXPECT_EQ(line.unitPrice, c.price) << c.mode;
        EXPECT_EQ(line.costPrice, c.cost) << c.mode;
        EXPECT_EQ(line.stockQuantity, 10.0) << c.mode;
        EXPECT_EQ(line.barcode, QString::fromUtf8(c.barcode)) << c.mode;
        EXPECT_TRUE(note.saveEnabled) << c.mode;
    }
}

// A mode word the item pickers do not know makes the double-click do nothing.
TEST_F(ItemPickers, AnUnknownModeWordAddsNothing)
{
    Lines note;
    TPub_ListMaterialForm picker(f.context);
    picker.ModeWord = u"不存在"_s;
    picker.receiver = &note;
    picker.show();
    picker.Edit1->setText(u"螺栓"_s);
    test::user::Click(picker.BitBtn2);
    // The item is found and listed as usual; only the pick itself has no effect.
    DoubleClickRow(picker, 0);
    EXPECT_TRUE(note.lines.empty());
    EXPECT_FALSE(note.saveEnabled);
    EXPECT_TRUE(f.messages.shown.isEmpty());
}

TEST_F(ItemPickers, TheDirectIssueTakesNoPrice)
{
    Lines note;
    TPub_ListMaterialForm picker(f.context);
    picker.ModeWord = u"直拨单录入"_s;
    picker.receiver = &note;
    picker.show();
    picker.Edit1->setText(u"螺栓"_s);
    test::user::Click(picker.BitBtn2);
    DoubleClickRow(picker, 0);
    ASSERT_EQ(note.lines.size(), 1u);
    // 螺栓 does have a reference price of 0.35, so the empty price comes from the mode and not from
    // the item.
    EXPECT_FALSE(note.lines[0].unitPrice.has_value());
}

TEST_F(ItemPickers, TheStockItemPickerOffersTheWarehousesRowsWithTheirCost)
{
    test::AddStockRow(f.db(), u"原料库"_s, u"0010001"_s, 10, 4, 0.4);
    // Negative stock with a negative cost still gives a positive average: -4 / -2 = 2.
    test::AddStockRow(f.db(), u"原料库"_s, u"0020001"_s, -2, -4, 2);
    test::AddStockRow(f.db(), u"成品库"_s, u"0010002"_s, 5, 1, 0.2);
    // Each stock row takes the category and name of its own item from the master; without a
    // category it could not be reached by a category click.
    ASSERT_TRUE(f.db().exec(u"UPDATE 物品库存表 SET 物品类别 = (SELECT 物品类别 FROM 物品资料表 m WHERE m.物品编号 = 物品库存表.物品编号), "
                            u"物品名称 = (SELECT 物品名称 FROM 物品资料表 m WHERE m.物品编号 = 物品库存表.物品编号), "
                            u"物品型号 = 'packing', 物品单位 = '个', 参考批发价 = 0.5, 代替品编号 = 'BC1'"_s));
    Lines note;
    TEnterProduceToOutLibForm2 picker(f.context);
    picker.ModeWord = u"出库单录入"_s;
    picker.receiver = &note;
    picker.setWarehouse(u"原料库"_s);
    ASSERT_EQ(picker.categories()->rowCount(), 2);
    test::user::ClickCell(picker.DBGrid1->view(), 1, 0);  // 电料
    // Only 电线 is in this category, and the third stock row is out of reach because it belongs to
    // 成品库.
    ASSERT_EQ(picker.items()->rowCount(), 1);
    test::user::DoubleClickCell(picker.DBGridEh1->view(), 0, 0);
    ASSERT_EQ(note.lines.size(), 1u);
    EXPECT_EQ(note.lines[0].item, u"0020001"_s);
    EXPECT_EQ(note.lines[0].stockQuantity, -2.0) << "negative stock can be picked";
    EXPECT_EQ(note.lines[0].unitPrice, 2.0);
    EXPECT_EQ(note.lines[0].packing, u"packing"_s);
    EXPECT_TRUE(note.saveEnabled);

    // A delivery note takes the wholesale price and keeps the cost apart.
    Lines delivery;
    // The same open picker gets a new mode and receiver, so both have to be read at the time of
    // the pick.
    picker.ModeWord = u"送货单录入"_s;
    picker.receiver = &delivery;
    picker.Edit1->setText(u"螺栓"_s);
    // In this picker the search is on BitBtn1; in the item master picker it is on BitBtn2.
    test::user::Click(picker.BitBtn1);
    test::user::DoubleClickCell(picker.DBGridEh1->view(), 0, 0);
    ASSERT_EQ(delivery.lines.size(), 1u);
    EXPECT_EQ(delivery.lines[0].unitPrice, 0.5);
    EXPECT_EQ(delivery.lines[0].costPrice, 0.4);
    EXPECT_EQ(delivery.lines[0].barcode, u"BC1"_s);

    TEnterProduceToOutLibForm2 empty(f.context);
    empty.setWarehouse(u"空库"_s);
    // Categories come from the rows a warehouse holds, so one without stock offers none.
    EXPECT_EQ(empty.categories()->rowCount(), 0);
}

}  // namespace
}  // namespace kestrova
