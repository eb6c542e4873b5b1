// The read-only view of a stored note, opened by note type, driven with the
// mouse.

#include "preview/NoteDetailForm.h"
#include "stock/NotePosting.h"
#include "support/Fixtures.h"
#include "support/UiDoubles.h"
#include "ui/widgets/FooterGrid.h"
#include "ui/widgets/GridView.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kestrova {
namespace {

// Each test starts with one stocked item and posts its own notes through post(); the window
// fixture supplies the database, the clock, the opener and the message recorder that the views
// work with.
class NoteDetail : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::AddItem(f.db(), {u"0010001"_s, u"螺栓 M8"_s, u"盒"_s, 12.5});
        // 100 pieces at 12.5 make the 1250 in stock; a note posted below moves 4 of them, worth
        // 50.
        test::AddStockRow(f.db(), u"原料库"_s, u"0010001"_s, 100, 1250, 12.5);
    }

    // Posts the same header and single line for whichever kind is asked and returns the new
    // number. A refusal fails the test with the poster's message but does not stop it; the caller
    // then goes on with a null string.
    QString post(NoteKind kind)
    {
        NoteHeader h;
        h.date = QDate(2011, 5, 2);
        h.warehouse = u"原料库"_s;
        h.destination = u"成品库"_s;
        h.partner = u"一车间"_s;
        h.summary = u"工程A"_s;
        h.handler = u"张三"_s;
        h.maker = u"管理员"_s;
        h.secondSigner = u"李四"_s;
        // The totals are given, not computed here, and have to agree with the one line: 4 × 12.5 =
        // 50.
        h.quantityTotal = 4;
        h.amountTotal = 50;
        auto number = NotePoster(f.db(), f.clock)
                          .post(kind, h, {{u"0010001"_s, u"螺栓 M8"_s, u"M8"_s, u"盒"_s, 12.5, 4, 50, u"急"_s, {}}},
                                u"管理员"_s);
        EXPECT_TRUE(number) << number.message().toStdString();
        return number ? *number : QString();
    }

    test::WindowFixture f;
};

// Every stock note type: its title, a header pair, the signer stored as
// 审批人 or 审核人, the quantity title and the footer of the lines.
TEST_F(NoteDetail, EachNoteTypeShowsItsNoteAsStored)
{
    // Captions are looked up exactly as written, punctuation included: the signer of 盘盈盘损单 has a
    // full-width colon where the others have an ASCII one.
    const struct {
        NoteKind kind;
        const char* window;
        const char* title;
        const char* partnerLabel;  // "" when the type has no partner
        const char* signerLabel;
        const char* quantityTitle;
        const char* footer;
    } cases[] = {
        {NoteKind::StockIn, "TShowInLibNoteForm", "入库单", "交货单位:", "质量验收人:", "入库数量", "总 计"},
        {NoteKind::StockOut, "TShowOutLibNoteForm", "出库单", "领用单位:", "审核人:", "出库数量", "总 计"},
        {NoteKind::Transfer, "TShowAttemperNoteForm", "调拨单", "", "审核员:", "调拨数量", "总 计"},
        {NoteKind::DirectIssue, "TShowDirectNoteForm", "直拨单", "领用部门:", "审核员:", "数量", "总 计"},
        {NoteKind::ReturnToSupplier, "TShowExitLibNoteForm", "入库退出单", "返还单位:", "审核人:", "退出数量", ""},
        {NoteKind::ReturnToStock, "TShowUntreadNoteForm", "出库退回单", "退回单位:", "审核员:", "退回数量", "总 计"},
        {NoteKind::StockTakeLoss, "TShowPanDianNoteForm", "盘盈盘损单", "", "审核人：", "数量", "总 计"},
    };
    for (const auto& c : cases) {
        // All kinds are posted into the same database, one after the other, so each view must find
        // its note by kind and number together.
        const QString number = post(c.kind);
        NoteDetailForm view(f.context, c.kind, number);
        EXPECT_EQ(view.objectName(), QString::fromUtf8(c.window));
        EXPECT_EQ(view.heading(), QString::fromUtf8(c.title));
        if (*c.partnerLabel) {
            EXPECT_EQ(view.shown(QString::fromUtf8(c.partnerLabel)), u"一车间"_s) << c.window;
        }
        EXPECT_EQ(view.shown(QString::fromUtf8(c.signerLabel)), u"李四"_s) << c.window;
        EXPECT_EQ(view.shown(u"日期:"_s), u"2011-05-02"_s) << c.window;
        ASSERT_EQ(view.model()->rowCount(), 1) << c.window;
        // The cast is unchecked: it holds only while the grid's view carries a GridHeader as its
        // horizontal header.
        auto* header = static_cast<GridHeader*>(view.grid()->view()->horizontalHeader());
        EXPECT_EQ(header->title(4), QString::fromUtf8(c.quantityTitle)) << c.window;
        EXPECT_EQ(view.grid()->footerText(0), QString::fromUtf8(c.footer)) << c.window;
        // Column 4 is the quantity, with three decimals, and column 6 the amount, with two; with a
        // single line the footers equal that line's 4 and 50.
        EXPECT_EQ(view.grid()->footerText(4), u"4.000"_s) << c.window;
        EXPECT_EQ(view.grid()->footerText(6), u"50.00"_s) << c.window;
    }
}

