// The note types' declarations checked against each other: every column a
// note type, its entry form, its detail view or its printed voucher names is
// a column of its table, every control a form names exists in the window
// built from it, and every form's picker knows its mode word.

#include "app/WindowRegistry.h"
#include "print/NoteLayouts.h"
#include "query/NoteQueryForm.h"
#include "sales/ui/DeliveryLists.h"
#include "sales/ui/DeliveryForms.h"
#include "stock/ui/NoteEntryForm.h"
#include "stock/NoteForms.h"
#include "stock/NoteViews.h"
#include "store/Schema.h"
#include "support/UiDoubles.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kestrova {
namespace {

struct Declared {
    const NoteType* type;  // the note type the form saves
    NoteWindow form;
};

// The entry forms of the catalogue and the delivery note's windows.
std::vector<Declared> Forms()
{
    std::vector<Declared> out;
    for (const NoteType& t : NoteTypes())
        if (std::optional<NoteWindow> form = NoteFormOf(t.kind))
            out.push_back({&NoteTypeOf(form->kind), *form});
    for (const NoteWindow& form : {DeliveryEntryWindow(), DeliveryEditWindow(), ShipmentWindow()})
        out.push_back({&NoteTypeOf(form.kind), form});
    return out;
}

// The window of a form: from the registry, or (the delivery note's edit
// and shipment windows, opened from their lists) built directly.
std::unique_ptr<QDialog> WindowOf(AppContext& context, const QString& windowClass)
{
    if (const WindowFactory* make = FindWindowFactory(windowClass))
        return (*make)(context, nullptr);
    if (windowClass == u"TEditFahuoNoteForm"_s)
        return std::make_unique<TEditFahuoNoteForm>(context);
    if (windowClass == u"TEnterDoFanHuoNoteForm"_s)
        return std::make_unique<TEnterDoFanHuoNoteForm>(context);
    return nullptr;
}

bool HasColumn(const QString& table, const QString& column)
{
    const TableDef* t = Schema::instance().table(table);
    return t && t->column(column);
}

// Each note type is entered in its window; the delivery note in windows of
// its own, outside the catalogue.
TEST(NoteDeclarations, EachNoteTypeKnowsTheWindowItIsEnteredIn)
{
    const struct {
        NoteKind kind;
        const char* window;  // empty: none
    } cases[] = {
        {NoteKind::StockIn, "TEnterInLibNoteForm"},
        {NoteKind::StockOut, "TEnterOutLibNoteForm"},
        {NoteKind::Transfer, "TEnterAttemperNoteForm"},
        {NoteKind::DirectIssue, "TEnterDirectnessNoteForm"},
        {NoteKind::ReturnToSupplier, "TEnterExitNoteForm"},
        {NoteKind::ReturnToStock, "TEnterUntreadNoteForm"},
        {NoteKind::StockTakeProfit, "TEnterPanDianNoteForm"},
        {NoteKind::StockTakeLoss, "TEnterPanDianNoteForm"},
        {NoteKind::OutsourcingIssue, "TEnterWWOutNoteForm"},
        {NoteKind::OutsourcingReceipt, "TEnterWWInLibNoteForm"},
        {NoteKind::Delivery, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(NoteTypeOf(c.kind).name.toStdString());
        const std::optional<NoteWindow> form = NoteFormOf(c.kind);
        EXPECT_EQ(form ? form->windowClass : QString(), QString::fromUtf8(c.window));
    }
}

TEST(NoteDeclarations, EveryColumnANoteTypeNamesIsInItsTable)
{
    for (const NoteType& t : NoteTypes()) {
        SCOPED_TRACE(t.name.toStdString());
        for (const QString& column : {t.numberColumn, t.dateColumn, t.warehouseColumn, t.destinationColumn,
                                      t.partnerColumn, t.summaryCopyColumn, t.quantityTotalColumn, t.totalColumn,
                                      t.secondSignerColumn})
            if (!column.isEmpty()) {
                EXPECT_TRUE(HasColumn(t.headerTable, column)) << t.headerTable.toStdString() << "." << column.toStdString();
            }
        const LineColumns& c = t.lineColumns;
        for (const QString& column : {t.numberColumn, t.lineIdColumn, c.item, c.name, c.packing, c.unit, c.unitPrice,
                                      c.quantity, c.amount})
            EXPECT_TRUE(HasColumn(t.lineTable, column)) << t.lineTable.toStdString() << "." << column.toStdString();
    }
}

TEST(NoteDeclarations, EveryFieldOfAFormIsStoredInAColumnOfItsHeader)
{
    for (const Declared& d : Forms()) {
        SCOPED_TRACE(d.form.windowClass.toStdString());
        for (const HeaderField& f : d.form.fields) {
            const QString column = StoredColumn(*d.type, f);
            EXPECT_FALSE(column.isEmpty()) << f.name.toStdString();
            EXPECT_TRUE(HasColumn(d.type->headerTable, column))
                << f.name.toStdString() << " → " << d.type->headerTable.toStdString() << "." << column.toStdString();
        }
    }
}

TEST(NoteDeclarations, EveryColumnADetailViewShowsIsInItsHeader)
{
    for (const NoteType& t : NoteTypes()) {
        SCOPED_TRACE(t.name.toStdString());
        ASSERT_NE(t.view, nullptr);
        const NoteView& view = t.view();
        for (const auto* pairs : {&view.header, &view.signatures})
            for (const NoteViewPair& p : *pairs) {
                EXPECT_TRUE(HasColumn(t.headerTable, QString::fromUtf8(p.column)))
                    << p.label << " → " << t.headerTable.toStdString() << "." << p.column;
            }
    }
}

// A voucher's fields read the note's header row and its lines.
TEST(NoteDeclarations, EveryColumnAVoucherPrintsIsInItsTables)
{
    for (const NoteType& t : NoteTypes()) {
        const NoteLayout& layout = NoteLayoutOf(t.layout);
        SCOPED_TRACE(layout.report.name.toStdString());
        EXPECT_TRUE(HasColumn(layout.headerTable, layout.numberColumn));
        EXPECT_TRUE(HasColumn(layout.lineTable, layout.numberColumn));
        EXPECT_TRUE(HasColumn(layout.lineTable, layout.lineIdColumn));
        for (const ReportBand& band : layout.report.bands)
            for (const ReportItem& item : band.items) {
                if (item.source != TextSource::Field && item.source != TextSource::Sum)
                    continue;
                if (item.record == kHeaderRecord) {
                    EXPECT_TRUE(HasColumn(layout.headerTable, item.column)) << item.column.toStdString();
                } else if (item.record.isEmpty()) {
                    EXPECT_TRUE(HasColumn(layout.lineTable, item.column)) << item.column.toStdString();
                }
            }
    }
}

// A query window reads its note type's header table: its criteria, grid and
// orders name columns of it, and its controls are in the window.
TEST(NoteDeclarations, EveryColumnAQueryWindowNamesIsInItsHeader)
{
    test::WindowFixture f;
    for (const QueryWindow& w : {StockInQueryWindow(), StockOutQueryWindow(), TransferQueryWindow(),
                                 DirectIssueQueryWindow(), ReturnToSupplierQueryWindow(), ReturnToStockQueryWindow(),
                                 StockTakeQueryWindow(), DeliveryQueryWindow()}) {
        SCOPED_TRACE(w.windowClass.toStdString());
        const QString table = NoteTypeOf(w.kind).headerTable;
        QStringList columns;
        for (const QueryCriterion& c : w.criteria)
            columns << c.column;
        for (const QueryColumn& c : w.columns)
            columns << c.column;
        for (const QString& order : {w.order, w.orderWithCriterion})
            for (const QString& part : order.split(u',', Qt::SkipEmptyParts))
                columns << part.trimmed().section(u' ', 0, 0);
        for (const QString& column : columns)
            if (!column.isEmpty()) {
                EXPECT_TRUE(HasColumn(table, column)) << table.toStdString() << "." << column.toStdString();
            }
        std::unique_ptr<QDialog> window = WindowOf(f.context, w.windowClass);
        ASSERT_NE(window, nullptr);
        for (const QueryCriterion& c : w.criteria)
            for (const QString& name : {c.name, c.clears, c.pickerClears})
                if (!name.isEmpty()) {
                    EXPECT_NE(window->findChild<QWidget*>(name), nullptr) << name.toStdString();
                }
    }
}

TEST(NoteDeclarations, EveryFormsPickerKnowsItsModeWord)
{
    for (const Declared& d : Forms()) {
        SCOPED_TRACE(d.form.windowClass.toStdString());
        if (d.form.lines == LineSource::Loaded)
            continue;
        EXPECT_TRUE(PricingOfMode(d.form.lines, d.form.lineMode).has_value()) << d.form.lineMode.toStdString();
    }
}

// The registry builds each form's window under the form's class (the
// delivery note's edit and shipment windows are opened from their lists),
// and every control the form names (Enter chain, focus after a pick, the warehouse the
// lines come from) is a control of that window.
TEST(NoteDeclarations, EveryControlAFormNamesIsInItsWindow)
{
    test::WindowFixture f;
    for (const Declared& d : Forms()) {
        SCOPED_TRACE(d.form.windowClass.toStdString());
        std::unique_ptr<QDialog> window = WindowOf(f.context, d.form.windowClass);
        ASSERT_NE(window, nullptr);
        ASSERT_NE(qobject_cast<NoteEntryForm*>(window.get()), nullptr);
        EXPECT_EQ(window->objectName(), d.form.windowClass);
        QStringList named{d.form.linesFrom, d.form.secondSignerEnterTo};
        for (const HeaderField& field : d.form.fields)
            named << field.name << field.enterTo << field.focusAfterPick;
        for (const QString& name : named)
            if (!name.isEmpty()) {
                EXPECT_NE(window->findChild<QWidget*>(name), nullptr) << name.toStdString();
            }
    }
}

}  // namespace
}  // namespace kestrova
