// kestrova-cli post FILE: the notes of a JSON file, each through the checks
// of its note window and the posting service.
//
// The file is an array of notes:
//   [{"type": "入库单", "date": "2026-12-01", "收料仓库": "一号仓", "交货单位": "…",
//     "摘要": "…", "经办人": "…", "lines": [{"物品编号": "0101001", "物品数量": 10,
//     "物品单价": 2.5, "备注": ""}]}]
// Header keys are the columns of the note type's header table, line keys
// those of its line table. What the window fills itself is refused when the
// file gives it: the note number (made by the posting service), the totals
// and amounts (worked out from the lines), the item's name, 规格 and unit
// (from the item master or the warehouse's stock row, as the pickers fill
// them), a price the window does not let the user type.

#include "cli/Cli.h"

#include "stock/Ledger.h"
#include "stock/NoteForms.h"
#include "stock/NoteLinesModel.h"
#include "stock/NoteRules.h"
#include "values/GbkText.h"
#include "values/InputRules.h"
#include "store/NoteNumber.h"
#include "store/Operators.h"
#include "values/Rounding.h"
#include "store/Schema.h"
#include "store/SchemaManager.h"
#include "values/StoredDate.h"
#include "store/Transaction.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace kestrova::cli {

namespace {

const QString kTypeKey = u"type"_s;
const QString kDateKey = u"date"_s;
const QString kLinesKey = u"lines"_s;
// Matched by this fixed name, while the item, quantity and price keys come from the note type's
// lineColumns.
const QString kRemark = u"备注"_s;

// The names offered in refusals about the type key. Delivery notes are left out because readNote
// refuses them, and a name shared by several kinds is listed once.
QString typeNames()
{
    QStringList names;
    for (const NoteType& t : NoteTypes())
        if (t.kind != NoteKind::Delivery && !names.contains(t.name))
            names << t.name;
    return names.join(u"、"_s);
}

// One line as the file gives it.
struct FileLine {
    // Empty when the file gives none or null; makeReady then skips the master and stock lookups
    // and leaves the verdict to LineRefusal.
    QString item;
    // Unset when the key is absent. A null in the file is refused by figureOf, so it does not end
    // up here as "no quantity".
    std::optional<double> quantity;
    // Set only for windows whose price can be typed; when unset, the price that LineOf works out
    // stays.
    std::optional<double> price;
    QString remark;
    // Line table columns without special handling. makeReady copies them to the saved line of the
    // same index.
    NamedValues others;
};

// A note read from the file, before anything in the database is looked at.
struct FileNote {
    // Decides the tables and columns through type(). For a stock-take it can differ from
    // window.kind, because readNote picks profit or loss after the window is found.
    NoteKind kind = NoteKind::StockIn;
    NoteWindow window;
    NoteHeader header;
    QDate due;  // an outsourcing issue's 应收日期
    std::vector<FileLine> lines;