// 打印 prints the note shown through its layout; 退出 closes the view.
TEST_F(NoteDetail, PrintShowsTheNoteAndExitCloses)
{
    const QString number = post(NoteKind::StockOut);
    // The opener hands every dialog to this callback, the print window included. The name check
    // keeps the clicks to the detail view, so the print window is only recorded.
    f.opener.answer = [](QDialog& window) {
        if (window.objectName() == u"TShowOutLibNoteForm"_s) {
            // Print has to come before exit, because the second click closes the view.
            QTest::mouseClick(window.findChild<QPushButton*>(u"BitBtn1"_s), Qt::LeftButton);
            QTest::mouseClick(window.findChild<QPushButton*>(u"BitBtn2"_s), Qt::LeftButton);
        }
        return window.result();
    };
    OpenNoteDetail(f.context, NoteKind::StockOut, number, nullptr);
    // The list is in opening order: the detail view first, then the print window its button
    // opened.
    EXPECT_EQ(f.opener.windows, (QStringList{u"TShowOutLibNoteForm"_s, u"TPrintoutLibNoteForm"_s}));
    EXPECT_TRUE(f.messages.shown.isEmpty()) << f.messages.last().toStdString();
}

// A long 摘要 stays in its own place: wrapped under its caption, clear of
// "调拨原因:" beside it, and whole.
TEST_F(NoteDetail, ALongSummaryIsWrappedInItsPlace)
{
    const QString summary = u"为二号车间月底检修调拨的备用螺栓垫片及其他五金配件共计"_s;
    const QString number = post(NoteKind::Transfer);
    // The long text is written straight into the stored row, so the check depends on the view
    // alone and not on what posting does with a summary.
    ASSERT_TRUE(f.db().exec(u"UPDATE 调拨单主表 SET 摘要 = ? WHERE 调拨单编号 = ?"_s, {summary, number}));
    // Set only when both labels were found; without the check at the end, a callback that never
    // ran would let the test pass with nothing measured.
    bool looked = false;
    f.opener.answer = [&](QDialog& window) {
        window.show();
        // Label geometry is settled only after the dialog is shown and its pending layout events
        // have run.
        QApplication::processEvents();
        // The value label carries the caption as its object name, inner spaces included, while the
        // neighbouring caption is found by its text.
        auto* value = window.findChild<QLabel*>(u"摘    要:"_s);
        QLabel* reason = nullptr;
        for (auto* label : window.findChildren<QLabel*>())
            if (label->text() == u"调拨原因:"_s)
                reason = label;
        EXPECT_TRUE(value && reason);
        if (value && reason) {
            looked = true;
            EXPECT_EQ(value->text(), summary);
            EXPECT_LT(value->geometry().right(), reason->geometry().left());
            // heightForWidth is the height the text needs at the label's present width. The label
            // must be at least that high, and that height must exceed one line of the font, which
            // proves the text did wrap.
            EXPECT_GE(value->height(), value->heightForWidth(value->width())) << "every wrapped line shown";
            EXPECT_GT(value->heightForWidth(value->width()), value->fontMetrics().height()) << "wrapped";
        }
        return int(QDialog::Rejected);
    };
    OpenNoteDetail(f.context, NoteKind::Transfer, number, nullptr);
    EXPECT_TRUE(looked);
}

// A note that no longer exists shows empty and prints nothing.
TEST_F(NoteDetail, ANoteThatIsGoneShowsEmptyAndPrintsNothing)
{
    // Nothing is posted in this test, so the number matches no stored note. The view is built
    // directly, without the opener, so the window list stays free for the print check.
    NoteDetailForm view(f.context, NoteKind::StockIn, u"IL990101001"_s);
    view.show();
    EXPECT_EQ(view.model()->rowCount(), 0);
    EXPECT_TRUE(view.shown(u"入库单编号:"_s).isEmpty());
    QTest::mouseClick(view.BitBtn1, Qt::LeftButton);
    // Printing without a note is silent: no print window and no message either.
    EXPECT_TRUE(f.opener.windows.isEmpty());
    EXPECT_TRUE(f.messages.shown.isEmpty());
}

}  // namespace
}  // namespace kestrova
