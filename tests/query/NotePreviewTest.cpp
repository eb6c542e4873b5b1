/*
 * Follows a stored note through its print preview to the screen and to a PDF file. The fixture
 * stores one long note and scripts the window opener: whatever a test hands to answerPreview runs
 * while the preview is open, leaves its findings in captured locals, and the test checks them
 * after OpenNotePrintPreview returns. The script therefore has to be set before the preview is
 * opened. The last test goes without windows: it fills the tables behind every layout, lays the
 * notes out and writes them as PDF files, whose pages are counted by searching the file's bytes.
 */
#include "print/NoteFixture.h"
#include "preview/NotePrintPreview.h"
#include "preview/ReportPreviewWindow.h"
#include "values/StoredDate.h"
#include "support/TempDir.h"
#include "support/UiDoubles.h"
#include "report_engine/ui/ReportPainter.h"
#include "report_engine/ui/ReportPreview.h"

#include <QAction>
#include <QApplication>
#include <QGraphicsView>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileDialog>
#include <QRegularExpression>
#include <QSqlRecord>
#include <QToolBar>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kestrova {
namespace {

const test::NoteTables kStockIn{u"入库单主表"_s, u"入库单编号"_s, u"入库单明细表"_s};

// Pages of a PDF file, counted by its page objects.
int PdfPageCount(const QString& path)
{
    QFile file(path);
    // −1 stands for a file that is absent, unreadable or not a PDF, which keeps it apart from a
    // PDF with 0 pages.
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray bytes = file.readAll();
    if (!bytes.startsWith("%PDF-"))
        return -1;
    // The [^s] leaves out the page tree node, whose type is /Pages: a file with two /Page objects
    // and one /Pages node counts 2. This works only while page objects are written as plain text
    // and not inside compressed streams.
    static const QRegularExpression page(u"/Type\\s*/Page[^s]"_s);
    // Latin-1 turns each byte into one character, so the binary parts of the file cannot upset the
    // search.
    return int(QString::fromLatin1(bytes).count(page));
}

// Holds the stored note, a temporary directory for the files and the scripted opener. Tests must
// not share output, and each gets its own fixture object.
class NotePreview : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::SetCompanyName(f.db(), u"华兴机械有限公司"_s);
        // Forty lines are more than one page holds; the tests below count on exactly two pages.
        test::AddNote(f.db(), kStockIn, u"IL110428001"_s, {{u"交货单位"_s, u"华东五金"_s}}, test::ManyLines(40));
    }

    // The preview as the user would meet it; `inPreview` plays the user there.
    void answerPreview(std::function<void(ReportPreviewDialog&)> inPreview,
                       std::function<int(QFileDialog&)> inFileDialog = {})
    {
        // Captured by value, because both functions are parameters that end with this call while
        // the opener runs them later. What the tests' own lambdas capture by reference must still
        // be alive when the preview opens.
        f.opener.answer = [=](QDialog& window) {
            // The save dialog comes through the same opener as the preview, so it is sorted out by
            // type first; with no script for it, it counts as cancelled.
            if (auto* files = qobject_cast<QFileDialog*>(&window))
                return inFileDialog ? inFileDialog(*files) : int(QDialog::Rejected);
            auto* preview = qobject_cast<ReportPreviewDialog*>(&window);
            EXPECT_TRUE(preview) << window.metaObject()->className();
            if (preview)
                inPreview(*preview);
            // The preview is answered with Rejected whatever was done in it, yet callers expect
            // true from OpenNotePrintPreview: that result says the preview was shown, not how it
            // was left.
            return int(QDialog::Rejected);
        };
    }

    test::WindowFixture f;
    test::TempDir dir;
};

TEST_F(NotePreview, ShowsTheNoteInTheModalPreviewWithItsPages)
{
    int pages = 0;
    bool actionOnToolbar = false;
    answerPreview([&](ReportPreviewDialog& preview) {
        pages = preview.previewPageCount();
        // associatedObjects lists what the action was added to; one toolbar among them is enough.
        for (QObject* o : preview.savePdfAction()->associatedObjects())
            actionOnToolbar = actionOnToolbar || qobject_cast<QToolBar*>(o);
    });
    EXPECT_TRUE(OpenNotePrintPreview(f.context, PrintedNote::StockIn, u"IL110428001"_s, 1640, nullptr));
    EXPECT_EQ(f.opener.windows, QStringList{u"TPrintInLibNoteForm"_s});
    EXPECT_EQ(pages, 2);
    EXPECT_TRUE(actionOnToolbar);
    EXPECT_TRUE(f.messages.shown.isEmpty());
}