    const NoteType& type() const { return NoteTypeOf(kind); }
};

// A value of the file as a refusal quotes it (the start of a long one).
QString describe(const QJsonValue& v)
{
    // A QJsonDocument holds only an array or an object, so other values are wrapped in an array
    // and the brackets cut off again: 2.5 becomes [2.5], then "2.5".
    if (v.isString())
        return u"\"%1\""_s.arg(ShortQuote(v.toString()));
    return ShortQuote(QString::fromUtf8(QJsonDocument(QJsonArray{v}).toJson(QJsonDocument::Compact)).mid(1).chopped(1));
}

// A text value of a column: a JSON string within the column's width.
Result<QString> textOf(const QString& table, const QString& column, const QJsonValue& v)
{
    // Null and absent both give an empty text and no refusal; whether the field is required is
    // settled later, in makeReady.
    if (v.isNull() || v.isUndefined())
        return QString();
    if (!v.isString())
        return Status::failure(u"%1 应是文字, 不是 %2"_s.arg(column, describe(v)));
    const QString text = v.toString();
    // The width counts GBK bytes, not characters: "一号仓" takes 6. A width of zero or less means the
    // length is not checked.
    const int width = Schema::instance().textWidth(table, column);
    if (width > 0 && GbkWidth(text) > width)
        return Status::failure(
            u"%1 太长, 最多 %2 个字节(一个汉字两个字节): %3"_s.arg(column).arg(width).arg(ShortQuote(text)));
    if (HasControlCharacter(text))
        return Status::failure(ControlCharacterRefusal(column));
    return text;
}

// A figure: a finite JSON number within the bound every figure has.
Result<double> figureOf(const QString& column, const QJsonValue& v)
{
    // Null is not a double and is refused too, so a caller for which null means "no value" must
    // test for it first, as valueOf does.
    if (!v.isDouble() || !IsSensibleFigure(v.toDouble()))
        return Status::failure(u"%1 %2: %3"_s.arg(column, describe(v), NotePoster::kNotANumber));
    return v.toDouble();
}

// A date of a note: a real calendar date written yyyy-MM-dd, within the
// range the note windows take.
Result<QDate> dateOf(const QString& column, const QJsonValue& v, const QDate& missing)
{
    // Absent, null and blank text give the caller's fallback: today for the note's date, an
    // invalid date from valueOf so that the column stays empty.
    if (v.isNull() || v.isUndefined() || (v.isString() && v.toString().trimmed().isEmpty()))
        return missing;
    static const QRegularExpression shape(u"^\\d{4}-\\d{2}-\\d{2}$"_s);
    const QString text = v.isString() ? v.toString().trimmed() : QString();
    // The pattern fixes the shape and fromString checks the calendar: "2026-2-3" fails the first,
    // "2026-02-30" the second. A value that is not a string becomes an empty text and fails the
    // pattern.
    const QDate d = shape.match(text).hasMatch() ? QDate::fromString(text, u"yyyy-MM-dd"_s) : QDate();
    if (!d.isValid())
        return Status::failure(u"%1 不是有效的日期(应写成 yyyy-MM-dd): %2"_s.arg(column, describe(v)));
    if (!IsNoteDate(d))
        return Status::failure(NoteDateRefusal(column) + u" %1"_s.arg(describe(v)));
    return d;
}

// Any other column of a table, by its declared type.
Result<QVariant> valueOf(const QString& table, const ColumnDef& column, const QJsonValue& v)
{
    // Turns a JSON value into what the column stores. Null gives an empty QVariant for figures and
    // dates, but an empty text for text columns.
    switch (column.type) {
    case ColumnType::Text: {
        auto text = textOf(table, column.name, v);
        if (!text)
            return text.status();
        return QVariant(*text);
    }
    case ColumnType::Float: {
        if (v.isNull() || v.isUndefined())
            return QVariant();
        auto figure = figureOf(column.name, v);
        if (!figure)
            return figure.status();
        return QVariant(*figure);
    }
    case ColumnType::DateTime: {
        auto date = dateOf(column.name, v, {});
        if (!date)
            return date.status();
        return date->isValid() ? QVariant(StoredDate(*date)) : QVariant();
    }
    // These types leave the switch and meet the refusal below, so a file cannot set identifiers,
    // integers or flags through the general route.
    case ColumnType::Integer:
    case ColumnType::AutoIncrement:
    case ColumnType::YesNo:
        break;
    }
    return Status::failure(u"%1 不能由文件给出"_s.arg(column.name));
}

// Sorts each key of a line into a FileLine member, a refusal with its reason, or the general
// column route. The named columns must be tested before the table lookup, or columns the system
// fills would be accepted as ordinary ones. QJsonObject walks its keys in sorted order, so with
// several bad keys the one reported need not be the first in the file.
Result<FileLine> readLine(const FileNote& note, const QJsonValue& value)
{
    const NoteType& t = note.type();
    if (!value.isObject())
        return Status::failure(u"明细应是一个对象, 不是 %1"_s.arg(describe(value)));
    const TableDef* table = Schema::instance().table(t.lineTable);
    const LineColumns& c = t.lineColumns;
    FileLine line;
    const QJsonObject o = value.toObject();
    for (auto it = o.begin(); it != o.end(); ++it) {
        const QString key = it.key();
        const QJsonValue v = it.value();
        if (key == c.item) {
            if (!v.isString() && !v.isNull())
                return Status::failure(u"%1 应是文字, 不是 %2"_s.arg(key, describe(v)));
            // Trimmed so that a padded code still finds its item master and is recognised as a
            // duplicate in makeReady. A null becomes an empty code.
            line.item = v.toString().trimmed();
        } else if (key == c.quantity) {
            auto q = figureOf(key, v);
            if (!q)
                return q.status();
            line.quantity = *q;
        } else if (key == c.unitPrice) {
            // The price is refused even if it equals the average cost, since this window does not
            // take one from the user.
            if (!note.window.priceEditable)
                return Status::failure(u"%1的单价取自库存的平均成本, 文件中不能给出 %2"_s.arg(t.name, key));
            auto p = figureOf(key, v);
            if (!p)
                return p.status();
            line.price = *p;
        } else if (key == kRemark) {
            auto r = textOf(t.lineTable, key, v);
            if (!r)
                return r.status();
            line.remark = *r;
        } else if (key == c.name || key == c.packing || key == c.unit) {
            return Status::failure(u"%1 取自物品资料, 文件中不能给出"_s.arg(key));
        } else if (key == c.amount) {
            return Status::failure(u"%1 由单价乘数量算出, 文件中不能给出"_s.arg(key));
        } else if (key == t.numberColumn || key == t.lineIdColumn) {
            return Status::failure(u"%1 由系统生成, 文件中不能给出"_s.arg(key));
        } else if (const ColumnDef* column = table ? table->column(key) : nullptr) {
            // If the schema has no such table, column stays null and the key is refused as
            // unknown.
            auto v2 = valueOf(t.lineTable, *column, v);
            if (!v2)
                return v2.status();
            line.others.push_back({key, *v2});
        } else {
            return Status::failure(u"%1 不是%2明细的栏目"_s.arg(key, t.name));
        }
    }
    return line;
}

// Reads one note of the file; nothing in the database is looked at yet.
Result<FileNote> readNote(const QJsonValue& value, const QDate& today)
{
    // Works in stages: find the type, settle the kind, read the date, set the window's defaults,
    // sort the remaining keys, then read the lines. The first refusal ends the note.
    if (!value.isObject())
        return Status::failure(u"不是一张单据(应是一个对象): %1"_s.arg(describe(value)));
    const QJsonObject o = value.toObject();
    const QString typeName = o.value(kTypeKey).toString();
    if (typeName.isEmpty())
        return Status::failure(u"没有给出单据类型 type (%1)"_s.arg(typeNames()));
    const NoteType* type = nullptr;
    for (const NoteType& t : NoteTypes())
        if (t.name == typeName) {
            type = &t;
            break;
        }
    if (!type)
        return Status::failure(u"未知的单据类型: %1 (可用: %2)"_s.arg(ShortQuote(typeName), typeNames()));
    if (type->kind == NoteKind::Delivery)
        return Status::failure(u"送货单请在送货单窗口中录入, kestrova-cli 不保存送货单"_s);

    FileNote note;
    note.kind = type->kind;
    // The form is looked up with the kind found by name, before the stock-take's state can change
    // note.kind.
    note.window = *NoteFormOf(type->kind);
    // The stock-take's window decides profit or loss by its type buttons, stored in 盘点盈状态.
    if (note.window.kind == NoteKind::StockTakeProfit) {
        // An absent state or one that is not text reads as an empty string, so it is refused here
        // instead of falling into profit or loss.
        const QJsonValue state = o.value(kStockTakeStateColumn);
        if (state.toString() != kStockTakeProfit && state.toString() != kStockTakeLoss)
            return Status::failure(u"盘盈损单须给出 %1: \"%2\" 或 \"%3\""_s.arg(kStockTakeStateColumn, kStockTakeProfit,
                                                                              kStockTakeLoss));
        const bool profit = state.toString() == kStockTakeProfit;
        note.kind = StockTakeKind(profit);
    }
    // Taken only after the kind is settled, because the header table and all column names tested
    // below come from it.
    const NoteType& t = note.type();
    const TableDef* table = Schema::instance().table(t.headerTable);

    // A date left empty is saved as today, as the windows do.
    auto date = dateOf(kDateKey, o.value(kDateKey), today);
    if (!date)
        return date.status();
    note.header.date = *date;
    // The due date starts as today, not as the note's date; an outsourcing issue that gives 应收日期
    // replaces it below.
    note.due = today;

    // The window's own columns, with a combo's first text when the file has none.
    QSet<QString> ownColumns;
    // The default is added only when the file lacks the key, and the loop below adds the file's
    // value otherwise, so each such column enters others once.
    for (const HeaderField& f : note.window.fields)
        if (f.role == FieldRole::Column) {
            ownColumns.insert(f.column);
            if (!o.contains(f.column))
                note.header.others.push_back({f.column, f.initial});
        }

    for (auto it = o.begin(); it != o.end(); ++it) {
        const QString key = it.key();
        const QJsonValue v = it.value();
        if (key == kTypeKey || key == kDateKey || key == kLinesKey ||
            (key == kStockTakeStateColumn && note.window.kind == NoteKind::StockTakeProfit))
            continue;
        // Reads the value as text only when a branch below asks for it, so a figure or date column
        // is not refused for not being text. Fields the window trims are trimmed here too.
        const auto text = [&]() -> Result<QString> {
            auto read = textOf(t.headerTable, key, v);
            if (read && note.window.fields.end() != std::find_if(note.window.fields.begin(), note.window.fields.end(),
                                                                 [&](const HeaderField& f) {
                                                                     return f.trimmed && f.column == key;
                                                                 }))
                return read->trimmed();
            return read;
        };
        if (key == t.numberColumn)
            return Status::failure(u"单据编号由系统生成, 文件中不能给出 %1"_s.arg(key));
        if (key == t.dateColumn)
            return Status::failure(u"日期请用 date 给出, 不用 %1"_s.arg(key));
        if (key == t.quantityTotalColumn || key == t.totalColumn)
            return Status::failure(u"%1 由明细合计得出, 文件中不能给出"_s.arg(key));
        // A field of the form with a role (warehouse, destination, partner, summary) goes where the window puts it.
        const auto roleField =
            std::find_if(note.window.fields.begin(), note.window.fields.end(), [&](const HeaderField& f) {
                return f.role != FieldRole::Column && StoredColumn(t, f) == key;
            });
        // Must come before the general column route, which would put a warehouse or partner into
        // others instead of the header member that the later checks read.
        if (roleField != note.window.fields.end()) {
            auto read = text();
            if (!read)
                return read.status();
            SetHeaderValue(note.header, *roleField, *read);
            continue;
        }
        // Points at the header member for a signer's key, so that the signers share one reading
        // step below. It stays null for other keys.
        QString* field = nullptr;
        if (key == u"经办人"_s)
            field = &note.header.handler;
        else if (key == t.secondSignerColumn)
            field = &note.header.secondSigner;
        else if (key == u"制单人"_s) {
            // Where the window does not let the maker be typed, the name comes from the operator;
            // makeReady fills it in because the header is left empty.
            if (!note.window.makerTyped)
                return Status::failure(u"%1的制单人是操作员, 文件中不能给出(用 --operator 选择操作员)"_s.arg(t.name));
            field = &note.header.maker;
        }
        if (field) {
            auto read = text();
            if (!read)
                return read.status();
            *field = *read;
            continue;
        }
        // The copy column repeats the summary, so taking both from the file could make them
        // differ.
        if (key == t.summaryCopyColumn)
            return Status::failure(u"%1 与摘要相同, 请用 摘要 给出"_s.arg(key));
        // Kept apart from the header because makeReady passes it to CompleteOutsourcingIssue once
        // the lines and totals are known.
        if (note.kind == NoteKind::OutsourcingIssue && key == u"应收日期"_s) {
            auto due = dateOf(key, v, today);
            if (!due)
                return due.status();
            note.due = *due;
            continue;
        }
        if (note.kind == NoteKind::OutsourcingReceipt &&
            (key == u"应收日期"_s || key == u"应收数量"_s || key == u"实收数量"_s))
            return Status::failure(u"%1 由单据的日期和数量得出, 文件中不能给出"_s.arg(key));
        const ColumnDef* column = table ? table->column(key) : nullptr;
        if (!column)
            return Status::failure(u"%1 不是%2的栏目"_s.arg(key, t.name));
        // The window's own columns are read as text whatever type the table declares, with the
        // window's trimming; the remaining columns follow their declared type.
        if (ownColumns.contains(key)) {
            auto read = text();
            if (!read)
                return read.status();
            note.header.others.push_back({key, *read});
            continue;
        }
        auto other = valueOf(t.headerTable, *column, v);
        if (!other)
            return other.status();
        note.header.others.push_back({key, *other});
    }

    // Absent or null lines pass as an empty array and are judged in makeReady; any other value
    // that is not an array is refused here.
    const QJsonValue lines = o.value(kLinesKey);
    if (!lines.isUndefined() && !lines.isNull() && !lines.isArray())
        return Status::failure(u"lines 应是明细的数组"_s);
    const QJsonArray array = lines.toArray();
    for (qsizetype i = 0; i < array.size(); ++i) {
        auto line = readLine(note, array.at(i));
        // The line's reason gets its number counted from 1; the caller puts the note's position in
        // front of it.
        if (!line)
            return Status::failure(u"第%1行: %2"_s.arg(i + 1).arg(line.message()));
        note.lines.push_back(std::move(*line));
    }
    return note;
}

// The stock rows the note moves and its number's prefix, as lock keys.
QStringList lockKeysOf(const FileNote& note)
{
    // Only the item codes are filled in, since quantities, names and costs are not needed to name
    // the rows to lock and the database has not been read yet.
    std::vector<NoteLine> lines;
    for (const FileLine& l : note.lines)
        lines.push_back({l.item, {}, {}, {}, 0, 0, 0, {}, {}});
    // Notes whose types share a prefix give the same key, the same prefix from which
    // MakeNoteNumber makes the number.
    QStringList keys{u"note:"_s + note.type().prefix};
    keys << NotePoster::stockKeys(note.type(), note.header, lines);
    return keys;
}

// A note with its lines filled, totals set and checks passed, in the form that NotePoster's post
// and write take.
struct Ready {
    NoteKind kind;
    NoteHeader header;
    std::vector<NoteLine> lines;
};

// A failed query comes back as a status, so the caller can tell a database error from a name that
// is not in the list.
Result<bool> warehouseKnown(Database& db, const QString& name)
{
    auto found = db.scalar(u"SELECT COUNT(*) FROM 仓库信息表 WHERE 仓库名称 = ?"_s, {name});
    if (!found)
        return found.status();
    return found->toLongLong() > 0;
}

// The note made ready as its window would save it: required fields, the
// warehouses of the warehouse list, lines filled as the pickers fill them
// and checked as the window checks them, the totals of the footer.
Result<Ready> makeReady(Database& db, const FileNote& note, const QString& operatorName)
{
    const NoteType& t = note.type();
    const NoteWindow& w = note.window;
    // Works on a copy, since the all-or-nothing run may call this again for the same note and must
    // start from the file's values each time.
    NoteHeader header = note.header;
    // 制单人 is the operator unless the window lets it be typed and the file names one.
    if (header.maker.isEmpty())
        header.maker = operatorName;

    // Runs after the maker is filled in, so a maker left to the operator does not count as
    // missing. The refusal is the field's own wording.
    if (const HeaderField* missing =
            FirstMissingField(w, [&header](const HeaderField& f) { return HeaderValue(header, f); }))
        return Status::failure(missing->required);
    // The windows take warehouses from the warehouse list only.
    for (const QString* warehouse : {&header.warehouse, &header.destination}) {
        // An empty name is no error here: a field the window requires was already refused above,
        // and the others may stay empty.
        if (warehouse->isEmpty())
            continue;
        auto known = warehouseKnown(db, *warehouse);
        if (!known)
            return known.status();
        if (!*known)
            return Status::failure(u"仓库\"%1\"不在仓库信息表中"_s.arg(ShortQuote(*warehouse)));
    }

    NoteLinesModel model;
    QSet<QString> items;
    // A line mode without a pricing of its own counts as typed pricing.
    const LinePricing pricing = PricingOfMode(w.lines, w.lineMode).value_or(LinePricing::Typed);
    // A note without lines is checked as the window checks its one empty line.
    std::vector<FileLine> lines = note.lines;
    if (lines.empty())
        lines.push_back({});
    QStringList wanted;
    for (const FileLine& l : lines)
        if (!l.item.isEmpty())
            wanted << l.item;
    // All the masters are read in one call before the loop, so the lines below look them up
    // without a query each.
    auto masters = ReadItemMasters(db, wanted);
    if (!masters)
        return masters.status();
    for (size_t i = 0; i < lines.size(); ++i) {
        const FileLine& l = lines[i];
        const auto refuse = [i](const QString& why) { return Status::failure(u"第%1行: %2"_s.arg(i + 1).arg(why)); };
        PickedLine picked;
        picked.item = l.item;
        picked.quantity = l.quantity;
        picked.remark = l.remark;
        if (!l.item.isEmpty()) {
            // The set spans the whole note, so the second line with a code is refused even if its
            // price or remark differs.
            if (items.contains(l.item))
                return refuse(kItemPickedTwice + u" (物品编号 %1)"_s.arg(ShortQuote(l.item)));
            items.insert(l.item);
            const auto master = masters->constFind(l.item);
            // The item must be in the master list even when its name, unit and cost are then taken
            // from the stock row.
            if (master == masters->constEnd())
                return refuse(u"物品编号 %1 不在物品资料中"_s.arg(ShortQuote(l.item)));
            PickRow row{.item = l.item};
            if (w.lines == LineSource::Stock) {
                // The stock picker lists the warehouse's stock rows.
                Query stock(db, u"SELECT 物品名称, 物品型号, 物品单位, 物品数量, 平均成本 FROM 物品库存表 WHERE 仓库 = ? AND "
                                u"物品编号 = ? ORDER BY 自动编号"_s);
                if (Status s = stock.exec({header.warehouse, l.item}); !s)
                    return s;
                // Only the first row in 自动编号 order is used if the warehouse has several for the
                // item; none at all is a refusal.
                if (!stock.next())
                    return refuse(u"仓库\"%1\"中没有物品 %2 的库存"_s.arg(ShortQuote(header.warehouse), ShortQuote(l.item)));
                row.name = stock.text(u"物品名称"_s);
                row.packing = stock.text(u"物品型号"_s);
                row.unit = stock.text(u"物品单位"_s);
                row.stockQuantity = stock.number(u"物品数量"_s);
                row.averageCost = stock.number(u"平均成本"_s);
            } else {
                row.name = master->name;
                row.packing = master->packing;
                row.unit = master->unit;
                row.purchasePrice = master->purchasePrice;
            }
            // LineOf replaces the whole of picked, so the quantity and remark set earlier must be
            // put back. A price from the file then overrides the one worked out here.
            picked = LineOf(row, pricing);
            picked.quantity = l.quantity;
            picked.remark = l.remark;
            if (l.price)
                picked.unitPrice = l.price;
        }
        const int row = model.append(picked);
        // The checks look at the line as the model holds it, which is what noteLines() will hand
        // on for saving, not at the file's raw figures.
        const NoteLinesModel::Line& entered = model.line(row);
        // The stock is checked by the posting service, on the row as it stands in its transaction.
        if (const QString refusal = LineRefusal(t, {entered.item, entered.quantity, entered.price, std::nullopt});
            !refusal.isEmpty())
            return refuse(refusal);
    }
    std::vector<NoteLine> saved = model.noteLines();
    // The extra columns do not pass through the model and are joined by index, so the model must
    // return its lines in the order they were appended, one for each.
    for (size_t i = 0; i < saved.size(); ++i)
        saved[i].others = lines[i].others;
    // Totals come from the finished lines and must be set before the checks below, which look at
    // the header as it will be saved.
    SetNoteTotals(header, saved);

    if (note.kind == NoteKind::OutsourcingIssue)
        CompleteOutsourcingIssue(header, note.due);
    // Each line's figures may pass alone while a product or sum does not, so header and lines are
    // tested once more together.
    if (!NotePoster::sensible(header, saved))
        return Status::failure(NotePoster::kNotANumber);
    if (QString refused = NotePoster::valueRefusal(NoteTypeOf(note.kind), header, saved); !refused.isEmpty())
        return Status::failure(refused);
    return Ready{note.kind, header, saved};
}

// Accepts any JSON value: a value that is not an object, or one whose type is not text, gives an
// empty name, which refusedLine leaves out.
QString typeNameOf(const QJsonValue& value)
{
    return value.isObject() ? ShortQuote(value.toObject().value(kTypeKey).toString()) : QString();
}

// The first key written twice in one object of a JSON text that parsed,
// with its line; empty when there is none. Keys are compared as decoded.
QString RepeatedKey(const QByteArray& json)
{
    // One frame for each open object or array, so the same key in two different lines is no
    // repeat.
    struct Frame {
        bool object;
        // True after "{" or a comma in an object and false once a key is read; this tells a key
        // from a string value.
        bool expectKey;
        QSet<QString> keys;
    };
    std::vector<Frame> frames;
    int line = 1;
    for (qsizetype i = 0; i < json.size(); ++i) {
        const char c = json.at(i);
        if (c == '\n') {
            ++line;
        } else if (c == '{' || c == '[') {
            frames.push_back({c == '{', c == '{', {}});
        } else if (c == '}' || c == ']') {
            if (!frames.empty())
                frames.pop_back();
        } else if (c == ',') {
            if (!frames.empty() && frames.back().object)
                frames.back().expectKey = true;
        } else if (c == '"') {
            // Jumps from the opening quote to the closing one, so braces, commas and colons inside
            // a string do not touch the frames. An escaped quote does not end it: in "a\"b" the
            // scan stops at the last quote.
            const qsizetype start = i + 1;
            qsizetype end = start;
            bool escaped = false;
            for (; end < json.size(); ++end) {
                if (escaped)
                    escaped = false;
                else if (json.at(end) == '\\')
                    escaped = true;
                else if (json.at(end) == '"')
                    break;
            }
            i = end;
            if (frames.empty() || !frames.back().object || !frames.back().expectKey)
                continue;
            frames.back().expectKey = false;
            // The string decoded as the parser decodes it.
            const QJsonDocument one =
                QJsonDocument::fromJson('[' + json.mid(start - 1, end - start + 2) + ']');
            const QString key = one.array().at(0).toString();
            if (frames.back().keys.contains(key))
                return u"第%1行: 同一个对象中的键 \"%2\" 出现了两次"_s.arg(line).arg(ShortQuote(key));
            frames.back().keys.insert(key);
        }
    }
    return {};
}

// Takes a position counted from 0 and prints it from 1. Type and reason go in through one arg
// call, so a "%1" quoted from the file is not replaced.
QString refusedLine(qsizetype position, const QString& typeName, const QString& reason)
{
    const QString type = typeName.isEmpty() ? QString() : typeName + u" "_s;
    return u"第%1张 %2未保存: %3\n"_s.arg(position + 1).arg(type, reason);
}

}  // namespace

