// The approver picker of the delivery notes, double-clicked.

#include "query/ApproverPicker.h"
#include "support/Fixtures.h"
#include "support/UiDoubles.h"
#include "ui/widgets/FooterGrid.h"

#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kestrova {
namespace {

TEST(ApproverPicker, OffersEveryApproverOnceAndAnswersTheCaller)
{
    test::WindowFixture f;
    int n = 0;
    // Five notes, SO1 to SO5, are stored with 张三 on two of them and a null approver on the last,
    // so listing one row per note would fail the comparison below.
    for (const QVariant& approver : {QVariant(u"张三"_s), QVariant(u"李四"_s), QVariant(u"张三"_s), QVariant(u""_s),
                                     QVariant()})
        ASSERT_TRUE(f.db().insert(u"销售单主表"_s, {{u"销售单编号"_s, u"SO%1"_s.arg(++n)}, {u"审核人"_s, approver}}));
    TListWordToFindForm picker(f.context);
    EXPECT_EQ(picker.heading(), u"审核人列表"_s);
    QStringList names;
    for (int r = 0; r < picker.model()->rowCount(); ++r)
        names << picker.model()->text(r, u"审核人"_s);
    // Order counts here as well as content: row 1 must be 李四 for the double-click further down.
    EXPECT_EQ(names, (QStringList{u"张三"_s, u"李四"_s}));

    QStringList answered;
    picker.onChosen = [&answered](const QString& name) { answered << name; };
    picker.show();
    QTableView* view = picker.grid()->view();
    // visualRect gives viewport coordinates, so the event goes to the viewport; the picker is
    // shown first so that the row has a place to be hit.
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {},
                       view->visualRect(picker.model()->index(1, 0)).center());
    EXPECT_EQ(answered, QStringList{u"李四"_s});
    EXPECT_EQ(picker.result(), QDialog::Accepted);
}

}  // namespace
}  // namespace kestrova
