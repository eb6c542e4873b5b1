// The main window: command table, menus and panels, the administrator
// check, the left buttons, login at start, and the copies at shutdown.

#include "store/DatabaseFiles.h"
#include "app/HelpViewer.h"
#include "app/LoginForm.h"
#include "app/MainForm.h"
#include "app/Startup.h"
#include "app/WindowRegistry.h"
#include "store/Alias.h"
#include "store/Database.h"
#include "store/Operators.h"
#include "store/Wharnel.h"
#include "support/Fixtures.h"
#include "support/UiDoubles.h"
#include "ui/QtPrinters.h"
#include "ui/widgets/FooterGrid.h"

#include <QAbstractButton>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QMenu>
#include <QLabel>
#include <QMenuBar>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kestrova {
namespace {

// A main window over a working file in a start directory of its own.
class MainWindow : public ::testing::Test {
protected:
    // Builds the window in the same steps for each test: open a database in the empty directory,
    // add one operator of kind 操作员, then hand the database to the form. The ASSERT comes first
    // because the next line dereferences opening.db.
    void SetUp() override
    {
        WharnelOpening opening = OpenWharnel(home.path());
        ASSERT_TRUE(opening.ok()) << opening.error.toStdString();
        // The operator has to be added before the form is made, because opening.db is moved into
        // it and is null afterwards. Later additions go through form->context().db().
        ASSERT_TRUE(AddOperator(*opening.db, {u"0001"_s, u"张三"_s, u"1"_s, u"操作员"_s}, u"管理员"_s, clock.now()));
        form = std::make_unique<TMainForm>(std::move(opening.db), home.path(), clock, messages, opener);
    }
    // Stands in for the login window by setting the name in the context and in the second status
    // panel. It does not touch windowMemory(), so tests of remembered places call setOperator or
    // operatorLoggedIn as well.
    void logInAs(const QString& name)
    {
        form->context().setOperatorName(name);
        form->statusPanel(1)->setText(name);
    }
    // The database the form works on. Closing the form normally copies it to localSet(), and the
    // shutdown tests compare the two byte for byte.
    QString working() const { return home.file(u"Data/LibDB.mdb"_s); }
    QString localSet() const { return home.file(u"Data/LibDB0.mdb"_s); }

