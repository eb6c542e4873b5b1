// The main window: command table, menus and panels, the administrator
// check, the left buttons, login at start, and the copies at shutdown.

#include "app/Commands.h"
#include "app/DatabaseFiles.h"
#include "app/HelpViewer.h"
#include "app/LoginForm.h"
#include "app/MainForm.h"
#include "app/Startup.h"
#include "store/Alias.h"
#include "store/Database.h"
#include "store/Operators.h"
#include "store/Wharnel.h"
#include "support/UiDoubles.h"

#include <QAbstractButton>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kestrova {
namespace {

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A main window over a working file in a start directory of its own.
class MainWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        WharnelOpening opening = OpenWharnel(home.path());
        ASSERT_TRUE(opening.ok()) << opening.error.toStdString();
        ASSERT_TRUE(AddOperator(*opening.db, {u"0001"_s, u"张三"_s, u"1"_s, u"操作员"_s}, u"管理员"_s, clock.now()));
        form = std::make_unique<TMainForm>(std::move(opening.db), home.path(), clock, messages, opener);
    }
    void logInAs(const QString& name)
    {
        form->context().setOperatorName(name);
        form->statusPanel(1)->setText(name);
    }
    QString working() const { return home.file(u"Data/LibDB.mdb"_s); }
    QString localSet() const { return home.file(u"Data/LibDB0.mdb"_s); }

    test::TempDir home;
    FixedClock clock{QDateTime(QDate(2011, 5, 3), QTime(17, 45))};
    test::RecordingMessages messages;
    test::RecordingOpener opener;
    std::unique_ptr<TMainForm> form;
};

TEST_F(MainWindow, CaptionStatusBarAndStartValues)
{
    EXPECT_EQ(form->windowTitle(), u"Kestrova 2011 高级网络版"_s);
    EXPECT_EQ(form->size(), QSize(820, 600));
    EXPECT_EQ(form->statusPanel(0)->text(), u"操作员"_s);
    EXPECT_TRUE(form->statusPanel(1)->text().isEmpty());
    EXPECT_EQ(form->statusPanel(2)->text(), u"本机仓库帐套"_s);
    EXPECT_EQ(form->AccountSetFlag, 0);
    EXPECT_EQ(form->RestoreCounter, 1);
    EXPECT_EQ(form->StartDirectory, home.path());
    EXPECT_EQ(form->currentPanel(), u"StartPicture"_s);
}

// The menus are built from the command table: every group in order, each
// item and rule in place, enabled exactly when its window exists.
TEST_F(MainWindow, MenusFollowTheCommandTable)
{
    QStringList titles;
    for (QAction* top : form->menuBar()->actions())
        if (top->isVisible())
            titles << top->text();
    QStringList expectedTitles;
    for (const MenuDef& def : MenuLayout())
        expectedTitles << def.title;
    EXPECT_EQ(titles, expectedTitles);

    int itemsSeen = 0;
    for (const MenuDef& def : MenuLayout()) {
        auto* menu = form->findChild<QMenu*>(u"menu:"_s + def.title);
        ASSERT_NE(menu, nullptr) << def.title.toStdString();
        QStringList items;
        for (QAction* a : menu->actions()) {
            items << (a->isSeparator() ? u"-"_s : a->text());
            if (a->isSeparator())
                continue;
            const Command* c = FindMenuCommand(def.title, a->text());
            ASSERT_NE(c, nullptr) << a->text().toStdString();
            EXPECT_EQ(a->isEnabled(), TMainForm::isAvailable(*c)) << a->text().toStdString();
            EXPECT_TRUE(a->shortcut().isEmpty());
            ++itemsSeen;
        }
        EXPECT_EQ(items, def.items) << def.title.toStdString();
    }
    int commandsWithMenu = 0;
    for (const Command& c : Commands())
        commandsWithMenu += c.menuCaption.isEmpty() ? 0 : 1;
    EXPECT_EQ(itemsSeen, commandsWithMenu) << "every command with a menu item is in its menu once";

    auto* budgets = form->findChild<QMenu*>(u"menu:工程预算"_s);
    ASSERT_NE(budgets, nullptr);
    EXPECT_FALSE(budgets->menuAction()->isVisible());
    EXPECT_FALSE(budgets->isEnabled());
}