// "保存为PDF": the file dialog goes through the window service; a chosen
// file gets every page, a cancelled dialog writes nothing.
TEST_F(NotePreview, SavesThePagesAsPdf)
{
    // The second row picks "note" and expects "note.pdf": the suffix is added to a name that lacks
    // it. The third picks a file but rejects the dialog, so the choice must have no effect.
    const struct {
        const char* what;
        QString path;
        bool accept;
        int pages;  // -1: no file
        QString message;
    } cases[] = {
        {"chosen", dir.file(u"入库单.pdf"_s), true, 2, {}},
        {"without suffix", dir.file(u"note"_s), true, 2, {}},
        {"cancelled", dir.file(u"cancelled.pdf"_s), false, -1, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // One fixture serves all the cases, so the recorded windows and messages are emptied
        // before each; otherwise the exact list below would hold the earlier cases' windows too.
        f.opener.windows.clear();
        f.messages.shown.clear();
        bool saved = false;
        answerPreview([&](ReportPreviewDialog& preview) {
            preview.savePdfAction()->trigger();
            // Looked up while the preview is still open, right after the trigger, so the file must
            // be there by the time the action returns.
            saved = QFile::exists(c.path.endsWith(u".pdf"_s) ? c.path : c.path + u".pdf"_s);
        },
                      [&](QFileDialog& files) {
                          files.selectFile(c.path);
                          return c.accept ? int(QDialog::Accepted) : int(QDialog::Rejected);
                      });
        ASSERT_TRUE(OpenNotePrintPreview(f.context, PrintedNote::StockIn, u"IL110428001"_s, 1640, nullptr));
        // The save dialog is listed for the cancelled case as well, since it is opened before it
        // is turned down.
        EXPECT_EQ(f.opener.windows, (QStringList{u"TPrintInLibNoteForm"_s, kSavePdfDialogName}));
        const QString written = c.path.endsWith(u".pdf"_s) ? c.path : c.path + u".pdf"_s;
        EXPECT_EQ(saved, c.pages > 0);
        // For the cancelled case both sides are −1, as PdfPageCount cannot open a file that was
        // never written.
        EXPECT_EQ(PdfPageCount(written), c.pages);
        EXPECT_EQ(f.messages.last(), c.message);
    }
}

// Zooming in with the toolbar keeps what is at the top of the view there
// (not the page's middle in the middle, which scrolls a note's heading
// away), and 关闭 closes the preview.
TEST_F(NotePreview, ZoomingKeepsThePageInViewAndCloseCloses)
{
    // An ASSERT_ inside the callback leaves only the callback, not the test. This flag then stays
    // false, and the check after the call fails too.
    bool closed = false;
    answerPreview([&](ReportPreviewDialog& preview) {
        preview.show();
        QApplication::processEvents();
        auto* widget = preview.findChild<QPrintPreviewWidget*>();
        ASSERT_NE(widget, nullptr);
        auto* view = widget->findChild<QGraphicsView*>();
        ASSERT_NE(view, nullptr);
        QToolButton* zoomIn = nullptr;
        // The button is known only by its action's text, which is English or Chinese depending on
        // the translation in use.
        for (auto* button : preview.findChildren<QToolButton*>())
            if (button->defaultAction() &&
                QStringList{u"Zoom in"_s, u"放大"_s}.contains(button->defaultAction()->text()))
                zoomIn = button;
        ASSERT_NE(zoomIn, nullptr);
        // Starting on page 2 makes a jump back to the beginning show in both the scroll position
        // and the page number.
        widget->setCurrentPage(2);
        QApplication::processEvents();
        // Scene coordinates do not change with the zoom, so an equal y before and after means the
        // same part of the page is at the top edge.
        const auto topSeen = [view] { return view->mapToScene(view->viewport()->rect().topLeft()).y(); };
        for (int i = 0; i < 5; ++i) {
            const double before = topSeen();
            QTest::mouseClick(zoomIn, Qt::LeftButton);
            QApplication::processEvents();
            // The tolerance of 2 scene units allows for scroll bars that move in whole steps. Each
            // click is compared with the position just before it, not with the first one.
            EXPECT_NEAR(topSeen(), before, 2.0) << "zoom " << i << ": what was at the top stays there";
            EXPECT_EQ(widget->currentPage(), 2) << "zoom " << i;
        }
        auto* close = preview.findChild<QPushButton*>(u"closeButton"_s);
        ASSERT_NE(close, nullptr);
        EXPECT_EQ(close->text(), u"关闭"_s);
        QTest::mouseClick(close, Qt::LeftButton);
        closed = !preview.isVisible();
    });
    ASSERT_TRUE(OpenNotePrintPreview(f.context, PrintedNote::StockIn, u"IL110428001"_s, 1640, nullptr));
    EXPECT_TRUE(closed);
}

TEST_F(NotePreview, AFileThatCannotBeWrittenIsReported)
{
    // A directory stands where the file should go.
    const QString path = dir.file(u"taken.pdf"_s);
    ASSERT_TRUE(QDir().mkpath(path));
    // Starts as true so that a callback that never ran would fail the check below.
    bool saved = true;
    answerPreview([&](ReportPreviewDialog& preview) {
        // The replaced asker answers with the path at once, so no file dialog comes up and savePdf
        // can be called directly for its result.
        preview.setPdfPathAsker([&](QWidget*, const QString&) { return path; });
        saved = preview.savePdf();
    });
    ASSERT_TRUE(OpenNotePrintPreview(f.context, PrintedNote::StockIn, u"IL110428001"_s, 1640, nullptr));
    EXPECT_FALSE(saved);
    EXPECT_EQ(f.messages.texts(), QStringList{kPdfFailedText + path});
    // The failed save must also leave the directory standing, not remove it to make room.
    EXPECT_TRUE(QFileInfo(path).isDir());
}

TEST_F(NotePreview, NothingToPrintShowsAMessageAndNoPreview)
{
    // This note has a header and no lines, while the second number in the cases is not stored at
    // all; each has its own message.
    test::AddNote(f.db(), kStockIn, u"IL110428002"_s, {}, {});
    const struct {
        QString number;
        QString message;
    } cases[] = {{u"IL110428002"_s, kNoteWithoutLinesText}, {u"IL110428999"_s, kNoteNotFoundText + u"IL110428999"_s}};
    for (const auto& c : cases) {
        f.messages.shown.clear();
        EXPECT_FALSE(OpenNotePrintPreview(f.context, PrintedNote::StockIn, c.number, 0, nullptr));
        // A hard stop, since the next lines read element 0.
        ASSERT_EQ(f.messages.shown.size(), 1);
        EXPECT_EQ(f.messages.shown[0].text, c.message);
        EXPECT_EQ(f.messages.shown[0].caption, u"提示信息"_s);
        EXPECT_EQ(f.messages.shown[0].icon, QMessageBox::Warning);
    }
    // Checked once after the loop: neither case may have opened a window.
    EXPECT_TRUE(f.opener.windows.isEmpty());
}

TEST_F(NotePreview, ADatabaseErrorIsShownByTheErrorBox)
{
    // Only the line table goes. The note's header is still stored, so the failure comes from the
    // database and not from a note that is missing.
    ASSERT_TRUE(f.db().execDirect(u"DROP TABLE 入库单明细表"_s));
    EXPECT_FALSE(OpenNotePrintPreview(f.context, PrintedNote::StockIn, u"IL110428001"_s, 0, nullptr));
    ASSERT_EQ(f.messages.shown.size(), 1);
    // Critical sets a database error apart from the Warning shown for a note that cannot be
    // printed.
    EXPECT_EQ(f.messages.shown[0].icon, QMessageBox::Critical);
    EXPECT_FALSE(f.messages.shown[0].text.isEmpty());
    EXPECT_TRUE(f.opener.windows.isEmpty());
}

// Sample values for the header columns of every note type.
QVariant sampleValue(const QString& column, double total)
{
    static const QHash<QString, QString> texts{
        {u"交货单位"_s, u"华东五金机电有限公司"_s}, {u"领料部门"_s, u"装配车间"_s},
        {u"领用部门"_s, u"工程部"_s},               {u"返还单位"_s, u"华东五金机电有限公司"_s},
        {u"客户名称"_s, u"装配车间"_s},             {u"委托公司"_s, u"精工机械厂"_s},
        {u"收货单位"_s, u"东方商贸有限公司"_s},     {u"收料仓库"_s, u"原料库"_s},
        {u"出料仓库"_s, u"原料库"_s},               {u"调出仓库"_s, u"原料库"_s},
        {u"调入仓库"_s, u"成品库"_s},               {u"退货仓库"_s, u"原料库"_s},
        {u"盘盈损仓库"_s, u"原料库"_s},             {u"出库仓库"_s, u"原料库"_s},
        {u"发货仓库"_s, u"成品库"_s},               {u"摘要"_s, u"四月份生产用料"_s},
        {u"调拨原因"_s, u"库存调整"_s},             {u"直拨原因"_s, u"工地急用"_s},
        {u"退货原因"_s, u"领多退回"_s},             {u"入库类型"_s, u"材料入库"_s},
        {u"出库类型"_s, u"生产领用"_s},             {u"盘点盈状态"_s, u"盘盈"_s},
        {u"目标单编号"_s, u"IL110401001"_s},        {u"备注"_s, u"货到付款"_s},
        {u"制单人"_s, u"张三"_s},                   {u"经办人"_s, u"李四"_s},
        {u"审批人"_s, u"王五"_s},                   {u"审核人"_s, u"赵六"_s}};
    // Date columns are recognised by their ending, so differently named ones all get 2011-04-28 in
    // the stored form.
    if (column.endsWith(u"日期"_s))
        return StoredDate(QDate(2011, 4, 28));
    // The header's money columns get the sum of the lines, so the printed total agrees with the
    // rows above it.
    if (column == u"总金额"_s || column == u"金额合计"_s || column == u"退货金额"_s)
        return total;
    return texts.value(column);
}

// One PDF per layout in the build directory, to be looked at.
TEST(NotePdfs, EveryLayoutWritesItsPages)
{
    test::WindowFixture f;
    test::SetCompanyName(f.db(), u"华兴机械有限公司"_s);
    std::vector<test::NoteLine> lines = test::SampleLines();
    // A deliberately wide line for the narrow columns: a long name, a seven-digit quantity and its
    // amount, 1000000 × 1.25 = 1250000.
    lines.push_back({u"0040001"_s, u"双头螺柱及配套螺母垫圈组合件热镀锌高强度八点八级"_s, u"M12×80"_s, u"套"_s,
                     1000000, 1.25, 1250000, u"69012345678931234567"_s});
    for (const NoteLayout& layout : NoteLayouts()) {
        SCOPED_TRACE(layout.report.name.toStdString());
        const bool delivery = layout.note == PrintedNote::Delivery;
        // The tables to fill are taken from the layout itself; only delivery notes have lines of
        // another shape.
        const test::NoteTables tables{layout.headerTable, layout.numberColumn, layout.lineTable,
                                      delivery ? test::LineShape::Delivery : test::LineShape::Stock};
        // Stock-in alone gets 36 more lines and so runs on to a second page; every other layout
        // must fit on one.
        const bool model = layout.note == PrintedNote::StockIn;
        auto noteLines = lines;
        if (model)
            for (const auto& l : test::ManyLines(36))
                noteLines.push_back(l);
        double total = 0;
        for (const auto& l : noteLines)
            total += l.amount;
        // The condition matches no row, but the result still describes the columns. The header is
        // filled from that description, so no column list has to be kept here for each note type.
        Query columns(f.db(), u"SELECT * FROM "_s + layout.headerTable + u" WHERE 1 = 0"_s);
        ASSERT_TRUE(columns.exec());
        NamedValues header;
        const QSqlRecord record = columns.record();
        // The number column is passed over because AddNote gets the number as an argument of its
        // own.
        for (int i = 0; i < record.count(); ++i)
            if (record.fieldName(i) != layout.numberColumn)
                if (QVariant v = sampleValue(record.fieldName(i), total); !v.isNull())
                    header.push_back({record.fieldName(i), v});
        const QString number = u"XX110428001"_s;
        test::AddNote(f.db(), tables, number, header, noteLines);

        auto print = LayOutNote(f.db(), layout.note, number, total, QDate(2011, 5, 3));
        ASSERT_TRUE(print);
        // Two separate questions: the layout call must succeed, and it must not have refused the
        // note. The refusal can be read only after the first check.
        ASSERT_TRUE(print->refusal.isEmpty());
        // KESTROVA_PDF_DIR is joined to "/" at compile time, so the build has to define it as a
        // string literal.
        const QString path = QStringLiteral(KESTROVA_PDF_DIR "/") + layout.report.name + u".pdf"_s;
        ASSERT_TRUE(WriteReportPdf(print->pages, path));
        EXPECT_EQ(PdfPageCount(path), model ? 2 : 1);
    }
}

}  // namespace
}  // namespace kestrova