    // Members are destroyed in reverse order, so the form goes before the opener, messages and
    // clock it was given, and the directory goes last, after the database in it is closed.
    test::TempDir home;
    // A fixed date makes the name of the exit backup predictable: it contains 2011-05-03.
    FixedClock clock{QDateTime(QDate(2011, 5, 3), QTime(17, 45))};
    test::RecordingMessages messages;
    test::RecordingOpener opener;
    std::unique_ptr<TMainForm> form;
};

// Nobody has logged in yet, so the operator's name is blank while its caption and the account set
// are already filled in. AccountSetFlag 0 goes with the local set shown in the third panel.
TEST_F(MainWindow, CaptionStatusBarAndStartValues)
{
    EXPECT_EQ(form->windowTitle(), u"Kestrova 2011 高级网络版"_s);
    EXPECT_EQ(form->size(), QSize(820, 600));
    EXPECT_EQ(form->statusPanel(0)->text(), u"操作员"_s);
    EXPECT_TRUE(form->statusPanel(1)->text().isEmpty());
    EXPECT_EQ(form->statusPanel(2)->text(), u"本机仓库帐套"_s);
    EXPECT_EQ(form->home().AccountSetFlag, 0);
    EXPECT_EQ(form->home().RestoreCounter, 1);
    EXPECT_EQ(form->home().StartDirectory, home.path());
    EXPECT_EQ(form->currentPanel(), u"StartPicture"_s);
}

// The commands as the program offers them: panel button (on the panel of
// the group), main-menu item, what runs, and the administrator check.
struct Offered {
    QString panel;   // function panel of the button
    QString button;  // its caption, or empty: no button
    QString menu;    // main-menu group
    QString item;    // menu item caption
    QString runs;    // window class, or one of the actions below
    QString admin;   // message of the administrator check, or empty
    // Left out in most rows, which then get false. The rows that set it have to match kPopup.
    bool popup = false;
};

// These words fill the runs column where a command does something other than open a registered
// window class. Built and the command loop test for them by name, so a new action has to be added
// in both places.
const QString kClose = u"close"_s, kBackup = u"backup"_s, kRestore = u"restore"_s, kCalculator = u"calculator"_s,
              kManual = u"manual"_s;
const QString kOnlyAdmin = u"只有管理员才能进行此操作!!"_s;

// Button and menu captions are separate columns because they can differ: the button 物品设置 belongs
// to the menu item 物品资料设置. A row with an empty button, such as 数据恢复, is reached from the menu
// only. Row order carries no meaning, as the panel test sorts its captions and the menu order is
// kept in kMenus.
const Offered kCommands[] = {
    {u"InfoEnter"_s, u"入库单"_s, u"业务录入"_s, u"入库单"_s, u"TEnterInLibNoteForm"_s, {}},
    {u"InfoEnter"_s, u"出库单"_s, u"业务录入"_s, u"出库单"_s, u"TEnterOutLibNoteForm"_s, {}},
    {u"InfoEnter"_s, u"调拨单"_s, u"业务录入"_s, u"调拨单"_s, u"TEnterAttemperNoteForm"_s, {}},
    {u"InfoEnter"_s, u"直拨单"_s, u"业务录入"_s, u"直拨单"_s, u"TEnterDirectnessNoteForm"_s, {}},
    {u"InfoEnter"_s, u"入库退出单"_s, u"业务录入"_s, u"入库退出单"_s, u"TEnterExitNoteForm"_s, {}},
    {u"InfoEnter"_s, u"出库退回单"_s, u"业务录入"_s, u"出库退回单"_s, u"TEnterUntreadNoteForm"_s, {}},
    {u"InfoEnter"_s, {}, u"业务录入"_s, u"仓库告警"_s, u"TLibAlarmForm"_s, {}},
    {u"InfoEnter"_s, {}, u"业务录入"_s, u"退出系统"_s, kClose, {}},

    {u"FindInfo"_s, u"入库单查询"_s, u"业务查询"_s, u"入库单查询"_s, u"TFindInLibNoteForm"_s, {}},
    {u"FindInfo"_s, u"出库单查询"_s, u"业务查询"_s, u"出库单查询"_s, u"TFindOutLibNoteForm"_s, {}},
    {u"FindInfo"_s, u"调拨单查询"_s, u"业务查询"_s, u"调拨单查询"_s, u"TFindAttemperNoteForm"_s, {}},
    {u"FindInfo"_s, u"直拨单查询"_s, u"业务查询"_s, u"直拨单查询"_s, u"TFindDirectnessNoteForm"_s, {}},
    {u"FindInfo"_s, u"入库退出单查询"_s, u"业务查询"_s, u"入库退出单查询"_s, u"TFindExitNoteForm"_s, {}},
    {u"FindInfo"_s, u"出库退回单查询"_s, u"业务查询"_s, u"出库退回单查询"_s, u"TFindUntreadNoteForm"_s, {}},
    {u"FindInfo"_s, u"盘盈损单查询"_s, u"业务查询"_s, u"盘盈损单查询"_s, u"TFindCheckInOutNoteForm"_s, {}},
    {u"FindInfo"_s, u"物品查询"_s, u"业务查询"_s, u"物品查询"_s, u"TFindProducInfoForm"_s, {}, true},
    {u"FindInfo"_s, u"按物品查单"_s, u"业务查询"_s, u"按物品查单"_s, u"TDirNoteForm"_s, {}},

    {u"Sell"_s, u"送货单录入"_s, u"销售送货"_s, u"送货单录入"_s, u"TEnterFahuoNoteForm"_s, {}},
    {u"Sell"_s, u"送货单修改"_s, u"销售送货"_s, u"送货单修改"_s, u"TListFahuoNoteEditForm"_s, {}},
    {u"Sell"_s, u"发货处理"_s, u"销售送货"_s, u"发货处理"_s, u"TListFaHuoNoteToDOForm"_s, {}},
    {u"Sell"_s, u"已送货统计"_s, u"销售送货"_s, u"已送货统计"_s, u"TCountFaHuoNoteForm"_s, {}},
    {u"Sell"_s, u"送货单查询"_s, u"销售送货"_s, u"送货单查询"_s, u"TFindFahuoNoteForm"_s, {}},
    {u"Sell"_s, u"客户管理"_s, u"销售送货"_s, u"客户管理"_s, u"TEnterClientForm"_s, {}},

    {u"WeiWai"_s, u"委外出库单"_s, u"委外加工"_s, u"委外加工出库"_s, u"TEnterWWOutNoteForm"_s, {}},
    {u"WeiWai"_s, u"委外入库单"_s, u"委外加工"_s, u"委外加工入库"_s, u"TEnterWWInLibNoteForm"_s, {}},
    {u"WeiWai"_s, u"委外加工查询"_s, u"委外加工"_s, u"委外加工查询"_s, u"TFindWWNoteForm"_s, {}},
    {u"WeiWai"_s, u"委外加工统计"_s, u"委外加工"_s, u"委外加工统计"_s, u"TCountWWNoteForm"_s, {}},
    {u"WeiWai"_s, u"委外公司管理"_s, u"委外加工"_s, u"委外公司管理"_s, u"TEnterWWUnitForm"_s, {}},

    {u"Anal"_s, u"帐单统计"_s, u"统计分析"_s, u"帐单统计"_s, u"TCountNoteForm"_s, {}},
    {u"Anal"_s, u"库存分析"_s, u"统计分析"_s, u"库存分析"_s, u"TAnsyToLibInfoForm"_s, {}},
    {u"Anal"_s, u"部门统计"_s, u"统计分析"_s, u"部门统计"_s, u"TAnsyToDelpementForm"_s, {}},
    {u"Anal"_s, u"经办人统计"_s, u"统计分析"_s, u"经办人统计"_s, u"TAnsyToWorkerForm"_s, {}},
    {u"Anal"_s, u"物品统计"_s, u"统计分析"_s, u"物品统计"_s, u"TAnsyToProduceForm"_s, {}},
    {u"Anal"_s, u"供销商统计"_s, u"统计分析"_s, u"供销商统计"_s, u"TAnsyToPrivoForm"_s, {}},

    {u"PanDian"_s, u"仓库盘点"_s, u"盘点报表"_s, u"仓库盘点"_s, u"TCheckLibValueForm"_s, {}},
    {u"PanDian"_s, u"盘盈损单"_s, u"盘点报表"_s, u"盘盈损单"_s, u"TEnterPanDianNoteForm"_s, {}},
    {u"PanDian"_s, u"仓库月结"_s, u"盘点报表"_s, u"仓库月结"_s, u"TCountLibInfoForm"_s, {}},
    {u"PanDian"_s, u"出入库流水帐"_s, u"盘点报表"_s, u"出入库流水帐"_s, u"TFlowNoteForm"_s, {}},
    {u"PanDian"_s, u"仓库情况表"_s, u"盘点报表"_s, u"仓库情况表"_s, u"TListLibForm"_s, {}},
    {u"PanDian"_s, u"物品明细表"_s, u"盘点报表"_s, u"物品明细表"_s, u"TListProducInfoForm"_s, {}},

    {u"Sys"_s, u"操作员管理"_s, u"系统功能"_s, u"操作员管理"_s, u"TEnterUserForm"_s, u"只有管理员才能进行操作员管理!!"_s},
    {u"Sys"_s, u"修改密码"_s, u"系统功能"_s, u"修改密码"_s, u"TChangePasswordForm"_s, {}},
    {u"Sys"_s, u"数据初始化"_s, u"系统功能"_s, u"数据初始化"_s, u"TInitDataForm"_s, u"只有管理员才能进行数据初始化操作!!"_s},
    {u"Sys"_s, u"数据备份"_s, u"系统功能"_s, u"数据备份"_s, kBackup, {}},
    {u"Sys"_s, {}, u"系统功能"_s, u"数据恢复"_s, kRestore, kOnlyAdmin},
    {u"Sys"_s, u"期初余额录入"_s, u"系统功能"_s, u"物品期初余额录入"_s, u"TInitBeginDataForm"_s, kOnlyAdmin},
    {u"Sys"_s, u"公司信息录入"_s, u"系统功能"_s, u"公司信息录入"_s, u"TInitCompanyInfoForm"_s, {}},
    {u"Sys"_s, u"仓库账套选择"_s, u"系统功能"_s, u"仓库账套选择"_s, u"TSelectLibForm"_s, {}},
    {u"Sys"_s, u"操作流水"_s, u"系统功能"_s, u"操作流水"_s, u"TListWasterBookForm"_s, kOnlyAdmin},
    {u"Sys"_s, u"数据导出"_s, u"系统功能"_s, u"数据导出"_s, u"TOutDataForm"_s, {}},

    {u"Info"_s, u"仓库设置"_s, u"基本资料"_s, u"仓库设置"_s, u"TInitLibBoxInfoForm"_s, {}},
    {u"Info"_s, u"仓位设置"_s, u"基本资料"_s, u"仓位设置"_s, u"TInitStorageInfoForm"_s, {}},
    {u"Info"_s, u"物品类别设置"_s, u"基本资料"_s, u"物品类别设置"_s, u"TInitProdObjectInfoForm"_s, {}},
    {u"Info"_s, u"物品设置"_s, u"基本资料"_s, u"物品资料设置"_s, u"TInitProduceInfoForm"_s, {}},
    {u"Info"_s, u"仓库数据导入"_s, u"基本资料"_s, u"仓库数据导入"_s, u"TInitFactoryInfoForm"_s, {}},
    {u"Info"_s, u"项目摘要设置"_s, u"基本资料"_s, u"项目摘要设置"_s, u"TInitBessInfoForm"_s, {}},
    {u"Info"_s, u"供销商设置"_s, u"基本资料"_s, u"供销商设置"_s, u"TInitClientInfoForm"_s, {}},
    {u"Info"_s, u"部门设置"_s, u"基本资料"_s, u"部门信息设置"_s, u"TInitDeptInfoForm"_s, {}},

    {u"Help"_s, u"关于软件"_s, u"帮助"_s, u"关于软件"_s, u"TAbortSoftForm"_s, {}, true},
    {u"Help"_s, u"联系方式"_s, u"帮助"_s, u"联系方式"_s, u"TLinkMessageForm"_s, {}},
    {u"Help"_s, u"计算器"_s, u"帮助"_s, u"计算器"_s, kCalculator, {}, true},
    {u"Help"_s, u"动态帮助"_s, u"帮助"_s, u"动态帮助"_s, u"TListHelpForm"_s, {}},
    {u"Help"_s, u"使用说明"_s, u"帮助"_s, u"使用说明"_s, kManual, {}},
};

// The menus as built, "-" for a rule.
const struct {
    // Order counts here, rules included, because the lists are compared element by element. A new
    // command needs its caption in this table and a row in kCommands, since this table checks
    // position and the other one checks what runs.
    QString title;
    QStringList items;
} kMenus[] = {
    {u"业务录入"_s,
     {u"入库单"_s, u"出库单"_s, u"调拨单"_s, u"直拨单"_s, u"入库退出单"_s, u"出库退回单"_s, u"-"_s, u"仓库告警"_s, u"-"_s,
      u"退出系统"_s}},
    {u"业务查询"_s,
     {u"入库单查询"_s, u"出库单查询"_s, u"调拨单查询"_s, u"直拨单查询"_s, u"入库退出单查询"_s, u"出库退回单查询"_s,
      u"-"_s, u"物品查询"_s, u"按物品查单"_s, u"盘盈损单查询"_s}},
    {u"销售送货"_s,
     {u"送货单录入"_s, u"送货单查询"_s, u"送货单修改"_s, u"-"_s, u"发货处理"_s, u"已送货统计"_s, u"-"_s,
      u"客户管理"_s}},
    {u"委外加工"_s,
     {u"委外加工出库"_s, u"委外加工入库"_s, u"委外加工查询"_s, u"-"_s, u"委外加工统计"_s, u"委外公司管理"_s}},
    {u"统计分析"_s, {u"帐单统计"_s, u"库存分析"_s, u"部门统计"_s, u"经办人统计"_s, u"物品统计"_s, u"供销商统计"_s}},
    {u"盘点报表"_s,
     {u"仓库盘点"_s, u"盘盈损单"_s, u"-"_s, u"仓库月结"_s, u"出入库流水帐"_s, u"-"_s, u"仓库情况表"_s,
      u"物品明细表"_s}},
    {u"系统功能"_s,
     {u"操作员管理"_s, u"修改密码"_s, u"-"_s, u"数据初始化"_s, u"数据备份"_s, u"数据恢复"_s, u"-"_s,
      u"物品期初余额录入"_s, u"公司信息录入"_s, u"-"_s, u"仓库账套选择"_s, u"操作流水"_s, u"数据导出"_s}},
    {u"基本资料"_s,
     {u"仓库设置"_s, u"仓位设置"_s, u"-"_s, u"物品类别设置"_s, u"物品资料设置"_s, u"-"_s, u"仓库数据导入"_s,
      u"项目摘要设置"_s, u"-"_s, u"供销商设置"_s, u"部门信息设置"_s}},
    {u"帮助"_s,
     {u"关于软件"_s, u"联系方式"_s, u"-"_s, u"计算器"_s, u"-"_s, u"动态帮助"_s, u"使用说明"_s}},
};

// The left button column and the panel each of the first nine shows.
const QStringList kLeftButtons{u"业务录入"_s, u"业务查询"_s, u"销售送货"_s, u"委外加工"_s, u"统计分析"_s,
                               u"盘点报表"_s, u"系统功能"_s, u"基本资料"_s, u"帮助系统"_s, u"退出系统"_s};
// Runs parallel to kLeftButtons: index 7 pairs 基本资料 with Info. The tenth button, 退出系统, has no
// panel, so this list is one shorter. The strings are also the object names by which the panel
// widgets are found.
const QStringList kPanels{u"InfoEnter"_s, u"FindInfo"_s, u"Sell"_s, u"WeiWai"_s, u"Anal"_s,
                          u"PanDian"_s,   u"Sys"_s,      u"Info"_s, u"Help"_s};
// Listed in the order of the context menu, which is compared as it stands.
const QStringList kPopup{u"物品查询"_s, u"关于软件"_s, u"计算器"_s};

// Whether what the command runs exists in this build: a window class that
// is registered, or one of the actions carried out so far.
bool Built(const Offered& c)
{
    // These actions have no window class to look up, so they count as built without asking the
    // registry.
    if (c.runs == kClose || c.runs == kCalculator || c.runs == kManual || c.runs == kBackup || c.runs == kRestore)
        return true;
    // A row may name a class that is not registered yet. Its menu item and button are then
    // expected to be disabled, and the tests that open windows pass over it.
    return FindWindowFactory(c.runs) != nullptr;
}

// Matches on the group title as well as the caption, so a command that sits in the wrong menu is
// not found and fails the caller's null check. Returns null when nothing matches.
QAction* MenuItem(TMainForm& form, const QString& menu, const QString& item)
{
    for (QAction* top : form.menuBar()->actions())
        if (top->text() == menu && top->menu())
            for (QAction* a : top->menu()->actions())
                if (!a->isSeparator() && a->text() == item)
                    return a;
    return nullptr;
}

// Searches only below the widget whose object name is the panel, at any depth. A button placed on
// another panel therefore counts as missing.
QToolButton* PanelButton(TMainForm& form, const QString& panel, const QString& caption)
{
    auto* page = form.findChild<QWidget*>(panel);
    if (!page)
        return nullptr;
    for (QToolButton* b : page->findChildren<QToolButton*>())
        if (b->text() == caption)
            return b;
    return nullptr;
}

// Checks the menu bar against kMenus in two passes, first the visible titles and then the items of
// each menu. The hidden 工程预算 menu is left out of both and checked separately at the end.
TEST_F(MainWindow, MenusAreBuiltInTheirOrderWithTheirRules)
{
    QStringList titles;
    for (QAction* top : form->menuBar()->actions())
        if (top->isVisible())
            titles << top->text();
    QStringList expectedTitles;
    for (const auto& menu : kMenus)
        expectedTitles << menu.title;
    EXPECT_EQ(titles, expectedTitles);

    for (const auto& menu : kMenus) {
        QStringList items;
        // A title without a menu leaves items empty, so the comparison after the loop fails
        // instead of passing over it.
        for (QAction* top : form->menuBar()->actions())
            if (top->text() == menu.title && top->menu())
                for (QAction* a : top->menu()->actions()) {
                    // Writing a separator as a dash puts it in the same list as the captions, so a
                    // rule that moves by one place is noticed.
                    items << (a->isSeparator() ? u"-"_s : a->text());
                    // Menu items carry no keyboard shortcuts, and adding one to a listed menu
                    // fails here.
                    EXPECT_TRUE(a->shortcut().isEmpty()) << a->text().toStdString();
                }
        EXPECT_EQ(items, menu.items) << menu.title.toStdString();
    }

    // Looked up among all actions, hidden ones included. The menu has to exist yet be both
    // invisible and disabled.
    QAction* budgets = nullptr;
    for (QAction* top : form->menuBar()->actions())
        if (top->text() == u"工程预算"_s)
            budgets = top;
    ASSERT_NE(budgets, nullptr);
    EXPECT_FALSE(budgets->isVisible());
    EXPECT_FALSE(budgets->menu()->isEnabled());
}

// Each panel holds exactly the buttons of its group; each button and menu
// item is enabled exactly when what it runs is built.
TEST_F(MainWindow, PanelsHoldTheirButtonsEnabledWhenBuilt)
{
    for (const QString& panel : kPanels) {
        // A panel is a child widget named after its group. The ASSERT stops the test before a
        // missing one is dereferenced.
        auto* page = form->findChild<QWidget*>(panel);
        ASSERT_NE(page, nullptr) << panel.toStdString();
        QStringList buttons;
        for (QToolButton* b : page->findChildren<QToolButton*>()) {
            buttons << b->text();
            EXPECT_EQ(b->size(), QSize(121, 78));
            EXPECT_EQ(b->cursor().shape(), Qt::PointingHandCursor);
        }
        QStringList expected;
        for (const Offered& c : kCommands)
            if (c.panel == panel && !c.button.isEmpty())
                expected << c.button;
        // The order in which findChildren returns the buttons is not what is tested. Sorting both
        // lists leaves a check of which captions are present and how often, so a duplicate still
        // fails.
        buttons.sort();
        expected.sort();
        EXPECT_EQ(buttons, expected) << panel.toStdString();
    }
    // The second pass goes row by row, so a command whose menu item and button disagree about
    // being enabled is caught on whichever side is wrong.
    for (const Offered& c : kCommands) {
        QAction* item = MenuItem(*form, c.menu, c.item);
        ASSERT_NE(item, nullptr) << c.item.toStdString();
        EXPECT_EQ(item->isEnabled(), Built(c)) << c.item.toStdString();
        if (!c.button.isEmpty()) {
            QToolButton* button = PanelButton(*form, c.panel, c.button);
            ASSERT_NE(button, nullptr) << c.button.toStdString();
            EXPECT_EQ(button->isEnabled(), Built(c)) << c.button.toStdString();
        }
    }
}

// Every built window command opens its window from the menu item and from
// the panel button; an operator of another kind gets the administrator
// message instead and nothing opens.
TEST_F(MainWindow, CommandsOpenTheirWindowsBehindTheAdministratorCheck)
{
    // The window has to be on screen, because the panel buttons below are clicked with real mouse
    // events.
    form->show();
    // Counts the rows really tried. Without the check at the end, a build with no registered
    // windows would skip every row and still pass.
    int opened = 0;
    for (const Offered& c : kCommands) {
        if (!Built(c) || c.runs == kClose || c.runs == kCalculator || c.runs == kManual || c.runs == kBackup ||
            c.runs == kRestore)
            continue;  // tested with what they do
        ++opened;
        QAction* item = MenuItem(*form, c.menu, c.item);
        QToolButton* button = c.button.isEmpty() ? nullptr : PanelButton(*form, c.panel, c.button);
        logInAs(u"管理员"_s);
        // The recorder keeps adding to its list, so it is emptied before each part and the
        // comparison sees only this row's windows.
        opener.windows.clear();
        item->trigger();
        if (button) {
            // Brings the button's panel to the front first, so that the click goes to a visible
            // button.
            form->showPanel(c.panel);
            QTest::mouseClick(button, Qt::LeftButton);
        }
        // The menu item and the button each open the window once. A row with a button expects its
        // class twice, as with TEnterInLibNoteForm for 入库单, and a menu-only row expects it once.
        EXPECT_EQ(opener.windows, QStringList(button ? QStringList{c.runs, c.runs} : QStringList{c.runs}))
            << c.item.toStdString();

        // The same command again as an operator of kind 操作员. Only the menu item is triggered this
        // time.
        logInAs(u"张三"_s);
        opener.windows.clear();
        messages.shown.clear();
        item->trigger();
        // A command without an administrator message has to open for this operator too, and
        // silently. The refusal checks further down do not apply to it.
        if (c.admin.isEmpty()) {
            EXPECT_EQ(opener.windows, QStringList{c.runs}) << c.item.toStdString();
            EXPECT_TRUE(messages.shown.isEmpty()) << c.item.toStdString();
            continue;
        }
        EXPECT_TRUE(opener.windows.isEmpty()) << c.item.toStdString();
        // Exactly one message is required, and the ASSERT also protects the reads of the last
        // entry that follow.
        ASSERT_EQ(messages.shown.size(), 1) << c.item.toStdString();
        EXPECT_EQ(messages.last(), c.admin);
        EXPECT_EQ(messages.shown.last().caption, u"提示信息"_s);
        EXPECT_EQ(messages.shown.last().icon, QMessageBox::Warning);
    }
    EXPECT_GT(opened, 0);
}

// No window opened by a command shows "操作提示" beside an empty hint.
TEST_F(MainWindow, EveryWindowSaysSomethingBesideItsHintCaption)
{
    logInAs(u"管理员"_s);
    // Counts the windows that have a label named hint. A window without one is accepted, so the
    // minimum after the loop keeps the test from passing when the label is renamed or few windows
    // are registered.
    int looked = 0;
    for (const Offered& c : kCommands) {
        if (!FindWindowFactory(c.runs))
            continue;
        // The window has the form as its parent but is owned by the unique_ptr. Deleting it at the
        // end of each turn also removes it from the form's children, so it is not deleted twice.
        // It is never shown.
        std::unique_ptr<QDialog> window = form->context().makeWindow(c.runs, form.get());
        ASSERT_NE(window, nullptr) << c.runs.toStdString();
        if (auto* hint = window->findChild<QLabel*>(u"hint"_s)) {
            ++looked;
            EXPECT_FALSE(hint->text().trimmed().isEmpty()) << c.item.toStdString() << " (" << c.runs.toStdString() << ")";
        }
    }
    EXPECT_GT(looked, 20);
}

// Looks at the start picture and at one function panel, which both have to offer the same context
// menu.
TEST_F(MainWindow, PopupMenuOffersItsThreeCommands)
{
    for (QWidget* w : {form->findChild<QWidget*>(u"StartPicture"_s), form->findChild<QWidget*>(u"Sys"_s)}) {
        ASSERT_NE(w, nullptr);
        QStringList popup;
        for (QAction* a : w->actions()) {
            popup << a->text();
            for (const Offered& c : kCommands) {
                // Ties each popup entry to its row through the menu caption, so that the popup is
                // enabled under the same condition as the main menu.
                if (c.popup && c.item == a->text()) {
                    EXPECT_EQ(a->isEnabled(), Built(c)) << c.item.toStdString();
                }
            }
        }
        EXPECT_EQ(popup, kPopup);
        // With this policy Qt builds the context menu from the widget's own actions, the list read
        // above. Under another policy the actions would be there but not offered this way.
        EXPECT_EQ(w->contextMenuPolicy(), Qt::ActionsContextMenu);
    }
}

TEST_F(MainWindow, LeftButtonsSwitchPanels)
{
    QList<QToolButton*> left;
    // The object names count from 1 and the lists from 0, so left[0] is fcShapeBtn1 and left[9] is
    // fcShapeBtn10.
    for (int n = 1; n <= 10; ++n)
        left << form->findChild<QToolButton*>(u"fcShapeBtn%1"_s.arg(n));
    for (int n = 0; n < 10; ++n) {
        ASSERT_NE(left[n], nullptr);
        EXPECT_EQ(left[n]->text(), kLeftButtons[n]);
    }
    // The tenth button is left out because it has no panel to switch to.
    for (int n = 0; n < 9; ++n) {
        QTest::mouseClick(left[n], Qt::LeftButton);
        EXPECT_EQ(form->currentPanel(), kPanels[n]);
    }
    // A second click on the chosen button must leave it checked and its panel in place, where a
    // plain checkable button would switch itself off.
    QTest::mouseClick(left[1], Qt::LeftButton);
    QTest::mouseClick(left[1], Qt::LeftButton);
    EXPECT_EQ(form->currentPanel(), u"FindInfo"_s);
    EXPECT_TRUE(left[1]->isChecked());
    // Choosing another button releases the earlier one, so the checked button and the visible
    // panel stay in step.
    QTest::mouseClick(left[7], Qt::LeftButton);
    EXPECT_FALSE(left[1]->isChecked());
    EXPECT_EQ(form->currentPanel(), u"Info"_s);
    EXPECT_TRUE(messages.shown.isEmpty());
}

// Only the exact kind 管理员 passes the check.
TEST_F(MainWindow, RequireAdministratorRefusesEveryOtherKind)
{
    Database& db = form->context().db();
    // The kind ends in a space. A comparison that trims, or that looks only at the beginning,
    // would let this operator through.
    ASSERT_TRUE(AddOperator(db, {u"0002"_s, u"李四"_s, u"1"_s, u"管理员 "_s}, u"管理员"_s, clock.now()));
    const struct {
        QString name;
        bool passes;
    } operators[] = {{u"管理员"_s, true}, {u"张三"_s, false}, {u"李四"_s, false}};
    for (const auto& op : operators) {
        logInAs(op.name);
        messages.shown.clear();
        EXPECT_EQ(form->RequireAdministrator(kOnlyAdmin), op.passes) << op.name.toStdString();
        // Comparing the whole list covers both directions: a pass must show nothing, and a refusal
        // must show the given text exactly once.
        EXPECT_EQ(messages.texts(), op.passes ? QStringList() : QStringList{kOnlyAdmin}) << op.name.toStdString();
    }
}

TEST_F(MainWindow, TheManualOpensInTheHelpViewer)
{
    QString html;
    // The callback receives the dialog while it still exists, so the text is copied out here. If
    // another kind of window opens, the cast yields null, html stays empty and the last check
    // fails.
    opener.answer = [&](QDialog& window) {
        if (auto* viewer = qobject_cast<HelpViewer*>(&window))
            html = viewer->html();
        return QDialog::Accepted;
    };
    MenuItem(*form, u"帮助"_s, u"使用说明"_s)->trigger();
    EXPECT_EQ(opener.windows, QStringList{u"HelpViewer"_s});
    EXPECT_TRUE(html.contains(u"使用说明"_s));
}

TEST_F(MainWindow, TheExitItemClosesWithoutAskingAndKeepsTheLocalSet)
{
    // Shown first, because a window that was never visible would pass the check after the trigger
    // without having been closed.
    form->show();
    MenuItem(*form, u"业务录入"_s, u"退出系统"_s)->trigger();
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(messages.shown.isEmpty());
    // Leaving through the menu saves the working file as the local set, just as the close box does
    // in the next test.
    EXPECT_EQ(test::FileBytes(localSet()), test::FileBytes(working()));
}

TEST_F(MainWindow, ClosingKeepsTheLocalSetWithoutAsking)
{
    ASSERT_TRUE(form->close());
    EXPECT_TRUE(messages.shown.isEmpty()) << "the close box does not offer a backup";
    EXPECT_EQ(test::FileBytes(localSet()), test::FileBytes(working()));
    // Two empty results would also compare equal, so this makes the comparison above mean
    // something.
    EXPECT_FALSE(test::FileBytes(working()).isEmpty());
    EXPECT_FALSE(QDir(home.file(u"DataBackup"_s)).exists());
}

TEST_F(MainWindow, AfterANetworkSetTheLocalSetComesBack)
{
    // The saved local set: a database of ours other than the working one.
    {
        // The other database is made in a directory of its own and gets an extra operator row, so
        // that its bytes differ from the working file and the direction of the copy can be told.
        test::TempDir other;
        WharnelOpening opening = OpenWharnel(other.path());
        ASSERT_TRUE(opening.ok());
        ASSERT_TRUE(opening.db->insert(u"操作员信息表"_s, {{u"操作员代号"_s, u"0009"_s}, {u"操作员姓名"_s, u"本机"_s}}));
        // Closes the database before its file is copied, so that the copy is taken from a finished
        // file.
        opening.db.reset();
        // QFile::copy does not overwrite an existing target, so the local set has to be gone
        // first. Having had none to remove is fine too.
        ASSERT_TRUE(QFile::remove(localSet()) || !QFile::exists(localSet()));
        ASSERT_TRUE(QFile::copy(other.file(kDatabaseFile), localSet()));
    }
    const QByteArray saved = test::FileBytes(localSet());
    // With the flag at 1 the copy at closing runs the other way: the saved local set goes over the
    // working file. With 0, as in the tests above, the working file goes over the local set.
    form->home().AccountSetFlag = 1;
    ASSERT_TRUE(form->close());
    EXPECT_EQ(test::FileBytes(working()), saved);
    // The local set is only the source here and must come out unchanged.
    EXPECT_EQ(test::FileBytes(localSet()), saved);
}

TEST_F(MainWindow, ADamagedWorkingFileIsNotSavedOverTheLocalSet)
{
    ASSERT_TRUE(form->close());  // a first close saves the local set
    const QByteArray saved = test::FileBytes(localSet());
    // The next run finds its file damaged in the journal's pages; it opens.
    test::DamageTable(working(), u"业务流水"_s);
    WharnelOpening opening = OpenWharnel(home.path());
    ASSERT_TRUE(opening.ok()) << opening.error.toStdString();
    // The second window gets recorders of its own, so the message count below holds only what this
    // run said. The local opener hides the fixture's member of the same name.
    test::RecordingMessages seen;
    test::RecordingOpener opener;
    TMainForm again(std::move(opening.db), home.path(), Clock::system(), seen, opener);
    // The damage stops the copy but not the closing: the window still closes, the earlier local
    // set stays as it was, and one message tells the operator so.
    ASSERT_TRUE(again.close());
    EXPECT_EQ(test::FileBytes(localSet()), saved);
    ASSERT_EQ(seen.shown.size(), 1);
    EXPECT_EQ(seen.last(), u"数据库文件已损坏,没有复制到【LibDB0.mdb】,保存的帐套没有改变!"_s);
}

TEST_F(MainWindow, ExitOffersABackupAndClosesEitherWay)
{
    // Cancel declines the backup, not the exit. No DataBackup directory is made, yet the local set
    // is saved as on any other closing.
    messages.answers = {QMessageBox::Cancel};
    form->exitWithBackupPrompt();
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.last(), u"确认要备份数据库吗？"_s);
    EXPECT_EQ(messages.shown.last().caption, u"提示信息"_s);
    EXPECT_EQ(messages.shown.last().icon, QMessageBox::Question);
    EXPECT_EQ(messages.shown.last().buttons, QMessageBox::Ok | QMessageBox::Cancel);
    EXPECT_FALSE(QDir(home.file(u"DataBackup"_s)).exists());
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(test::FileBytes(localSet()), test::FileBytes(working()));
}

