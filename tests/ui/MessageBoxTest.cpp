// The message boxes the program shows: their buttons in Chinese, and room
// between a long text and the box's right border.

#include "ui/MessageService.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kestrova {
namespace {

TEST(MessageBox, ALongTextKeepsClearOfTheRightBorder)
{
    DialogMessageService messages;
    bool looked = false;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        auto* label = box->findChild<QLabel*>(u"qt_msgbox_label"_s);
        ASSERT_NE(label, nullptr);
        const int textRight = label->mapTo(box, label->contentsRect().topRight()).x();
        EXPECT_LE(textRight, box->width() - 1 - kMessageRightRoom);
        QStringList captions;
        for (QAbstractButton* b : box->buttons())
            captions << b->text();
        captions.sort();
        EXPECT_EQ(captions, (QStringList{u"否"_s, u"是"_s}));
        looked = true;
        box->reject();
    });
    messages.ask({QMessageBox::Warning, u"警告信息"_s,
                  u"导入的Excel表中名称:=六角螺栓 M8×30 的物品已存在于物品资料表中,不能导入!"_s,
                  QMessageBox::Yes | QMessageBox::No});
    EXPECT_TRUE(looked);
}

// What a box shows of a failure: the system's words and what the user can
// do about the cause; a driver's or a tool's own text never.
TEST(MessageBox, AFailureShowsTheSystemsWordsNeverTheDriversText)
{
    struct Recorder final : MessageService {
        QStringList texts;
        QMessageBox::StandardButton ask(const MessageRequest& request) override
        {
            texts << request.text;
            return QMessageBox::Ok;
        }
    };
    const QString driver = u"database or disk is full Unable to fetch row"_s;
    const struct {
        const char* what;
        Status failed;
        QString shown;
    } cases[] = {
        {"a database failure", Status::technical(driver, Cause::DiskFull),
         u"数据库出错,操作没有完成,请稍后再试!\n磁盘空间已满"_s},
        {"reworded, its cause kept", Status::technical(driver, Cause::ReadOnly).told(u"数据库备份失败"_s),
         u"数据库备份失败\n数据库文件是只读的"_s},
        {"a refusal", Status::failure(u"仓库名称已经存在,请重新输入!"_s), u"仓库名称已经存在,请重新输入!"_s},
    };
    for (const auto& c : cases) {
        Recorder messages;
        messages.failure(c.failed);
        messages.warning(c.failed);
        messages.plain(c.failed);
        EXPECT_EQ(messages.texts, QStringList(3, c.shown)) << c.what;
        for (const QString& text : messages.texts)
            EXPECT_FALSE(text.contains(u"Unable"_s)) << c.what;
    }
}

}  // namespace
}  // namespace kestrova
