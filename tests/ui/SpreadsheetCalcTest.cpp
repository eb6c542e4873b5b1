// 导出 of a list window and of a report window, the file opened by a real
// spreadsheet program: LibreOffice (headless) turns each exported .xlsx into
// csv as it shows the cells, quoting every text cell. Each cell must show
// what the grid shows; numbers and dates must be numbers there (unquoted),
// codes and names text (quoted); a SUM over a column must be the footer's.
// Without LibreOffice the test is skipped, unless it runs under CI.

#include "master/MasterData.h"
#include "period_reports/ui/StockCountWindow.h"
#include "period_reports/ui/FlowLedgerWindow.h"
#include "stock/NotePosting.h"
#include "lists/QueryModel.h"
#include "values/NumberFormat.h"
#include "support/Fixtures.h"
#include "support/TempDir.h"
#include "support/UiDoubles.h"
#include "ui/widgets/FooterGrid.h"
#include "ui/widgets/GridView.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace kestrova {
namespace {

// A csv field and whether it came quoted (text) or bare (a number or date).
struct Field {
    QString text;
    bool quoted = false;
};
using Record = QList<Field>;

QList<Record> ParseCsv(const QString& csv, QChar separator)
{
    QList<Record> records;
    Record record;
    Field field;
    bool inQuotes = false;
    bool any = false;
    for (qsizetype i = 0; i < csv.size(); ++i) {
        const QChar ch = csv.at(i);
        if (inQuotes) {
            if (ch == u'"' && i + 1 < csv.size() && csv.at(i + 1) == u'"') {
                field.text += u'"';
                ++i;
            } else if (ch == u'"') {
                inQuotes = false;
            } else {
                field.text += ch;
            }
            continue;
        }
        if (ch == u'"') {
            inQuotes = true;
            field.quoted = true;
            any = true;
        } else if (ch == separator) {
            record << field;
            field = {};
            any = true;
        } else if (ch == u'\n' || ch == u'\r') {
            if (ch == u'\r' && i + 1 < csv.size() && csv.at(i + 1) == u'\n')
                ++i;
            if (any || !field.text.isEmpty())
                records << (record << field);
            record.clear();
            field = {};
            any = false;
        } else {
            field.text += ch;
            any = true;
        }
    }
    if (any || !field.text.isEmpty())
        records << (record << field);
    return records;
}

// The filter of LibreOffice's csv export: fields separated by ';' (a number
// shown with grouping commas stays bare), quoted by '"', UTF-8, from line
// 1, every text cell quoted, cells saved as shown.
const QString kCsvFilter = u"csv:Text - txt - csv (StarCalc):59,34,76,1,,0,true,true,true"_s;

class SpreadsheetCalc : public ::testing::Test {
protected:
    static void SetUpTestSuite() { profile_ = new QTemporaryDir; }
    static void TearDownTestSuite()
    {
        delete profile_;
        profile_ = nullptr;
    }

    void SetUp() override
    {
        program_ = QStandardPaths::findExecutable(u"libreoffice"_s);
        if (program_.isEmpty()) {
            if (qEnvironmentVariableIsSet("CI"))
                FAIL() << "libreoffice is not installed (scripts/deps --server installs it)";
            GTEST_SKIP() << "libreoffice is not installed";
        }
        f.context.setOperatorName(u"张三"_s);
        const Actor who{u"管理员"_s, f.clock.now()};
        ASSERT_TRUE(AddWarehouse(f.db(), {u"01"_s, u"原料库"_s, {}, {}, u"原料"_s, u"王五"_s}, who));
        ASSERT_TRUE(AddWarehouse(f.db(), {u"02"_s, u"成品库"_s, {}, {}, u"成品"_s, u"赵六"_s}, who));
        ASSERT_TRUE(AddCategory(f.db(), u"001"_s, u"五金"_s, u"原料库"_s, who));
        ASSERT_TRUE(AddCategory(f.db(), u"002"_s, u"齿轮类"_s, u"成品库"_s, who));
    }

    // The .xlsx as LibreOffice shows it, as csv records.
    QList<Record> convert(const QString& xlsx)
    {
        QProcess office;
        office.setWorkingDirectory(out_.path());
        office.start(program_, {u"--headless"_s, u"-env:UserInstallation=file://"_s + profile_->path(),
                                u"--convert-to"_s, kCsvFilter, u"--outdir"_s, out_.path(), xlsx});
        // The first start of LibreOffice makes its profile: it may take a while.
        if (!office.waitForFinished(240000)) {
            office.kill();
            office.waitForFinished();
            ADD_FAILURE() << "libreoffice did not finish";
            return {};
        }
        const QString csv = out_.file(QFileInfo(xlsx).completeBaseName() + u".csv"_s);
        QFile file(csv);
        if (!file.open(QIODevice::ReadOnly)) {
            ADD_FAILURE() << "no csv from libreoffice: " << office.readAllStandardError().toStdString()
                          << office.readAllStandardOutput().toStdString();
            return {};
        }
        return ParseCsv(QString::fromUtf8(file.readAll()), u';');
    }