// Arguments, operator and file are settled first, and a failure there returns kUsage with nothing
// saved. After that the notes are saved one by one or all together; kDone means each of them was
// saved, otherwise the result is kRefused.
int RunPost(CliContext& context, const QStringList& args)
{
    bool allOrNothing = false;
    QString operatorCode = kAdministratorCode;
    QString file;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == u"--all-or-nothing"_s) {
            // An "--operator" with nothing after it matches no branch that takes options and ends
            // in the usage message, as does a second file name.
            allOrNothing = true;
        } else if (a == u"--operator"_s && i + 1 < args.size()) {
            operatorCode = args[++i];
        } else if (a.startsWith(u"--operator="_s)) {
            // 11 is the length of "--operator=".
            operatorCode = a.mid(11);
        } else if (!a.startsWith(u'-') && file.isEmpty()) {
            file = a;
        } else {
            context.err << u"post: 不明白的参数 %1\n"_s.arg(a) << HelpText(u"post"_s);
            return kUsage;
        }
    }
    if (file.isEmpty()) {
        context.err << u"post: 缺少单据文件\n"_s << HelpText(u"post"_s);
        return kUsage;
    }
    auto named = OperatorNameByCode(context.db, operatorCode);
    // Two different failures: the lookup itself failed, or it worked and found no such operator.
    // Hence the double dereference below.
    if (!named) {
        context.err << Explained(named.status(), u"读取操作员时数据库出错"_s) << u"\n"_s;
        return kUsage;
    }
    if (!*named) {
        context.err << u"操作员代号 %1 不存在\n"_s.arg(ShortQuote(operatorCode));
        return kUsage;
    }
    const QString operatorName = **named;

    QFile in(file);
    if (!in.open(QIODevice::ReadOnly)) {
        context.err << u"无法读取文件 %1\n"_s.arg(file);
        return kUsage;
    }
    QJsonParseError parseError;
    const QByteArray text = in.readAll();
    const QJsonDocument doc = QJsonDocument::fromJson(text, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        context.err << u"文件 %1 不是有效的 JSON (第 %2 个字节附近)\n"_s.arg(file).arg(parseError.offset);
        return kUsage;
    }
    // A key given twice in one object would be read as its last value.
    if (const QString repeated = RepeatedKey(text); !repeated.isEmpty()) {
        context.err << u"文件 %1 %2\n"_s.arg(file, repeated);
        return kUsage;
    }
    if (!doc.isArray()) {
        context.err << u"文件 %1 应是单据的数组 [ {…}, {…} ]\n"_s.arg(file);
        return kUsage;
    }
    const QJsonArray notes = doc.array();
    // An empty array is reported as kRefused, so a script does not take a file without notes for a
    // successful run.
    if (notes.isEmpty()) {
        context.out << u"文件中没有单据\n"_s;
        return kRefused;
    }
    // Read once, so that notes without a date get the same day even if the run passes midnight.
    const QDate today = context.clock.today();
    NotePoster poster(context.db, context.clock);

    if (!allOrNothing) {
        int posted = 0;
        for (qsizetype i = 0; i < notes.size(); ++i) {
            const QString typeName = typeNameOf(notes.at(i));
            auto note = readNote(notes.at(i), today);
            // A refused note is reported and skipped; the notes saved before it stay saved and
            // those after it are still tried.
            if (!note) {
                context.out << refusedLine(i, typeName, note.message());
                continue;
            }
            auto ready = makeReady(context.db, *note, operatorName);
            if (!ready) {
                context.out << refusedLine(i, typeName, Explained(NotePoster::forOperator(ready.status())));
                continue;
            }
            // Each note is made ready after the previous one was posted, so it sees the stock that
            // note left behind.
            auto saved = poster.post(ready->kind, ready->header, ready->lines, operatorName);
            if (!saved) {
                context.out << refusedLine(i, typeName, Explained(saved.status()));
                continue;
            }
            ++posted;
            context.out << u"第%1张 %2 %3 已保存\n"_s.arg(i + 1).arg(typeName, *saved);
            context.out.flush();  // each note as it is saved, for whoever follows the output
        }
        context.out << u"共 %1 张单据: 已保存 %2 张, 未保存 %3 张\n"_s.arg(notes.size()).arg(posted).arg(notes.size() - posted);
        return posted == notes.size() ? kDone : kRefused;
    }

    // All notes in one transaction: the first refusal leaves the database as it was.
    const QString nothingSaved = u"整个文件的单据都没有保存 (--all-or-nothing)\n"_s;
    // The whole file is read before the transaction begins, so a mistake in the file is found
    // without opening one, and the lock keys of all notes are known together.
    std::vector<FileNote> read;
    QStringList keys;
    for (qsizetype i = 0; i < notes.size(); ++i) {
        auto note = readNote(notes.at(i), today);
        if (!note) {
            context.out << refusedLine(i, typeNameOf(notes.at(i)), note.message()) << nothingSaved;
            return kRefused;
        }
        keys << lockKeysOf(*note);
        read.push_back(std::move(*note));
    }
    constexpr int kAttempts = 8;
    // Holds the latest failure for the message after the loop, which is reached by a failure that
    // cannot be retried or when the attempts run out.
    Status last;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        WriteTransaction tx(context.db);
        if (last = tx.begin(); !last) {
            if (last.retryable())
                continue;
            break;
        }
        // Locks are taken before makeReady reads stock and MakeNoteNumber makes a number, so both
        // work on rows already held. All keys go in one call.
        if (last = tx.lock(keys); !last) {
            if (last.retryable())
                continue;
            break;
        }
        // Declared inside the attempt, so numbers made in an attempt that is thrown away are not
        // reported.
        QStringList numbers;
        // A continue inside the inner loop would only move to the next note; this flag carries the
        // retry out to the attempt loop.
        bool again = false;
        for (size_t i = 0; i < read.size(); ++i) {
            const QString typeName = typeNameOf(notes.at(static_cast<qsizetype>(i)));
            // Read inside the transaction: a note may take from the stock an earlier one brought in.
            auto ready = makeReady(context.db, read[i], operatorName);
            Status failed = ready ? Status(Status::success()) : ready.status();
            if (ready) {
                const NoteType& type = NoteTypeOf(ready->kind);
                // The number is made here because write takes it as an argument, while post in the
                // other mode returns the one it made. Earlier notes of this transaction are
                // already written at this point.
                auto number = MakeNoteNumber(context.db, type.prefix, today);
                if (!number)
                    failed = number.status();
                else if (Status s = poster.write(type, *number, ready->header, ready->lines, operatorName); !s)
                    failed = s;
                else
                    numbers << *number;
            }
            // A Status is true on success, so this branch handles the failure, whether from
            // makeReady, the number or the write.
            if (!failed) {
                tx.rollback();
                // A retryable failure starts the whole file again, not just this note, because the
                // rollback has undone the earlier ones too.
                if (failed.retryable()) {
                    last = failed;
                    again = true;
                    break;
                }
                context.out << refusedLine(static_cast<qsizetype>(i), typeName, Explained(NotePoster::forOperator(failed)))
                            << nothingSaved;
                return kRefused;
            }
        }
        if (again)
            continue;
        // The commit can fail as well, so the lines saying "已保存" are printed only after it
        // succeeds.
        if (last = tx.commit(); !last) {
            if (last.retryable())
                continue;
            break;
        }
        // numbers has one entry for each note in file order, since an attempt that misses one does
        // not get this far.
        for (qsizetype i = 0; i < notes.size(); ++i)
            context.out << u"第%1张 %2 %3 已保存\n"_s.arg(i + 1).arg(typeNameOf(notes.at(i)), numbers.at(i));
        context.out << u"共 %1 张单据, 全部已保存\n"_s.arg(notes.size());
        return kDone;
    }
    context.out << u"保存失败: %1\n"_s.arg(Explained(NotePoster::forOperator(last))) << nothingSaved;
    return kRefused;
}

}  // namespace kestrova::cli