TEST_F(MainWindow, ABackupAtExitIsAByteCopyInDataBackup)
{
    messages.answers = {QMessageBox::Ok};
    form->exitWithBackupPrompt();
    const QString backup = home.file(u"DataBackup/LibDB2011-05-03最后备份.mdb"_s);
    // The path is written out above and also computed by the helper, which pins down both the date
    // format and the directory. The last argument selects the ending: false gives .mdb here, true
    // gives .dump in the server test.
    EXPECT_EQ(backup, ExitBackupPath(home.path(), QDate(2011, 5, 3), false));
    ASSERT_TRUE(QFile::exists(backup));
    EXPECT_EQ(test::FileBytes(backup), test::FileBytes(working()));
    EXPECT_EQ(test::FileBytes(localSet()), test::FileBytes(working()));
    // The question is the only message, so a backup that succeeds is not announced.
    EXPECT_EQ(messages.shown.size(), 1);
}

TEST(AtomicCopy, ReplacesTheTargetWhole)
{
    test::TempDir dir;
    QFile source(dir.file(u"a.mdb"_s));
    ASSERT_TRUE(source.open(QIODevice::WriteOnly));
    // 3 << 20 is 3,145,728 bytes, all the same letter, which makes the expected content easy to
    // build again for the comparisons below.
    source.write(QByteArray(3 << 20, 'x'));
    source.close();
    QFile old(dir.file(u"sub/b.mdb"_s));
    // QFile does not create missing directories, so this has to come before the open. Constructing
    // the QFile earlier is harmless because that only stores the name.
    QDir().mkpath(dir.file(u"sub"_s));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    // The target already exists with different content, so the copy has to replace a file and not
    // merely create one.
    old.write("old content that is longer than nothing");
    old.close();
    ASSERT_TRUE(CopyFileAtomically(dir.file(u"a.mdb"_s), dir.file(u"sub/b.mdb"_s)));
    EXPECT_EQ(test::FileBytes(dir.file(u"sub/b.mdb"_s)), QByteArray(3 << 20, 'x'));
    // Listing the directory shows that only the target is left after the copy, whatever file was
    // used on the way.
    EXPECT_EQ(QDir(dir.file(u"sub"_s)).entryList(QDir::Files), QStringList{u"b.mdb"_s}) << "no temporary left";
    // With a missing source the function returns false and leaves the target alone, so it must not
    // clear the old file before it has the new one.
    EXPECT_FALSE(CopyFileAtomically(dir.file(u"missing.mdb"_s), dir.file(u"sub/b.mdb"_s)));
    EXPECT_EQ(test::FileBytes(dir.file(u"sub/b.mdb"_s)), QByteArray(3 << 20, 'x')) << "a failed copy keeps the old file";
}

