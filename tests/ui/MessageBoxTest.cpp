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

}  // namespace
}  // namespace kestrova
