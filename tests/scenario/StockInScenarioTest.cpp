// A clerk sets up nothing but picks everything: a stock-in note from the
// main window's command to the rows in the database, all by mouse and keys.

#include "Scenario.h"

#include "master/MasterData.h"
#include "store/Database.h"
#include "support/Fixtures.h"
#include "ui/widgets/Editors.h"
#include "ui/widgets/FooterGrid.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QApplication>
#include <QFile>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kestrova::test {
namespace {

class StockInScenario : public Scenario {
protected:
    void SetUp() override
    {
        Scenario::SetUp();
        const Actor who{u"管理员"_s, clock.now()};
        ASSERT_TRUE(AddWarehouse(db(), {u"01"_s, u"原料库"_s}, who));
        ASSERT_TRUE(AddUnit(db(), {kSupplierKind, u"001"_s, u"华丰五金"_s}, who));
        ASSERT_TRUE(AddCategory(db(), u"001"_s, u"五金"_s, u"原料库"_s, who));
        AddItem(db(), {u"0010001"_s, u"螺栓 M8"_s, u"盒"_s, 12.5, u"华丰"_s, u"五金"_s, u"100个/盒"_s});
        AddItem(db(), {u"0010002"_s, u"垫片"_s, u"片"_s, 0.0, {}, u"五金"_s});
        AddItem(db(), {u"0010003"_s, u"弹簧"_s, u"个"_s, 2.0, {}, u"五金"_s});
        logIn(u"0000"_s, u"1"_s);
    }