// Program start, driven through RunProgram with the services recorded.
TEST(ProgramStart, AFailedOpeningShowsTheMessageAndEndsWithAnError)
{
    test::TempDir home;
    QDir().mkpath(home.file(u"Data"_s));
    QFile conf(home.file(kAliasFile));
    ASSERT_TRUE(conf.open(QIODevice::WriteOnly));
    // The alias file points the start at a PostgreSQL server instead of the local file. The
    // connection cannot succeed, which sends RunProgram down its failure path before any login.
    conf.write("driver=postgresql\nhost=127.0.0.1\nport=1\ndatabase=none\n");
    conf.close();
    test::RecordingMessages messages;
    test::RecordingOpener opener;
    const int code = RunProgram(home.path(), Clock::system(), messages, opener, false);
    EXPECT_NE(code, 0);
    ASSERT_EQ(messages.shown.size(), 1);
    // The system's words, and what the user can do: nothing answers on port 1.
    EXPECT_EQ(messages.last(), u"先安装数据库驱动,然后重新运行本软件.\n无法连接数据库服务器"_s);
    EXPECT_EQ(messages.shown.last().caption, u"提示信息"_s);
    EXPECT_EQ(messages.shown.last().icon, QMessageBox::Warning);
    EXPECT_TRUE(opener.windows.isEmpty()) << "no login window";
}