TEST_F(MainWindow, EveryPanelHoldsItsButtonsInTableOrder)
{
    for (const PanelDef& panel : Panels()) {
        auto* page = form->findChild<QWidget*>(panel.name);
        ASSERT_NE(page, nullptr) << panel.name.toStdString();
        QStringList buttons;
        for (QToolButton* b : page->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly)) {
            buttons << b->text();
            EXPECT_EQ(b->size(), QSize(121, 78));
            EXPECT_EQ(b->cursor().shape(), Qt::PointingHandCursor);
        }
        QStringList expected;
        for (const Command& c : Commands())
            if (c.panel == panel.name && !c.panelCaption.isEmpty()) {
                expected << c.panelCaption;
                auto* b = page->findChild<QToolButton*>(c.panelCaption);
                ASSERT_NE(b, nullptr);
                EXPECT_EQ(b->isEnabled(), TMainForm::isAvailable(c)) << c.panelCaption.toStdString();
            }
        EXPECT_EQ(buttons, expected) << panel.name.toStdString();
        EXPECT_FALSE(expected.isEmpty());
    }
}

TEST_F(MainWindow, PopupMenuOffersItsThreeCommands)
{
    for (QWidget* w : {form->findChild<QWidget*>(u"StartPicture"_s), form->findChild<QWidget*>(u"Sys"_s)}) {
        ASSERT_NE(w, nullptr);
        QStringList popup;
        for (QAction* a : w->actions())
            popup << a->text();
        EXPECT_EQ(popup, PopupLayout());
        EXPECT_EQ(w->contextMenuPolicy(), Qt::ActionsContextMenu);
    }
}

TEST_F(MainWindow, LeftButtonsSwitchPanels)
{
    auto click = [&](int n) { form->findChild<QToolButton*>(u"fcShapeBtn%1"_s.arg(n))->click(); };
    for (int n = 1; n <= 9; ++n) {
        click(n);
        EXPECT_EQ(form->currentPanel(), Panels()[static_cast<size_t>(n - 1)].name);
    }
    click(2);
    click(2);
    EXPECT_EQ(form->currentPanel(), u"FindInfo"_s);
    EXPECT_TRUE(form->findChild<QToolButton*>(u"fcShapeBtn2"_s)->isChecked());
    click(8);
    EXPECT_FALSE(form->findChild<QToolButton*>(u"fcShapeBtn2"_s)->isChecked());
    EXPECT_EQ(form->currentPanel(), u"Info"_s);
    EXPECT_TRUE(messages.shown.isEmpty());
}

// Every message of the administrator check, for each kind of operator.
TEST_F(MainWindow, RequireAdministratorRefusesEveryOtherKind)
{
    Database& db = form->context().db();
    ASSERT_TRUE(AddOperator(db, {u"0002"_s, u"李四"_s, u"1"_s, u"管理员 "_s}, u"管理员"_s, clock.now()));
    QStringList guardMessages;
    for (const Command& c : Commands())
        if (!c.adminMessage.isEmpty() && !guardMessages.contains(c.adminMessage))
            guardMessages << c.adminMessage;
    EXPECT_EQ(guardMessages.size(), 3);
    const struct {
        QString name;
        bool passes;
    } operators[] = {{u"管理员"_s, true}, {u"张三"_s, false}, {u"李四"_s, false}};
    for (const auto& op : operators) {
        logInAs(op.name);
        for (const QString& message : guardMessages) {
            messages.shown.clear();
            EXPECT_EQ(form->RequireAdministrator(message), op.passes) << op.name.toStdString();
            if (op.passes) {
                EXPECT_TRUE(messages.shown.isEmpty());
            } else {
                ASSERT_EQ(messages.shown.size(), 1);
                EXPECT_EQ(messages.last(), message);
                EXPECT_EQ(messages.shown.last().caption, u"提示信息"_s);
                EXPECT_EQ(messages.shown.last().icon, QMessageBox::Warning);
            }
        }
    }
}

TEST_F(MainWindow, OperatorManagementIsGuardedAndPasswordChangeIsNot)
{
    const Command* users = FindMenuCommand(u"系统功能"_s, u"操作员管理"_s);
    const Command* password = FindMenuCommand(u"系统功能"_s, u"修改密码"_s);
    logInAs(u"张三"_s);
    form->runCommand(*users);
    EXPECT_EQ(messages.last(), u"只有管理员才能进行操作员管理!!"_s);
    EXPECT_TRUE(opener.windows.isEmpty());
    form->runCommand(*password);
    EXPECT_EQ(opener.windows, QStringList{u"TChangePasswordForm"_s});

    logInAs(u"管理员"_s);
    form->runCommand(*users);
    EXPECT_EQ(opener.windows.last(), u"TEnterUserForm"_s);
}