    // The first row of a pick list, double-clicked.
    void pickFirstRow(const QString& picker)
    {
        play(picker, [](QDialog& window) {
            auto* grid = user::Find<FooterGrid>(window, u"DBGridEh1"_s);
            ASSERT_GT(grid->model()->rowCount(), 0);
            user::DoubleClickCell(grid->view(), 0, 0);
        });
    }
};

TEST_P(StockInScenario, ANoteWithThreeLinesFromTheCommandToTheDatabase)
{
    pickFirstRow(u"TListDeptInfoToInLibForm"_s);
    pickFirstRow(u"TListBoxToOutLibForm"_s);
    play(u"TPub_ListMaterialForm"_s, [](QDialog& window) {
        auto* categories = user::Find<FooterGrid>(window, u"DBGrid1"_s);
        user::ClickCell(categories->view(), 0, 0);
        auto* items = user::Find<FooterGrid>(window, u"DBGridEh1"_s);
        ASSERT_EQ(items->model()->rowCount(), 3);
        for (int row = 0; row < 3; ++row)
            user::DoubleClickCell(items->view(), row, 0);
        user::Click(user::Find<QAbstractButton>(window, u"BitBtn1"_s));  // 退出
    });
    play(u"TEnterInLibNoteForm"_s, [this](QDialog& window) {
        auto* grid = user::Find<FooterGrid>(window, u"DBGridEh1"_s);
        QAbstractItemView* view = grid->view();

        // Lines before a warehouse: the window says what to do first.
        user::DoubleClickCell(view, -1, -1);
        EXPECT_EQ(messages().last(), u"请先双击选择收料仓库,谢谢!"_s);

        user::DoubleClick(user::Find<TextEdit>(window, u"cxTextEdit2"_s));
        EXPECT_EQ(user::Find<TextEdit>(window, u"cxTextEdit2"_s)->text(), u"华丰五金"_s);
        user::DoubleClick(user::Find<TextEdit>(window, u"cxTextEdit7"_s));
        EXPECT_EQ(user::Find<TextEdit>(window, u"cxTextEdit7"_s)->text(), u"原料库"_s);
        user::Click(user::Find<TextEdit>(window, u"cxTextEdit6"_s));
        user::Type(u"工程A"_s);

        // The empty grid, double-clicked below where rows would be.
        user::DoubleClickCell(view, -1, -1);
        ASSERT_EQ(grid->model()->rowCount(), 3);

        // Quantities and prices typed cell by cell, Enter between them.
        const struct {
            const char* quantity;
            const char* price;
        } typed[] = {{"4", "12.5"}, {"10.5", "0.333333"}, {"3", "2"}};
        const int quantityColumn = 4;  // 物品编号, 物品名称, 规格, 单位, then 入库数量
        for (int row = 0; row < 3; ++row) {
            user::ClickCell(view, row, quantityColumn);
            user::Type(QString::fromLatin1(typed[row].quantity));
            user::Key(Qt::Key_Return);
            user::Type(QString::fromLatin1(typed[row].price));
            user::Key(Qt::Key_Return);
        }
        EXPECT_EQ(grid->footerText(quantityColumn), u"17.500"_s);
        EXPECT_EQ(grid->footerText(6), u"59.50"_s);  // 50 + 3.5 + 6

        user::Click(user::Find<TextEdit>(window, u"cxTextEdit4"_s));
        user::Type(u"张三"_s);
        user::Click(user::Find<QAbstractButton>(window, u"BitBtn1"_s));  // 保存
        EXPECT_EQ(user::Find<TextEdit>(window, u"cxTextEdit1"_s)->text(), u"IL110503002"_s) << "ready for the next note";
        user::Click(user::Find<QAbstractButton>(window, u"BitBtn4"_s));  // 退出
    });

    choose(u"业务录入"_s, u"入库单"_s);

    EXPECT_EQ(opened(), (QStringList{u"TLoginForm"_s, u"TEnterInLibNoteForm"_s, u"TListDeptInfoToInLibForm"_s,
                                     u"TListBoxToOutLibForm"_s, u"TPub_ListMaterialForm"_s}));
    Query head(db(), u"SELECT 入库单编号, 交货单位, 收料仓库, 摘要, 经办人, 入库总数量, 总金额 FROM 入库单主表"_s);
    ASSERT_TRUE(head.exec() && head.next());
    EXPECT_EQ(head.text(u"入库单编号"_s), u"IL110503001"_s);
    EXPECT_EQ(head.text(u"交货单位"_s), u"华丰五金"_s);
    EXPECT_EQ(head.text(u"收料仓库"_s), u"原料库"_s);
    EXPECT_EQ(head.text(u"摘要"_s), u"工程A"_s);
    EXPECT_EQ(head.text(u"经办人"_s), u"张三"_s);
    EXPECT_DOUBLE_EQ(head.number(u"入库总数量"_s), 17.5);
    EXPECT_DOUBLE_EQ(head.number(u"总金额"_s), 59.5);
    EXPECT_FALSE(head.next());

    const struct {
        const char* item;
        double quantity, cost;
    } stock[] = {{"0010001", 4, 50}, {"0010002", 10.5, 3.5}, {"0010003", 3, 6}};
    for (const auto& s : stock) {
        const StockRow row = ReadStockRow(db(), u"原料库"_s, QString::fromLatin1(s.item));
        EXPECT_TRUE(row.found) << s.item;
        EXPECT_DOUBLE_EQ(row.quantity, s.quantity) << s.item;
        EXPECT_DOUBLE_EQ(row.cost, s.cost) << s.item;
    }
    EXPECT_EQ(CountRows(db(), u"入库单明细表"_s), 3);
    EXPECT_EQ(CountRows(db(), u"业务流水"_s, u"单据编号 = ?"_s, {u"IL110503001"_s}), 3);
    EXPECT_EQ(CountRows(db(), u"操作流水表"_s, u"业务内容 = ?"_s, {u"保存入库单,编号是:IL110503001"_s}), 1);
    EXPECT_TRUE(LedgerProblems(db()).isEmpty()) << LedgerProblems(db()).join(u'\n').toStdString();
}

// Words that are no numbers never reach the stock: the cell refuses them
// and the save writes nothing.
TEST_P(StockInScenario, NoNumberTypedIntoAQuantityReachesTheStock)
{
    pickFirstRow(u"TListBoxToOutLibForm"_s);
    play(u"TPub_ListMaterialForm"_s, [](QDialog& window) {
        auto* categories = user::Find<FooterGrid>(window, u"DBGrid1"_s);
        user::ClickCell(categories->view(), 0, 0);
        user::DoubleClickCell(user::Find<FooterGrid>(window, u"DBGridEh1"_s)->view(), 0, 0);
        user::Click(user::Find<QAbstractButton>(window, u"BitBtn1"_s));  // 退出
    });
    QStringList before;
    play(u"TEnterInLibNoteForm"_s, [&](QDialog& window) {
        auto* grid = user::Find<FooterGrid>(window, u"DBGridEh1"_s);
        user::DoubleClick(user::Find<TextEdit>(window, u"cxTextEdit7"_s));
        user::DoubleClickCell(grid->view(), -1, -1);
        ASSERT_EQ(grid->model()->rowCount(), 1);
        before = DumpDatabase(db());
        for (const QString& word : {u"nan"_s, u"inf"_s, u"-inf"_s, u"1e400"_s}) {
            user::ClickCell(grid->view(), 0, 4);
            user::Type(word);
            user::Key(Qt::Key_Return);
            if (QApplication::focusWidget() != grid->view())
                user::Key(Qt::Key_Escape);  // the editor kept what it refused; given up
            messages().shown.clear();
            user::Click(user::Find<QAbstractButton>(window, u"BitBtn1"_s));
            EXPECT_EQ(messages().last(), u"您的入库单中有一项物品入库数量为零, 请先修改或删除再进行保存!"_s)
                << word.toStdString();
        }
        // Esc is 退出: with a line typed, it asks first.
        messages().answers = {QMessageBox::No};
        user::Key(Qt::Key_Escape);
        EXPECT_EQ(messages().last(), u"数据还没有保存,真的要退出吗？"_s);
        EXPECT_TRUE(window.isVisible());
        messages().answers = {QMessageBox::Yes};
        user::Key(Qt::Key_Escape);
        EXPECT_FALSE(window.isVisible());
    });

    choose(u"业务录入"_s, u"入库单"_s);
    EXPECT_EQ(DumpDatabase(db()), before);
}

// A figure the cell cannot take is neither dropped nor misread: the editor
// stays on its cell with the reason, whatever way the user tries to leave.
TEST_P(StockInScenario, ATypedFigureIsTakenOrRefusedWithItsReason)
{
    pickFirstRow(u"TListBoxToOutLibForm"_s);
    play(u"TPub_ListMaterialForm"_s, [](QDialog& window) {
        user::ClickCell(user::Find<FooterGrid>(window, u"DBGrid1"_s)->view(), 0, 0);
        user::DoubleClickCell(user::Find<FooterGrid>(window, u"DBGridEh1"_s)->view(), 0, 0);
        user::Click(user::Find<QAbstractButton>(window, u"BitBtn1"_s));
    });
    const QString tooLarge = u"“1e400”超出了范围,数字的绝对值不能大于1,000,000,000,000!"_s;
    const QString decimalComma = u"“1,5”不是有效的数字: 逗号只能用作千位分隔(如1,500),小数点用“.”!"_s;
    play(u"TEnterInLibNoteForm"_s, [&](QDialog& window) {
        auto* grid = user::Find<FooterGrid>(window, u"DBGridEh1"_s);
        user::DoubleClick(user::Find<TextEdit>(window, u"cxTextEdit7"_s));
        user::DoubleClickCell(grid->view(), -1, -1);
        ASSERT_EQ(grid->model()->rowCount(), 1);
        const QModelIndex quantity = grid->model()->index(0, 4);
        const auto editorText = [] {
            auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            return editor ? editor->text() : u"(no editor)"_s;
        };

        // Enter: the reason, the editor stays with what was typed.
        user::ClickCell(grid->view(), 0, 4);
        user::Type(u"1e400"_s);
        user::Key(Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(messages().last(), tooLarge);
        EXPECT_EQ(editorText(), u"1e400"_s);
        // Another cell clicked, then 保存: still refused, nothing saved.
        messages().shown.clear();
        user::ClickCell(grid->view(), 0, 5);
        QApplication::processEvents();
        EXPECT_EQ(messages().texts(), QStringList{tooLarge}) << "told once";
        EXPECT_EQ(editorText(), u"1e400"_s);
        EXPECT_EQ(grid->view()->currentIndex(), quantity);
        user::Click(user::Find<QAbstractButton>(window, u"BitBtn1"_s));
        QApplication::processEvents();
        EXPECT_EQ(messages().last(), tooLarge);
        EXPECT_EQ(CountRows(db(), u"入库单主表"_s), 0);
        EXPECT_TRUE(quantity.data(Qt::EditRole).isNull() || quantity.data(Qt::EditRole).toDouble() == 0);

        // A decimal comma is no thousands separator.
        qobject_cast<QLineEdit*>(QApplication::focusWidget())->selectAll();
        user::Type(u"1,5"_s);
        user::Key(Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(messages().last(), decimalComma);
        EXPECT_EQ(editorText(), u"1,5"_s);

        // Groups of three are read; Esc gives a refused figure up.
        qobject_cast<QLineEdit*>(QApplication::focusWidget())->selectAll();
        user::Type(u"1,500"_s);
        user::Key(Qt::Key_Return);
        EXPECT_EQ(quantity.data(Qt::EditRole).toDouble(), 1500);
        user::ClickCell(grid->view(), 0, 5);
        user::Type(u"1e300"_s);
        user::Key(Qt::Key_Escape);
        QApplication::processEvents();
        EXPECT_EQ(grid->model()->index(0, 5).data(Qt::EditRole).toDouble(), 12.5) << "the price as it was";
        user::Click(user::Find<QAbstractButton>(window, u"BitBtn1"_s));
        EXPECT_EQ(CountRows(db(), u"入库单主表"_s), 1);
        user::Click(user::Find<QAbstractButton>(window, u"BitBtn4"_s));
    });
    choose(u"业务录入"_s, u"入库单"_s);
    EXPECT_DOUBLE_EQ(ReadStockRow(db(), u"原料库"_s, u"0010001"_s).quantity, 1500);
}

namespace keys {

// Presses `key` (Tab by default) until `target` has the focus; the test
// fails when it does not get there in a few presses.
void MoveFocusTo(QWidget* target, Qt::Key key = Qt::Key_Tab, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    for (int i = 0; i < 20 && QApplication::focusWidget() != target; ++i)
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    ASSERT_EQ(QApplication::focusWidget(), target)
        << "focus on " << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "");
}

}  // namespace keys

// A stock-in note made with the keyboard alone: F4 opens each pick list,
// Enter chooses its current row, Esc closes the item list, the quantity is
// typed into the cell and 保存 is reached with Tab.
TEST_P(StockInScenario, ANoteMadeWithTheKeyboardAlone)
{
    // A header pick list: Tab to its rows, Enter on the current one.
    const auto chooseWithEnter = [](QDialog& window) {
        auto* grid = user::Find<FooterGrid>(window, u"DBGridEh1"_s);
        keys::MoveFocusTo(grid->view());
        user::Key(Qt::Key_Return);
    };
    play(u"TListDeptInfoToInLibForm"_s, chooseWithEnter);
    play(u"TListBoxToOutLibForm"_s, chooseWithEnter);
    play(u"TPub_ListMaterialForm"_s, [](QDialog& window) {
        auto* categories = user::Find<FooterGrid>(window, u"DBGrid1"_s);
        auto* items = user::Find<FooterGrid>(window, u"DBGridEh1"_s);
        keys::MoveFocusTo(categories->view());
        user::Key(Qt::Key_Return);  // on to the category's items
        ASSERT_EQ(QApplication::focusWidget(), items->view());
        user::Key(Qt::Key_Return);  // the first item of the category shown
        user::Key(Qt::Key_Down);
        user::Key(Qt::Key_Return);  // and the second
        EXPECT_TRUE(window.isVisible()) << "the item list stays open";
        user::Key(Qt::Key_Escape);
        EXPECT_FALSE(window.isVisible()) << "Esc closes it";
    });
    play(u"TEnterInLibNoteForm"_s, [this](QDialog& window) {
        auto* supplier = user::Find<TextEdit>(window, u"cxTextEdit2"_s);
        auto* warehouse = user::Find<TextEdit>(window, u"cxTextEdit7"_s);
        auto* grid = user::Find<FooterGrid>(window, u"DBGridEh1"_s);
        EXPECT_TRUE(user::Find<QLabel>(window, u"hint"_s)->text().contains(u"F4"_s));
        ASSERT_EQ(QApplication::focusWidget(), supplier) << "the window opens on 交货单位";

        user::Key(Qt::Key_F4);
        EXPECT_EQ(supplier->text(), u"华丰五金"_s);
        keys::MoveFocusTo(warehouse, Qt::Key_Return);
        QTest::keyClick(warehouse, Qt::Key_Down, Qt::AltModifier);
        EXPECT_EQ(warehouse->text(), u"原料库"_s);

        keys::MoveFocusTo(grid->view());
        user::Key(Qt::Key_Insert);
        ASSERT_EQ(grid->model()->rowCount(), 2);
        // Each line's quantity, typed where the grid's cursor is put.
        const auto toQuantity = [&] {
            while (grid->view()->currentIndex().column() < 4)
                user::Key(Qt::Key_Right);
            while (grid->view()->currentIndex().column() > 4)
                user::Key(Qt::Key_Left);
        };
        QTest::keyClick(grid->view(), Qt::Key_Home, Qt::ControlModifier);
        toQuantity();
        user::Type(u"8"_s);
        user::Key(Qt::Key_Return);
        EXPECT_EQ(grid->model()->index(0, 4).data(Qt::EditRole).toDouble(), 8);
        QApplication::processEvents();  // what the window does after the commit, as between a user's keys
        EXPECT_EQ(grid->view()->currentIndex(), grid->model()->index(0, 5)) << "Enter moved on to the price";
        EXPECT_EQ(QApplication::focusWidget(), grid->view());
        user::Key(Qt::Key_Down);
        user::Key(Qt::Key_Left);
        EXPECT_EQ(grid->view()->currentIndex(), grid->model()->index(1, 4));
        user::Type(u"2"_s);
        user::Key(Qt::Key_Return);
        EXPECT_EQ(grid->model()->index(1, 4).data(Qt::EditRole).toDouble(), 2);

        // Out of the grid with Tab past its last cell, then on to 保存.
        auto* save = user::Find<QAbstractButton>(window, u"BitBtn1"_s);
        QTest::keyClick(grid->view(), Qt::Key_End, Qt::ControlModifier);
        user::Key(Qt::Key_Tab);
        keys::MoveFocusTo(save);
        user::Key(Qt::Key_Return);
        EXPECT_EQ(CountRows(db(), u"入库单主表"_s), 1) << messages().texts().join(u" | "_s).toStdString();
        user::Key(Qt::Key_Escape);
    });
    choose(u"业务录入"_s, u"入库单"_s);
    EXPECT_DOUBLE_EQ(ReadStockRow(db(), u"原料库"_s, u"0010001"_s).quantity, 8);
    EXPECT_DOUBLE_EQ(ReadStockRow(db(), u"原料库"_s, u"0010002"_s).quantity, 2);
    EXPECT_EQ(CountRows(db(), u"入库单明细表"_s), 2);
}

// The note window offers the main window's popup menu, and its entries work there.
TEST_P(StockInScenario, TheNoteWindowHasTheMainWindowsPopupMenu)
{
    // A calculator on the PATH, whatever this machine has.
    TempDir bin;
    QFile calculator(bin.file(u"xcalc"_s));
    ASSERT_TRUE(calculator.open(QIODevice::WriteOnly));
    calculator.write("#!/bin/sh\n");
    calculator.close();
    calculator.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", bin.path().toLocal8Bit() + ':' + path);
    play(u"TEnterInLibNoteForm"_s, [](QDialog& window) {
        EXPECT_EQ(window.contextMenuPolicy(), Qt::ActionsContextMenu);
        QStringList entries;
        for (const QAction* action : window.actions())
            entries << action->text();
        EXPECT_EQ(entries, (QStringList{u"物品查询"_s, u"关于软件"_s, u"计算器"_s}));
        for (QAction* action : window.actions())
            if (action->text() == u"计算器"_s)
                action->trigger();
        user::Click(user::Find<QAbstractButton>(window, u"BitBtn4"_s));
    });
    choose(u"业务录入"_s, u"入库单"_s);
    EXPECT_EQ(opened().last(), u"TEnterInLibNoteForm"_s);
    qputenv("PATH", path);
    ASSERT_EQ(programs().size(), 1);
    EXPECT_TRUE(programs().first().endsWith(u"/xcalc"_s)) << "the calculator was started from the note window";
}

KESTROVA_SCENARIO_ON_EVERY_ENGINE(StockInScenario);

}  // namespace
}  // namespace kestrova::test