// An empty working file beside a good saved set: the start refuses it and
// leaves both as they were (no new database in its place, no copy at exit).
TEST(ProgramStart, AnEmptyWorkingFileIsNotReplacedAndTheSavedSetIsKept)
{
    test::TempDir home;
    { ASSERT_TRUE(OpenWharnel(home.path()).ok()); }
    // The opening in the block above has already been destroyed, so the database is closed when
    // its file is copied as the saved set.
    ASSERT_TRUE(QFile::copy(home.file(kDatabaseFile), home.file(kLocalSetFile)));
    // Cuts the working file to zero bytes. The file still exists, and the start has to tell that
    // apart from a first run, where a missing file leads to a new database.
    test::WriteBytes(home.file(kDatabaseFile), {});
    const QByteArray saved = test::FileBytes(home.file(kLocalSetFile));
    test::RecordingMessages messages;
    test::RecordingOpener opener;
    const int code = RunProgram(home.path(), Clock::system(), messages, opener, false);
    EXPECT_NE(code, 0);
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.last(), u"先安装数据库驱动,然后重新运行本软件.\n数据库文件已损坏"_s);
    EXPECT_TRUE(opener.windows.isEmpty()) << "no login window";
    EXPECT_EQ(QFileInfo(home.file(kDatabaseFile)).size(), 0);
    EXPECT_EQ(test::FileBytes(home.file(kLocalSetFile)), saved);
    // Hidden files are listed too, so a temporary or side file left in the directory would fail
    // the comparison.
    EXPECT_EQ(QDir(home.file(u"Data"_s)).entryList(QDir::Files | QDir::Hidden),
              (QStringList{u"LibDB.mdb"_s, u"LibDB0.mdb"_s}));
}

