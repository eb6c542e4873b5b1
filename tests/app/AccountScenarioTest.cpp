// The login and the two account windows as an operator uses them: opened
// from the main window's panel buttons and menu, run in their own modal
// loops, typed into and clicked, their messages appearing and answered.

#include "app/ChangePasswordForm.h"
#include "app/OperatorWindow.h"
#include "app/LoginForm.h"
#include "app/MainForm.h"
#include "store/Database.h"
#include "store/Operators.h"
#include "store/Wharnel.h"
#include "support/Fixtures.h"
#include "support/ModalDriving.h"
#include "support/TempDir.h"
#include "support/UiDoubles.h"
#include "ui/QtPrinters.h"

#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kestrova {
namespace {

using test::Click;
using test::Focus;
using test::Press;
using test::Type;
using test::TypeOver;

// These scenarios run the login, change-password and add-operator windows in a live main window
// over a new database file. Each test queues a script in opener.scripts and then triggers the
// window; the script receives the open window, types and clicks by real keyboard focus, and ends
// by pressing the button that closes it. Control then returns to the test, which reads back
// passwords, operators and log rows through db(). A script must be queued before the click, menu
// choice or Login() call that opens its window.
const QString kWrongOld = u"密码不正确!,请重新输入正确的密码!"_s;
// Shared by two windows: the change-password and the add-operator scenarios both expect exactly
// this text.
const QString kMismatch = u"两次输入的密码不一致,请重新输入!!"_s;

// The program over a working file of its own: the administrator of a new
// database (code 0000, password 1) and 张三 (0001, password 1).
class Desk : public ::testing::Test {
protected:
    // The extra operator is added while opening.db is still held here; the main window takes that
    // pointer over on construction, so later access goes through db().
    void SetUp() override
    {
        WharnelOpening opening = OpenWharnel(home.path());
        ASSERT_TRUE(opening.ok()) << opening.error.toStdString();
        ASSERT_TRUE(AddOperator(*opening.db, {u"0001"_s, u"张三"_s, u"1"_s, u"操作员"_s}, u"管理员"_s, clock.now()));
        form = std::make_unique<TMainForm>(std::move(opening.db), home.path(), clock, messages, opener);
        test::Activate(form.get());
    }
    void TearDown() override
    {
        // form is null when SetUp stopped before creating it, or when a test has already closed
        // and reset it.
        if (form)
            form->close();
    }

    // Reaches the database through the main window, so it must not be called once form has been
    // reset.
    Database& db() { return form->context().db(); }

    // Logs in through the login window as the operator types it.
    void logIn(const QString& code, const QString& password)
    {
        // The script keeps its own copies of the code and password, so it does not depend on when
        // the opener runs it.
        opener.scripts << [code, password](QDialog& window) {
            // A cast to a reference throws std::bad_cast if some other window was opened, so the
            // script cannot go on with the wrong one.
            auto& login = dynamic_cast<TLoginForm&>(window);
            ASSERT_EQ(Focus(), login.Edit1);
            // The login window opens with a code and a password already filled in, so both are
            // typed over rather than added to.
            TypeOver(code);
            Press(Qt::Key_Tab);
            TypeOver(password);
            Click(login.BitBtn1);
        };
        ASSERT_TRUE(form->Login());
    }

    // The left button of a function panel, then the panel's button.
    void clickPanelButton(const QString& leftButton, const QString& caption)
    {
        // Left buttons are recognised by their object name prefix and told apart by their text.
        QToolButton* left = nullptr;
        for (QToolButton* b : form->findChildren<QToolButton*>())
            if (b->objectName().startsWith(u"fcShapeBtn"_s) && b->text() == leftButton)
                left = b;
        ASSERT_NE(left, nullptr) << leftButton.toStdString();
        Click(left);
        // findChild looks up object names, so this works because the panel's buttons carry their
        // caption as object name too.
        auto* button = form->findChild<QToolButton*>(caption);
        ASSERT_NE(button, nullptr) << caption.toStdString();
        // A hidden button would also be found by name; being visible shows that the left button
        // brought up its panel.
        ASSERT_TRUE(button->isVisible());
        Click(button);
    }

