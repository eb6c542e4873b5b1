/*
 * Fills the database with notes whose contents are known and reads a laid-out page back as texts,
 * so that tests can compare what was stored with what is printed. The writers insert a header row
 * and then its lines under the same number. The readers work on page items alone: they find a
 * label by its exact text and its neighbours by position, or gather texts by band and row. The
 * pointers they hand out point into the page, which must outlive them.
 */
#include "NoteFixture.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kestrova::test {

std::vector<NoteLine> SampleLines()
{
    // Each amount is quantity times price, kept to four decimals: 1234.5 × 15.123456 =
    // 18669.906432 is written as 18669.9064. The three add up to 22523.9064. The second line has
    // no packing difference to hide: only the third leaves that field empty.
    return {{u"0030002"_s, u"六角螺栓M8×30"_s, u"盒/100"_s, u"盒"_s, 12.5, 8.2, 102.5, u"6901234567890"_s},
            {u"0010001"_s, u"不锈钢板"_s, u"1.5mm"_s, u"张"_s, 1234.5, 15.123456, 18669.9064, u"6901234567891"_s},
            {u"0020005"_s, u"油漆"_s, QString(), u"桶"_s, 3, 1250.5, 3751.5, u"6901234567892"_s}};
}

std::vector<NoteLine> ManyLines(int count)
{
    std::vector<NoteLine> lines;
    // For i = 7 the code is 0010007, the name 物品7, the quantity 7 and the amount 14. The barcode
    // is 690 and ten padded digits.
    for (int i = 1; i <= count; ++i)
        lines.push_back({u"001%1"_s.arg(i, 4, 10, QChar(u'0')), u"物品%1"_s.arg(i), u"规格"_s, u"个"_s, double(i), 2.0,
                         2.0 * i, u"690%1"_s.arg(i, 10, 10, QChar(u'0'))});
    return lines;
}

// The gtest ASSERT macros return from the function they stand in, so this one must return void,
// and a failure ends only this function and not the calling test.
void AddNote(Database& db, const NoteTables& tables, const QString& number, const NamedValues& header,
             const std::vector<NoteLine>& lines)
{
    // The number comes from its own argument, so an empty `header` still gives a row with its key.
    NamedValues row{{tables.number, number}};
    row.insert(row.end(), header.begin(), header.end());
    ASSERT_TRUE(db.insert(tables.header, row));
    for (const NoteLine& l : lines) {
        // The two shapes name their columns differently, 物品 or 商品, and only the delivery shape
        // stores the barcode.
        Status s = tables.shape == LineShape::Stock
                       ? db.insert(tables.lines, {{tables.number, number},
                                                  {u"物品编号"_s, l.code},
                                                  {u"物品名称"_s, l.name},
                                                  {u"物品规格"_s, l.packing},
                                                  {u"物品单位"_s, l.unit},
                                                  {u"物品单价"_s, l.price},
                                                  {u"物品数量"_s, l.quantity},
                                                  {u"金额合计"_s, l.amount}})
                       : db.insert(tables.lines, {{tables.number, number},
                                                  {u"商品编号"_s, l.code},
                                                  {u"商品名称"_s, l.name},
                                                  {u"商品规格"_s, l.packing},
                                                  {u"商品单位"_s, l.unit},
                                                  {u"商品单价"_s, l.price},
                                                  {u"商品数量"_s, l.quantity},
                                                  {u"金额合计"_s, l.amount},
                                                  {u"条形码"_s, l.barcode}});
        ASSERT_TRUE(s) << s.message.toStdString();
    }
}

void SetCompanyName(Database& db, const QString& name)
{
    // Old rows go first, so a second call replaces the name instead of adding another company.
    ASSERT_TRUE(db.exec(u"DELETE FROM 公司信息"_s));
    ASSERT_TRUE(db.insert(u"公司信息"_s, {{u"公司名称"_s, name}}));
}

namespace {

// The limit is strict: tops at 20.0 and 20.9 share a line, 20.0 and 21.0 do not.
bool sameLine(const PageItem& a, const PageItem& b) { return std::fabs(a.rect.top() - b.rect.top()) < 1.0; }

// Only left edges are compared, so a text that starts at the label's own left edge is left out.
std::vector<const PageItem*> lineRightOf(const ReportPage& page, const PageItem& label)
{
    std::vector<const PageItem*> out;
    for (const PageItem& item : page.items)
        if (item.kind == ItemKind::Text && &item != &label && sameLine(item, label) &&
            item.rect.left() > label.rect.left())
            out.push_back(&item);
    std::sort(out.begin(), out.end(), [](auto* a, auto* b) { return a->rect.left() < b->rect.left(); });
    return out;
}

}  // namespace

// Matches the whole text, spaces and colon form included, and returns the first match in item
// order.
const PageItem* FindText(const ReportPage& page, const QString& text)
{
    for (const PageItem& item : page.items)
        if (item.kind == ItemKind::Text && item.text == text)
            return &item;
    return nullptr;
}

// No label and nothing to its right both give nullopt, which differs even from an empty string
// when compared.
std::optional<QString> TextRightOf(const ReportPage& page, const QString& label)
{
    const PageItem* found = FindText(page, label);
    if (!found)
        return std::nullopt;
    const auto right = lineRightOf(page, *found);
    if (right.empty())
        return std::nullopt;
    return right.front()->text;
}

// Differs from TextRightOf only when the line has two or more texts after the label, such as the
// words and then the figure.
std::optional<QString> LastOnLineOf(const ReportPage& page, const QString& label)
{
    const PageItem* found = FindText(page, label);
    if (!found)
        return std::nullopt;
    const auto right = lineRightOf(page, *found);
    if (right.empty())
        return std::nullopt;
    return right.back()->text;
}

std::vector<QStringList> DetailRows(const PageModel& model)
{
    std::vector<QStringList> rows;
    for (const ReportPage& page : model.pages) {
        std::vector<const PageItem*> texts;
        for (const PageItem& item : page.items)
            if (item.band == BandKind::Detail && item.kind == ItemKind::Text)
                texts.push_back(&item);
        // Items need not come row by row, and the loop below starts a new row at each change of
        // number, so they are grouped first. Texts with equal left edges keep their item order.
        std::stable_sort(texts.begin(), texts.end(), [](auto* a, auto* b) {
            return a->row != b->row ? a->row < b->row : a->rect.left() < b->rect.left();
        });
        // Starts afresh on each page, so a page's first text opens a new row whatever number the
        // last page ended on. Detail texts must not be numbered -1 themselves.
        int current = -1;
        for (const PageItem* item : texts) {
            if (item->row != current) {
                rows.emplace_back();
                current = item->row;
            }
            // An empty text still takes its place, which keeps the later columns at their index.
            rows.back() << item->text;
        }
    }
    return rows;
}

QStringList BandTexts(const ReportPage& page, BandKind band)
{
    QStringList out;
    for (const PageItem& item : page.items)
        if (item.band == band && item.kind == ItemKind::Text)
            out << item.text;
    return out;
}

}  // namespace kestrova::test