    // The exported file of a press on 导出.
    QString exportBy(QPushButton* button)
    {
        const qsizetype before = f.opener.documents.size();
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(f.opener.documents.size(), before + 1) << "the desktop is asked to open the file";
        EXPECT_TRUE(f.messages.shown.isEmpty()) << f.messages.last().toStdString();
        return f.opener.documents.value(before);
    }

    // Every cell of the converted sheet against the grid: titles, then each
    // row as the grid shows it; the columns titled in `numbers` and `dates`
    // bare, every other non-empty cell quoted.
    static void expectAsShown(const QList<Record>& sheet, FooterGrid& grid, const QSet<QString>& numbers,
                              const QSet<QString>& dates)
    {
        QTableView* view = grid.view();
        const auto* header = static_cast<GridHeader*>(view->horizontalHeader());
        QList<int> columns;
        QStringList titles;
        for (int visual = 0; visual < grid.model()->columnCount(); ++visual) {
            const int logical = header->logicalIndex(visual);
            if (!view->isColumnHidden(logical)) {
                columns << logical;
                titles << header->title(logical);
            }
        }
        ASSERT_EQ(sheet.size(), grid.model()->rowCount() + 1);
        ASSERT_EQ(sheet.at(0).size(), columns.size());
        for (qsizetype c = 0; c < columns.size(); ++c) {
            EXPECT_EQ(sheet.at(0).at(c).text.toStdString(), titles.at(c).toStdString());
            EXPECT_TRUE(sheet.at(0).at(c).quoted) << titles.at(c).toStdString();
        }
        for (int row = 0; row < grid.model()->rowCount(); ++row) {
            const Record& record = sheet.at(row + 1);
            ASSERT_EQ(record.size(), columns.size()) << "row " << row;
            for (qsizetype c = 0; c < columns.size(); ++c) {
                const QString shown = grid.cellText(grid.model()->index(row, columns.at(c)));
                const std::string where = titles.at(c).toStdString() + " of row " + std::to_string(row + 1);
                EXPECT_EQ(record.at(c).text.toStdString(), shown.toStdString()) << where;
                if (shown.isEmpty())
                    continue;
                const bool bare = numbers.contains(titles.at(c)) || dates.contains(titles.at(c));
                EXPECT_EQ(record.at(c).quoted, !bare) << where << (bare ? " is text" : " is no text");
            }
        }
    }

    // Cells of a column of the converted sheet, by title (the titles row apart).
    static QList<Field> column(const QList<Record>& sheet, const QString& title)
    {
        QList<Field> cells;
        if (sheet.isEmpty())
            return cells;
        qsizetype at = -1;
        for (qsizetype c = 0; c < sheet.at(0).size(); ++c)
            if (sheet.at(0).at(c).text == title)
                at = c;
        EXPECT_GE(at, 0) << title.toStdString();
        for (qsizetype r = 1; r < sheet.size() && at >= 0; ++r)
            cells << sheet.at(r).value(at);
        return cells;
    }