TEST(ProgramStart, CancellingTheLoginLeavesBothFilesUntouched)
{
    test::TempDir home;
    { ASSERT_TRUE(OpenWharnel(home.path()).ok()); }
    const QByteArray before = test::FileBytes(home.file(u"Data/LibDB.mdb"_s));
    test::RecordingMessages messages;
    test::RecordingOpener opener;
    // Rejecting the dialog stands for the operator cancelling the login.
    opener.answer = [](QDialog&) { return QDialog::Rejected; };
    const int code = RunProgram(home.path(), Clock::system(), messages, opener, false);
    // Cancelling is a normal end and returns 0, unlike the failed openings above. The main
    // window's closing copy does not happen either, so no local set appears.
    EXPECT_EQ(code, 0);
    EXPECT_EQ(opener.windows, QStringList{u"TLoginForm"_s});
    EXPECT_EQ(test::FileBytes(home.file(u"Data/LibDB.mdb"_s)), before);
    EXPECT_FALSE(QFile::exists(home.file(u"Data/LibDB0.mdb"_s)));
}

}  // namespace
}  // namespace kestrova

namespace kestrova {
namespace {

// On a server there is no file to copy: the backup at exit is a dump.
TEST(ServerBackup, TheExitBackupOfAServerIsADump)
{
    // Needs a second engine besides the local file, and skips where no server is configured.
    if (test::Engines().size() < 2)
        GTEST_SKIP() << "KESTROVA_TEST_PG is not set";
    test::SchemaDatabase data(test::Engine::Postgres);
    ASSERT_TRUE(data.db->server().has_value());
    test::TempDir home;
    const QString target = ExitBackupPath(home.path(), QDate(2011, 5, 3), true);
    EXPECT_TRUE(target.endsWith(u"DataBackup/LibDB2011-05-03最后备份.dump"_s));
    ASSERT_TRUE(DumpServerDatabase(*data.db->server(), target));
    const QByteArray dump = test::FileBytes(target);
    EXPECT_TRUE(dump.startsWith("PGDMP")) << "pg_dump's custom format";
    EXPECT_TRUE(dump.contains("操作员信息表"));

    // Only the database name is changed, so the server and login stay right and the dump fails on
    // the missing database alone.
    PgSettings wrong = *data.db->server();
    wrong.database = u"no_such_database"_s;
    // Writes to the same target as the good dump, so that the last check can tell whether the
    // failure destroyed it.
    Status failed = DumpServerDatabase(wrong, target);
    EXPECT_FALSE(failed);
    EXPECT_TRUE(failed.detail.contains(u"pg_dump"_s)) << "the tool's own text, for the log";
    EXPECT_FALSE(failed.message.contains(u"pg_dump"_s)) << "never shown";
    EXPECT_TRUE(test::FileBytes(target).startsWith("PGDMP")) << "a failed dump keeps the earlier one";
}

}  // namespace
}  // namespace kestrova