TEST_F(MainWindow, TheManualOpensInTheHelpViewer)
{
    QString html;
    opener.answer = [&](QDialog& window) {
        if (auto* viewer = qobject_cast<HelpViewer*>(&window))
            html = viewer->html();
        return QDialog::Accepted;
    };
    form->runCommand(*FindMenuCommand(u"帮助"_s, u"使用说明"_s));
    EXPECT_EQ(opener.windows, QStringList{u"HelpViewer"_s});
    EXPECT_TRUE(html.contains(u"使用说明"_s));
}

TEST_F(MainWindow, ClosingKeepsTheLocalSetWithoutAsking)
{
    ASSERT_TRUE(form->close());
    EXPECT_TRUE(messages.shown.isEmpty()) << "the close box does not offer a backup";
    EXPECT_EQ(fileBytes(localSet()), fileBytes(working()));
    EXPECT_FALSE(fileBytes(working()).isEmpty());
    EXPECT_FALSE(QDir(home.file(u"DataBackup"_s)).exists());
}

TEST_F(MainWindow, AfterANetworkSetTheLocalSetComesBack)
{
    QFile saved(localSet());
    ASSERT_TRUE(saved.open(QIODevice::WriteOnly));
    saved.write("the saved local set");
    saved.close();
    form->AccountSetFlag = 1;
    ASSERT_TRUE(form->close());
    EXPECT_EQ(fileBytes(working()), QByteArray("the saved local set"));
    EXPECT_EQ(fileBytes(localSet()), QByteArray("the saved local set"));
}

TEST_F(MainWindow, ExitOffersABackupAndClosesEitherWay)
{
    messages.answers = {QMessageBox::Cancel};
    form->exitWithBackupPrompt();
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.last(), u"确认要备份数据库吗？"_s);
    EXPECT_EQ(messages.shown.last().caption, u"提示信息"_s);
    EXPECT_EQ(messages.shown.last().icon, QMessageBox::Question);
    EXPECT_EQ(messages.shown.last().buttons, QMessageBox::Ok | QMessageBox::Cancel);
    EXPECT_FALSE(QDir(home.file(u"DataBackup"_s)).exists());
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(fileBytes(localSet()), fileBytes(working()));
}

TEST_F(MainWindow, ABackupAtExitIsAByteCopyInDataBackup)
{
    messages.answers = {QMessageBox::Ok};
    form->exitWithBackupPrompt();
    const QString backup = home.file(u"DataBackup/LibDB2011-05-03最后备份.mdb"_s);
    EXPECT_EQ(backup, ExitBackupPath(home.path(), QDate(2011, 5, 3), false));
    ASSERT_TRUE(QFile::exists(backup));
    EXPECT_EQ(fileBytes(backup), fileBytes(working()));
    EXPECT_EQ(fileBytes(localSet()), fileBytes(working()));
    EXPECT_EQ(messages.shown.size(), 1);
}

TEST(AtomicCopy, ReplacesTheTargetWhole)
{
    test::TempDir dir;
    QFile source(dir.file(u"a.mdb"_s));
    ASSERT_TRUE(source.open(QIODevice::WriteOnly));
    source.write(QByteArray(3 << 20, 'x'));
    source.close();
    QFile old(dir.file(u"sub/b.mdb"_s));
    QDir().mkpath(dir.file(u"sub"_s));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old content that is longer than nothing");
    old.close();
    ASSERT_TRUE(CopyFileAtomically(dir.file(u"a.mdb"_s), dir.file(u"sub/b.mdb"_s)));
    EXPECT_EQ(fileBytes(dir.file(u"sub/b.mdb"_s)), QByteArray(3 << 20, 'x'));
    EXPECT_EQ(QDir(dir.file(u"sub"_s)).entryList(QDir::Files), QStringList{u"b.mdb"_s}) << "no temporary left";
    EXPECT_FALSE(CopyFileAtomically(dir.file(u"missing.mdb"_s), dir.file(u"sub/b.mdb"_s)));
    EXPECT_EQ(fileBytes(dir.file(u"sub/b.mdb"_s)), QByteArray(3 << 20, 'x')) << "a failed copy keeps the old file";
}