    static inline QTemporaryDir* profile_ = nullptr;
    QString program_;
    test::TempDir out_;
    test::WindowFixture f;
};

// The stock-take list: codes, Chinese names, quantities with grouping.
TEST_F(SpreadsheetCalc, AListWindowShowsAsItsGrid)
{
    const auto add = [&](const QString& warehouse, const QString& item, const QString& category, const QString& name,
                         double quantity, double cost) {
        ASSERT_TRUE(f.db().insert(u"物品库存表"_s, {{u"仓库"_s, warehouse},
                                                   {u"物品编号"_s, item},
                                                   {u"物品类别"_s, category},
                                                   {u"物品名称"_s, name},
                                                   {u"物品型号"_s, u"M8×30"_s},
                                                   {u"物品单位"_s, u"个"_s},
                                                   {u"物品数量"_s, quantity},
                                                   {u"平均成本"_s, cost}}));
    };
    add(u"原料库"_s, u"0010002"_s, u"五金"_s, u"六角垫片"_s, 1234.5, 2.5);
    add(u"原料库"_s, u"0010001"_s, u"五金"_s, u"螺栓, \"大号\""_s, 0.1 + 0.2, 0.125);
    add(u"成品库"_s, u"0020001"_s, u"齿轮类"_s, u"齿轮"_s, 1000000, 12.3456);

    TCheckLibValueForm window(f.context);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_EQ(window.model()->rowCount(), 3);
    const QString path = exportBy(window.BitBtn3);
    ASSERT_FALSE(path.isEmpty());
    const QList<Record> sheet = convert(path);
    QFile::remove(path);
    ASSERT_FALSE(sheet.isEmpty());

    expectAsShown(sheet, *window.DBGridEh1, {u"物品数量"_s, u"平均成本"_s}, {});
    // As the grid shows them: item codes keep their zeros, quantities their
    // grouping and three decimals, 0.1 + 0.2 is 0.3.
    const QList<Field> codes = column(sheet, u"物品编号"_s);
    const QList<Field> quantities = column(sheet, u"物品数量"_s);
    ASSERT_EQ(codes.size(), 3);
    ASSERT_EQ(quantities.size(), 3);
    EXPECT_EQ(codes.at(0).text, u"0010001"_s);
    EXPECT_EQ(column(sheet, u"物品名称"_s).value(0).text, u"螺栓, \"大号\""_s);
    EXPECT_EQ(quantities.at(0).text, u"0.300"_s);
    EXPECT_EQ(quantities.at(1).text, u"1,234.500"_s);
    EXPECT_EQ(quantities.at(2).text, u"1,000,000.000"_s);
}

// The flow ledger: dates, note numbers, amounts and the footer's sum.
TEST_F(SpreadsheetCalc, AReportWindowShowsAsItsGridAndSumsAsItsFooter)
{
    test::AddItem(f.db(), {u"0010001"_s, u"六角螺栓"_s, u"盒"_s, 2, {}, u"五金"_s});
    test::AddItem(f.db(), {u"0020001"_s, u"齿轮"_s, u"个"_s, 10, {}, u"齿轮类"_s});
    const auto post = [&](NoteKind kind, QDate date, const QString& item, double quantity, double price,
                          double amount, const QString& warehouse) {
        NoteHeader h;
        h.date = date;
        h.warehouse = warehouse;
        h.partner = u"华丰五金"_s;
        h.summary = u"月初补货"_s;
        auto number = NotePoster(f.db(), f.clock).post(kind, h, {{item, {}, {}, u"个"_s, price, quantity, amount, {}, {}}},
                                                       u"管理员"_s);
        ASSERT_TRUE(number) << number.message().toStdString();
    };
    post(NoteKind::StockIn, {2011, 4, 10}, u"0010001"_s, 10, 0.01, 0.1, u"原料库"_s);
    post(NoteKind::StockIn, {2011, 4, 11}, u"0010001"_s, 20, 0.01, 0.2, u"原料库"_s);
    post(NoteKind::StockOut, {2011, 4, 12}, u"0010001"_s, 4, 0.01, 0.04, u"原料库"_s);
    post(NoteKind::StockIn, {2011, 4, 20}, u"0020001"_s, 1234.5, 2.5, 3086.25, u"成品库"_s);

    TFlowNoteForm window(f.context);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTest::mouseClick(window.BitBtn1, Qt::LeftButton);  // 汇总
    ASSERT_EQ(window.model()->rowCount(), 4);
    FooterGrid& grid = *window.DBGridEh1;
    EXPECT_EQ(grid.footerText(8), u"3086.55"_s) << "入库金额";
    const QString path = exportBy(window.BitBtn3);
    ASSERT_FALSE(path.isEmpty());
    const QList<Record> sheet = convert(path);
    QFile::remove(path);
    ASSERT_FALSE(sheet.isEmpty());

    expectAsShown(sheet, grid,
                  {u"入库数量"_s, u"入库金额"_s, u"出库数量"_s, u"出库金额"_s, u"物品单价"_s, u"结存数量"_s,
                   u"结存金额"_s},
                  {u"日期"_s});
    // 齿轮 of 2011-04-20: a date, its quantity and amount as numbers.
    const QList<Field> dates = column(sheet, u"日期"_s);
    const QList<Field> names = column(sheet, u"物品名称"_s);
    const QList<Field> amounts = column(sheet, u"入库金额"_s);
    ASSERT_EQ(names.size(), 4);
    int gears = 0;
    for (qsizetype r = 0; r < names.size(); ++r) {
        if (names.at(r).text != u"齿轮"_s)
            continue;
        ++gears;
        EXPECT_EQ(dates.at(r).text, u"2011-04-20"_s);
        EXPECT_FALSE(dates.at(r).quoted);
        EXPECT_EQ(column(sheet, u"入库数量"_s).at(r).text, u"1234.500"_s);
        EXPECT_EQ(amounts.at(r).text, u"3086.25"_s);
    }
    EXPECT_EQ(gears, 1);
    // The note numbers are text, whatever digits they hold.
    for (const Field& number : column(sheet, u"单据编号"_s)) {
        EXPECT_FALSE(number.text.isEmpty());
        EXPECT_TRUE(number.quoted) << number.text.toStdString();
    }

    // A SUM over 入库金额 of the spreadsheet is the footer's sum.
    double sum = 0;
    for (const Field& amount : amounts) {
        bool ok = false;
        sum += amount.text.isEmpty() ? 0.0 : ParseFormatted(amount.text, &ok);
        EXPECT_TRUE(amount.text.isEmpty() || ok) << amount.text.toStdString();
    }
    EXPECT_EQ(FormatNumber(sum, u"##0.00"_s), grid.footerText(8));
    EXPECT_NEAR(sum, 3086.55, 1e-9);
}

}  // namespace
}  // namespace kestrova