namespace kestrova {
namespace {

// The main window takes the size and place an operator left it at, but only
// where that fits the screens of this start.
struct RememberedPlace {
    const char* what;
    QRect left;           // where the operator left the window
    QList<QRect> screens; // available areas at the next start
    bool restored;
};

// Adds nothing to the fixture and only gives these tests a suite name of their own.
class RememberedWindows : public MainWindow {};

TEST_F(RememberedWindows, MainWindowComesBackOnlyWhereItFits)
{
    const QRect wide(0, 0, 1920, 1080);
    // The window has to lie wholly on the available screens. At x 1500 and 900 wide it would end
    // at 2400, beyond 1920, so it is refused. At x 2000 and 1000 wide it ends at 3000, inside the
    // second screen's range of 1920 to 3200, and is refused once that screen is gone.
    const RememberedPlace cases[] = {
        {"fits the screen", QRect(100, 80, 900, 650), {wide}, true},
        {"larger than the screen", QRect(0, 0, 2400, 1300), {wide}, false},
        {"partly off the screen", QRect(1500, 100, 900, 650), {wide}, false},
        {"on the second of two screens", QRect(2000, 50, 1000, 700), {wide, QRect(1920, 0, 1280, 1024)}, true},
        {"the screen was unplugged", QRect(2000, 50, 1000, 700), {wide}, false},
    };
    for (const RememberedPlace& c : cases) {
        SCOPED_TRACE(c.what);
        logInAs(u"张三"_s);
        // The window memory keeps its own idea of the operator. Each case saves under the same
        // one, so it replaces the place of the case before.
        form->windowMemory().setOperator(u"张三"_s);
        form->setGeometry(c.left);
        form->windowMemory().saveMainWindow(*form);

        form->setGeometry(QRect(10, 10, 820, 600));  // a new start: centred, 820 by 600
        EXPECT_EQ(form->windowMemory().restoreMainWindow(*form, c.screens), c.restored);
        // A refusal must leave the window exactly where it was, neither moved nor shrunk to fit.
        EXPECT_EQ(form->geometry(), c.restored ? c.left : QRect(10, 10, 820, 600));
    }
}

TEST_F(RememberedWindows, EachOperatorHasTheirOwnPlace)
{
    const QList<QRect> screens{QRect(0, 0, 1920, 1080)};
    form->windowMemory().setOperator(u"张三"_s);
    form->setGeometry(QRect(200, 100, 1000, 700));
    form->windowMemory().saveMainWindow(*form);

    form->setGeometry(QRect(10, 10, 820, 600));
    // The name contains a slash, which separates levels in paths and in many settings keys. Such
    // an operator still has to be kept apart from the others.
    form->windowMemory().setOperator(u"李四/仓库"_s);
    EXPECT_FALSE(form->windowMemory().restoreMainWindow(*form, screens)) << "李四 left nothing";
    EXPECT_EQ(form->size(), QSize(820, 600));

    // The next run reads the same settings file.
    WindowMemory nextRun;
    // This object starts with nothing in memory, so the place it restores must have been stored by
    // the save above. The form is at 10, 10 by now, which makes the move back visible.
    nextRun.setOperator(u"张三"_s);
    EXPECT_TRUE(nextRun.restoreMainWindow(*form, screens));
    EXPECT_EQ(form->geometry(), QRect(200, 100, 1000, 700));
}

// A column the operator widened by dragging its border keeps its width the
// next time the window opens, for that operator only.
TEST_F(RememberedWindows, DraggedColumnWidthsComeBackInTheNextWindow)
{
    logInAs(u"管理员"_s);
    form->operatorLoggedIn();
    // Finds the table inside the window's grid, or returns null. It uses EXPECT because the fatal
    // ASSERT macros work only in functions that return void; callers that need the view check it
    // themselves.
    auto widthsIn = [](QDialog& window) {
        auto* grid = window.findChild<FooterGrid*>();
        EXPECT_NE(grid, nullptr);
        return grid ? grid->view() : nullptr;
    };

    std::unique_ptr<QDialog> first = form->context().makeWindow(u"TInitDeptInfoForm"_s, form.get());
    ASSERT_NE(first, nullptr);
    // The header has no dependable positions or height until the window is laid out, and the drag
    // below is computed from both.
    first->show();
    QTableView* view = widthsIn(*first);
    ASSERT_NE(view, nullptr);
    QHeaderView* header = view->horizontalHeader();
    // Section sizes are asked for by logical index, so the leftmost visible column is translated
    // once and the same index serves for all three windows.
    const int column = header->logicalIndex(0);
    // The width before the drag is the baseline twice: plus 60 for the same operator, and
    // unchanged for another one.
    const int declared = header->sectionSize(column);
    // Drag the right border of the first column 60 pixels to the right.
    const int border = header->sectionViewportPosition(column) + header->sectionSize(column) - 1;
    const int y = header->height() / 2;
    // Pointer on the border, press, two moves and release imitate a drag by hand. The width
    // follows the pointer, so ending at border + 60 adds 60 pixels.
    QTest::mouseMove(header->viewport(), QPoint(border, y));
    QTest::mousePress(header->viewport(), Qt::LeftButton, {}, QPoint(border, y));
    QTest::mouseMove(header->viewport(), QPoint(border + 30, y));
    QTest::mouseMove(header->viewport(), QPoint(border + 60, y));
    QTest::mouseRelease(header->viewport(), Qt::LeftButton, {}, QPoint(border + 60, y));
    // Proves the simulated drag worked, so that a failure further down points to saving or
    // restoring the width.
    ASSERT_EQ(header->sectionSize(column), declared + 60) << "the drag widened the column";
    // Closed and destroyed before the second window is made, so the new one can get the width only
    // from what was stored.
    first->close();
    first.reset();

    std::unique_ptr<QDialog> second = form->context().makeWindow(u"TInitDeptInfoForm"_s, form.get());
    second->show();
    EXPECT_EQ(widthsIn(*second)->horizontalHeader()->sectionSize(column), declared + 60);
    second->close();

    // Only the window memory changes its operator, while the context keeps the earlier name. The
    // declared width coming back shows that widths are looked up by the memory's operator.
    form->windowMemory().setOperator(u"李四"_s);
    std::unique_ptr<QDialog> third = form->context().makeWindow(u"TInitDeptInfoForm"_s, form.get());
    third->show();
    EXPECT_EQ(widthsIn(*third)->horizontalHeader()->sectionSize(column), declared) << "another operator";
    third->close();
}

}  // namespace
}  // namespace kestrova
