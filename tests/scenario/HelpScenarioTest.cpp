// The help group from the main window, with the mouse: every topic button
// of the help list opens its page in the help viewer; the manual opens on
// its contents, whose links reach every topic; a missing page is told; the
// about and contact windows.

#include "Scenario.h"

#include "app/HelpForms.h"
#include "app/HelpViewer.h"
#include "ui/AppContext.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QTest>
#include <QTextBrowser>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kestrova::test {
namespace {

// Walks the help menu by script and compares what the windows show with a fixed list of topics.
// Each test registers its window scripts first and then picks the menu entry that opens the
// window. The list of topics and the manual both end in a window named HelpViewer, so one script
// name serves both.
class HelpScenario : public Scenario {};

// The order is the contract: entry n - 1 belongs to SpeedButton n and to HelpTopicPage(n). The
// ninth entry, 入库单, is thus expected for topic 9.
const QStringList kTopics{u"仓库设置"_s,   u"仓位设置"_s,   u"物品类别设置"_s, u"物品设置"_s,   u"摘要设置"_s,
                          u"品牌设置"_s,   u"供应商设置"_s, u"部门设置"_s,     u"入库单"_s,     u"出库单"_s,
                          u"出库退回单"_s, u"入库退出单"_s, u"调拨单"_s,       u"业务查询"_s,   u"委外出库单"_s,
                          u"委外入库单"_s, u"委外公司管理"_s, u"委外查询"_s,   u"委外统计"_s,   u"帐单统计"_s,
                          u"库存分析"_s,   u"部门统计"_s,   u"经办人统计"_s,   u"物品统计"_s,   u"供应商统计"_s,
                          u"仓库盘点"_s,   u"仓库月结"_s,   u"仓库情况"_s,     u"系统功能"_s,   u"帮助系统"_s,
                          u"直拨单"_s,     u"盘盈盘损单"_s};

TEST_P(HelpScenario, EveryTopicButtonOpensItsPage)
{
    logIn(u"0000"_s, u"1"_s);
    QStringList shown;
    // This one script answers all 32 openings. It closes the viewer each time, which lets the
    // list's script go on to its next button.
    play(u"HelpViewer"_s, [&shown](QDialog& window) {
        auto* browser = user::Find<QTextBrowser>(window, u"browser"_s);
        shown << window.windowTitle() + u'|' + browser->documentTitle();
        // A page could carry the right title and still be blank, so some length of text is
        // required too.
        EXPECT_GT(browser->toPlainText().size(), 100) << window.windowTitle().toStdString();
        user::Click(user::Find<QAbstractButton>(window, u"退出"_s));
    });
    play(u"TListHelpForm"_s, [this](QDialog& window) {
        // The tolerance leaves a pixel on each axis for the integer rounding of a centre.
        EXPECT_LE((window.geometry().center() - mainForm().geometry().center()).manhattanLength(), 2)
            << "centred on the main window";
        for (int n = 1; n <= 32; ++n)
            user::Click(user::Find<QAbstractButton>(window, u"SpeedButton%1"_s.arg(n)));
        user::Click(user::Find<QAbstractButton>(window, u"BitBtn1"_s));
    });
    chooseMenu(u"帮助"_s, u"动态帮助"_s);
    // Fatal on purpose: with fewer entries the at() calls below would run out of range.
    ASSERT_EQ(shown.size(), 32);
    for (int n = 0; n < 32; ++n)
        EXPECT_EQ(shown.at(n), kTopics.at(n) + u'|' + kTopics.at(n));
    // A missing page would be told in a message, so silence shows that every page was found.
    EXPECT_TRUE(messages().shown.isEmpty()) << messages().texts().join(u'\n').toStdString();
}

// The manual: its contents page, a link to a topic followed by a click.
TEST_P(HelpScenario, TheManualLeadsToEveryTopic)
{
    logIn(u"0000"_s, u"1"_s);
    play(u"HelpViewer"_s, [this](QDialog& window) {
        auto* browser = user::Find<QTextBrowser>(window, u"browser"_s);
        EXPECT_EQ(window.windowTitle(), u"使用说明"_s);
        EXPECT_LE((window.geometry().center() - mainForm().geometry().center()).manhattanLength(), 2)
            << "centred on the main window";
        const QString html = browser->toHtml();
        for (int n = 1; n <= 32; ++n)
            EXPECT_TRUE(html.contains(HelpTopicPage(n))) << n;
        // Following a link in a QTextBrowser ends in setSource as well, so this takes the same
        // loading path without having to locate the link on screen.
        browser->setSource(QUrl(HelpTopicPage(9)));
        EXPECT_EQ(browser->documentTitle(), u"入库单"_s);
        user::Click(user::Find<QAbstractButton>(window, u"退出"_s));
    });
    chooseMenu(u"帮助"_s, u"使用说明"_s);
    // Expectations inside a script count for nothing if its window never opens, hence this check.
    EXPECT_TRUE(opened().contains(u"HelpViewer"_s));
}

TEST_P(HelpScenario, AMissingPageIsTold)
{
    // Called directly, without a login or a menu. The message must name the file, not the title
    // passed in, and the viewer must stay closed.
    EXPECT_FALSE(OpenHelpPage(mainForm().context(), QDir::currentPath(), u"topic99.html"_s, u"无此主题"_s, &mainForm()));
    EXPECT_EQ(messages().last(), u"帮助文件topic99.html不存在!"_s);
    EXPECT_FALSE(opened().contains(u"HelpViewer"_s));
}

TEST_P(HelpScenario, AboutAndContact)
{
    logIn(u"0000"_s, u"1"_s);
    play(u"TAbortSoftForm"_s, [](QDialog& window) {
        EXPECT_TRUE(user::Find<QLabel>(window, u"Label1"_s)->text().contains(u"Kestrova"_s));
        user::Click(user::Find<QAbstractButton>(window, u"BitBtn1"_s));
    });
    chooseMenu(u"帮助"_s, u"关于软件"_s);
    play(u"TLinkMessageForm"_s, [](QDialog& window) {
        auto* web = user::Find<QLabel>(window, u"Label5"_s);
        EXPECT_EQ(web->cursor().shape(), Qt::PointingHandCursor);
        // The event is sent by hand so that the hover style does not depend on where the real
        // pointer is.
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(web, &enter);
        EXPECT_TRUE(web->styleSheet().contains(u"blue"_s));
        user::Click(web);
        user::Click(user::Find<QAbstractButton>(window, u"BitBtn1"_s));
    });
    chooseMenu(u"帮助"_s, u"联系方式"_s);
    // Comparing the whole list also proves that the one click opened one address and nothing else.
    EXPECT_EQ(documents(), QStringList{TLinkMessageForm::kWebAddress});
}

KESTROVA_SCENARIO_ON_EVERY_ENGINE(HelpScenario);

}  // namespace
}  // namespace kestrova::test