// Program start, driven through RunProgram with the services recorded.
TEST(ProgramStart, AFailedOpeningShowsTheMessageAndEndsWithAnError)
{
    test::TempDir home;
    QDir().mkpath(home.file(u"Data"_s));
    QFile conf(home.file(kAliasFile));
    ASSERT_TRUE(conf.open(QIODevice::WriteOnly));
    conf.write("driver=postgresql\nhost=127.0.0.1\nport=1\ndatabase=none\n");
    conf.close();
    test::RecordingMessages messages;
    test::RecordingOpener opener;
    const int code = RunProgram(home.path(), Clock::system(), messages, opener, false);
    EXPECT_NE(code, 0);
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.last(), u"先安装数据库驱动,然后重新运行本软件."_s);
    EXPECT_EQ(messages.shown.last().caption, u"提示信息"_s);
    EXPECT_EQ(messages.shown.last().icon, QMessageBox::Warning);
    EXPECT_TRUE(opener.windows.isEmpty()) << "no login window";
}

TEST(ProgramStart, CancellingTheLoginLeavesBothFilesUntouched)
{
    test::TempDir home;
    { ASSERT_TRUE(OpenWharnel(home.path()).ok()); }
    const QByteArray before = fileBytes(home.file(u"Data/LibDB.mdb"_s));
    test::RecordingMessages messages;
    test::RecordingOpener opener;
    opener.answer = [](QDialog&) { return QDialog::Rejected; };
    const int code = RunProgram(home.path(), Clock::system(), messages, opener, false);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(opener.windows, QStringList{u"TLoginForm"_s});
    EXPECT_EQ(fileBytes(home.file(u"Data/LibDB.mdb"_s)), before);
    EXPECT_FALSE(QFile::exists(home.file(u"Data/LibDB0.mdb"_s)));
}

TEST_F(MainWindow, ALoginPutsTheOperatorInStatusPanelOne)
{
    opener.answer = [](QDialog& window) {
        auto& login = dynamic_cast<TLoginForm&>(window);
        login.Edit1->setText(u"0001"_s);
        login.Edit2->setText(u"1"_s);
        login.BitBtn1Click();
        return login.result();
    };
    ASSERT_TRUE(form->Login());
    EXPECT_EQ(opener.windows, QStringList{u"TLoginForm"_s});
    EXPECT_EQ(form->statusPanel(1)->text(), u"张三"_s);
    EXPECT_EQ(form->context().operatorName(), u"张三"_s);
}

}  // namespace
}  // namespace kestrova

namespace kestrova {
namespace {

// On a server there is no file to copy: the backup at exit is a dump.
TEST(ServerBackup, TheExitBackupOfAServerIsADump)
{
    if (test::Engines().size() < 2)
        GTEST_SKIP() << "KESTROVA_TEST_PG is not set";
    test::SchemaDatabase data(test::Engine::Postgres);
    ASSERT_TRUE(data.db->server().has_value());
    test::TempDir home;
    const QString target = ExitBackupPath(home.path(), QDate(2011, 5, 3), true);
    EXPECT_TRUE(target.endsWith(u"DataBackup/LibDB2011-05-03最后备份.sql"_s));
    ASSERT_TRUE(DumpServerDatabase(*data.db->server(), target));
    const QByteArray dump = fileBytes(target);
    EXPECT_TRUE(dump.contains("CREATE TABLE"));
    EXPECT_TRUE(dump.contains("操作员信息表"));

    PgSettings wrong = *data.db->server();
    wrong.database = u"no_such_database"_s;
    Status failed = DumpServerDatabase(wrong, target);
    EXPECT_FALSE(failed);
    EXPECT_TRUE(failed.message.contains(u"pg_dump"_s));
    EXPECT_TRUE(fileBytes(target).contains("CREATE TABLE")) << "a failed dump keeps the earlier one";
}

}  // namespace
}  // namespace kestrova

#include "stock/NotePosting.h"

namespace kestrova {
namespace {

// The notes' 打印 reaches the printed layout of its class name.
TEST_F(MainWindow, NotesPrintThroughTheirLayouts)
{
    ASSERT_TRUE(form->context().canPrintNotes());
    NoteHeader header;
    header.date = QDate(2011, 5, 3);
    header.warehouse = u"原料库"_s;
    auto number = NotePoster(form->context().db(), clock)
                      .post(NoteKind::StockIn, header, {{u"0010001"_s, u"螺栓"_s, {}, u"个"_s, 2, 3, 6, {}, {}}},
                            u"管理员"_s);
    ASSERT_TRUE(number);
    form->context().printNote(u"TPrintInLibNoteForm"_s, *number, 6, form.get());
    EXPECT_EQ(opener.windows, QStringList{u"TPrintInLibNoteForm"_s});
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.last().toStdString();
}

}  // namespace
}  // namespace kestrova