    // A main-menu item, chosen as from the opened menu.
    void chooseMenu(const QString& menu, const QString& item)
    {
        QAction* chosen = nullptr;
        for (QAction* top : form->menuBar()->actions())
            if (top->text() == menu && top->menu())
                for (QAction* a : top->menu()->actions())
                    if (a->text() == item)
                        chosen = a;
        ASSERT_NE(chosen, nullptr) << item.toStdString();
        // Triggering a disabled QAction does nothing, so this check names the cause when the item
        // is switched off.
        ASSERT_TRUE(chosen->isEnabled());
        chosen->trigger();
    }

    test::TempDir home;
    FixedClock clock{QDateTime(QDate(2011, 5, 3), QTime(17, 45))};
    test::ClickedMessages messages;
    test::ModalOpener opener;
    // Declared last and so destroyed first, while the directory, clock, messages and opener it was
    // built with still exist.
    std::unique_ptr<TMainForm> form;
};

// One script covers both attempts: the refused password leaves the modal window open, and only the
// second click lets Login() return true.
TEST_F(Desk, LoggingIn)
{
    opener.scripts << [this](QDialog& window) {
        auto& login = dynamic_cast<TLoginForm&>(window);
        ASSERT_EQ(Focus(), login.Edit1);
        TypeOver(u"0001"_s);
        Press(Qt::Key_Tab);
        EXPECT_EQ(login.Label3->text(), u"张三"_s) << "the name shows on leaving the code";
        EXPECT_EQ(Focus(), login.Edit2);
        TypeOver(u"2"_s);
        Click(login.BitBtn1);
        // The refusal replaces the name in Label3 instead of raising a message, which is why the
        // message list must still be empty at the end.
        EXPECT_EQ(login.Label3->text(), u"密码不正确!!"_s);
        EXPECT_TRUE(login.Edit2->text().isEmpty());
        EXPECT_EQ(Focus(), login.Edit2);
        EXPECT_TRUE(login.isVisible());
        // The refusal emptied the field, so plain typing is enough here.
        Type(u"1"_s);
        Click(login.BitBtn1);
    };
    ASSERT_TRUE(form->Login());
    EXPECT_EQ(opener.windows, QStringList{u"TLoginForm"_s});
    EXPECT_EQ(form->statusPanel(1)->text(), u"张三"_s);
    // The streamed text is evaluated only when the expectation fails, so last() is not reached on
    // an empty list.
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.last().toStdString();
}

// A field is checked when the operator moves on to another field of the
// window, not when the window loses the focus to another window.
TEST_F(Desk, TheCodeIsCheckedOnlyWhenMovingOnInTheWindow)
{
    QWidget elsewhere;
    elsewhere.setWindowTitle(u"另一个程序"_s);
    // Capturing by reference, including the local window, works because Login() runs the script
    // before this test returns.
    opener.scripts << [&](QDialog& window) {
        auto& login = dynamic_cast<TLoginForm&>(window);
        TypeOver(u"0404"_s);
        test::Activate(&elsewhere);
        EXPECT_NE(Focus(), login.Edit1);
        EXPECT_TRUE(messages.shown.isEmpty()) << "going to another window: " << messages.last().toStdString();
        EXPECT_EQ(login.Edit1->text(), u"0404"_s);

        test::Activate(&login);
        EXPECT_EQ(Focus(), login.Edit1);
        Press(Qt::Key_Tab);
        // The list holds the complaint once, so neither losing the focus to the other window nor
        // coming back added one.
        EXPECT_EQ(messages.texts(), QStringList{u"操作员编号出错,请重新输入!"_s});
        EXPECT_TRUE(login.Edit1->text().isEmpty());
        EXPECT_EQ(Focus(), login.Edit1);
        Click(login.BitBtn2);
    };
    EXPECT_FALSE(form->Login());
}

// Covers the whole path: a wrong old password, the right one, the new one typed twice, the save,
// then closing the program and comparing its files.
TEST_F(Desk, ChangingThePasswordAndLeaving)
{
    logIn(u"0001"_s, u"1"_s);
    opener.scripts << [this](QDialog& window) {
        auto& change = dynamic_cast<TChangePasswordForm&>(window);
        EXPECT_EQ(change.Edit1->text(), u"张三"_s);
        ASSERT_EQ(Focus(), change.Edit2);
        Type(u"9"_s);
        Press(Qt::Key_Return);
        EXPECT_EQ(change.Label5->text(), kWrongOld);
        EXPECT_EQ(Focus(), change.Edit2);
        EXPECT_TRUE(change.Edit2->text().isEmpty());

        Type(u"1"_s);
        Press(Qt::Key_Return);
        EXPECT_TRUE(change.Label5->text().isEmpty()) << "the right old password clears the complaint";
        EXPECT_EQ(Focus(), change.Edit3);
        Type(u"n3w"_s);
        Press(Qt::Key_Return);
        EXPECT_EQ(Focus(), change.Edit4);
        Type(u"n3w"_s);
        Click(change.BitBtn2);
        EXPECT_EQ(messages.texts(), QStringList{u"密码修改成功!下次登录时请使用新的密码!!"_s});
        EXPECT_TRUE(change.isVisible()) << "the window stays open";
        // Saving does not close the window, so without this click the modal run would not end and
        // clickPanelButton would not return.
        Click(change.BitBtn1);
    };
    clickPanelButton(u"系统功能"_s, u"修改密码"_s);
    EXPECT_EQ(opener.windows, (QStringList{u"TLoginForm"_s, u"TChangePasswordForm"_s}));
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(CheckLogin(db(), u"0001"_s, u"n3w"_s)->has_value());
    EXPECT_FALSE(CheckLogin(db(), u"0001"_s, u"1"_s)->has_value());
    // The log row names the operator by name, 张三, not by the code 0001.
    EXPECT_EQ(test::CountRows(db(), u"操作流水表"_s, u"业务内容 = ? AND 操作员 = ?"_s, {u"修改登录密码"_s, u"张三"_s}),
              1);

    ASSERT_TRUE(form->close());
    // Destroying the form releases the database it owns before the files are read, and makes
    // TearDown skip its close.
    form.reset();
    const QByteArray working = test::FileBytes(home.file(u"Data/LibDB.mdb"_s));
    // Without this, two files that both read as empty would pass the comparison below.
    EXPECT_FALSE(working.isEmpty());
    EXPECT_EQ(test::FileBytes(home.file(u"Data/LibDB0.mdb"_s)), working) << "the shutdown copy is made";
}

// A repeat that differs is refused by 保存 with one message; both fields
// are emptied and nothing is written.
TEST_F(Desk, AChangedPasswordNeedsAMatchingRepeat)
{
    logIn(u"0001"_s, u"1"_s);
    opener.scripts << [this](QDialog& window) {
        auto& change = dynamic_cast<TChangePasswordForm&>(window);
        Type(u"1"_s);
        Press(Qt::Key_Return);
        Type(u"abc"_s);
        Press(Qt::Key_Return);
        Type(u"abd"_s);
        // The click takes the focus out of Edit4 and also saves. Leaving the field and saving can
        // each detect the mismatch, yet only one message may appear.
        Click(change.BitBtn2);
        EXPECT_EQ(messages.texts(), QStringList{kMismatch});
        EXPECT_TRUE(change.Edit3->text().isEmpty());
        EXPECT_TRUE(change.Edit4->text().isEmpty());
        Click(change.BitBtn1);
    };
    // The menu is used here and the panel button in the previous test, so both ways into the
    // window are exercised.
    chooseMenu(u"系统功能"_s, u"修改密码"_s);
    EXPECT_TRUE(CheckLogin(db(), u"0001"_s, u"1"_s)->has_value());
    EXPECT_EQ(test::CountRows(db(), u"操作流水表"_s, u"业务内容 = ?"_s, {u"修改登录密码"_s}), 0);
}

TEST_F(Desk, AddingAnOperator)
{
    logIn(u"0000"_s, u"1"_s);
    opener.scripts << [this](QDialog& window) {
        auto& users = dynamic_cast<TEnterUserForm&>(window);
        Click(users.BitBtn1);
        // Codes 0000 and 0001 are taken, so the new entry is offered 0002.
        EXPECT_EQ(users.Edit1->text(), u"0002"_s);
        ASSERT_EQ(Focus(), users.Edit2);
        test::TypeText(Focus(), u"王五"_s);
        Press(Qt::Key_Return);
        Type(u"abc"_s);
        Press(Qt::Key_Return);
        Type(u"abc"_s);
        Press(Qt::Key_Return);
        // The next key goes to whatever holds the focus, so it must first be certain that this is
        // still inside the window.
        ASSERT_EQ(Focus()->window(), &window);
        Press(Qt::Key_Up);  // 操作员 -> 管理员
        EXPECT_EQ(users.ComboBox1->currentText(), u"管理员"_s);
        Click(users.BitBtn2);
        EXPECT_EQ(messages.texts(), QStringList{u"增加操作员0002成功!"_s});
        Click(users.BitBtn3);
    };
    chooseMenu(u"系统功能"_s, u"操作员管理"_s);
    EXPECT_EQ(opener.windows.last(), u"TEnterUserForm"_s);
    EXPECT_EQ(test::CountRows(db(), u"操作员信息表"_s,
                              u"操作员代号 = ? AND 操作员姓名 = ? AND 操作员类别 = ? AND 操作员密码 = ?"_s,
                              {u"0002"_s, u"王五"_s, u"管理员"_s, u"abc"_s}),
              1);
    // The log row belongs to the administrator who is logged in, not to the operator just added.
    EXPECT_EQ(test::CountRows(db(), u"操作流水表"_s, u"业务内容 = ? AND 操作员 = ?"_s,
                              {u"新增操作员,编号是:0002"_s, u"管理员"_s}),
              1);
}

// 保存 with two different passwords says so once and writes nothing; after
// the repeat is corrected the operator is added with that password.
TEST_F(Desk, AnOperatorIsNotAddedWhileThePasswordsDiffer)
{
    logIn(u"0000"_s, u"1"_s);
    opener.scripts << [this](QDialog& window) {
        auto& users = dynamic_cast<TEnterUserForm&>(window);
        Click(users.BitBtn1);
        test::TypeText(Focus(), u"王五"_s);
        Press(Qt::Key_Return);
        Type(u"first"_s);
        Press(Qt::Key_Return);
        Type(u"second"_s);
        Click(users.BitBtn2);
        EXPECT_EQ(messages.texts(), QStringList{kMismatch});
        EXPECT_EQ(users.Edit1->text(), u"0002"_s) << "the typed data stays for correcting";
        EXPECT_EQ(users.Edit2->text(), u"王五"_s);

        // Clicking into Edit4 moves the focus there, so only the repeat is replaced; the code,
        // name and first password stay as typed.
        QTest::mouseClick(users.Edit4, Qt::LeftButton);
        TypeOver(u"first"_s);
        Click(users.BitBtn2);
        // Only the last message is compared because the earlier mismatch is still in the list.
        EXPECT_EQ(messages.last(), u"增加操作员0002成功!"_s);
        Click(users.BitBtn3);
    };
    clickPanelButton(u"系统功能"_s, u"操作员管理"_s);
    EXPECT_EQ(test::CountRows(db(), u"操作员信息表"_s, u"操作员代号 = ?"_s, {u"0002"_s}), 1);
    EXPECT_TRUE(CheckLogin(db(), u"0002"_s, u"first"_s)->has_value());
    // One row in total shows that the refused first save logged nothing.
    EXPECT_EQ(test::CountRows(db(), u"操作流水表"_s, u"业务内容 = ?"_s, {u"新增操作员,编号是:0002"_s}), 1);
}

}  // namespace
}  // namespace kestrova
