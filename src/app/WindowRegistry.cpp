/*
 * Turns a window's class name into a function that creates the window. A single hash is built on
 * the first lookup from three sources in a fixed order: the table written out here, the
 * master-data grids, and the note forms whose names are still free. After that it is only read, so
 * FindWindowFactory can hand out pointers into it. No window is created until a caller runs the
 * factory it was given.
 */
#include "app/WindowRegistry.h"

#include "app/ChangePasswordForm.h"
#include "app/OperatorWindow.h"
#include "app/AccountSetWindow.h"
#include "master/ui/OpeningBalanceWindow.h"
#include "app/HelpForms.h"
#include "app/DataInitializationWindow.h"
#include "app/ItemImportWindow.h"
#include "app/OperationLogWindow.h"
#include "app/StockExportWindow.h"
#include "master/ui/PhraseWindow.h"
#include "query/NoteQueryForm.h"
#include "query/NotesByItemForm.h"
#include "query/StockItemQueryForm.h"
#include "period_reports/ui/StockCountWindow.h"
#include "period_reports/ui/AnalysisForms.h"
#include "period_reports/ui/MonthlyClosingWindow.h"
#include "period_reports/ui/NoteStatisticsWindow.h"
#include "period_reports/ui/FlowLedgerWindow.h"
#include "period_reports/ui/StockAlarmWindow.h"
#include "period_reports/ui/StockStatusForms.h"
#include "outsourcing/ui/OutsourcingForms.h"
#include "outsourcing/ui/OutsourcingQueries.h"
#include "sales/ui/CustomerWindows.h"
#include "sales/ui/DeliveredStatisticsWindow.h"
#include "sales/ui/DeliveryForms.h"
#include "sales/ui/DeliveryLists.h"
#include "master/ui/MasterGrid.h"
#include "master/ui/CompanyWindow.h"
#include "master/ui/CategoryWindow.h"
#include "master/ui/ItemWindow.h"
#include "master/ui/BinWindow.h"
#include "stock/NoteForms.h"
#include "stock/NoteTypes.h"
#include "stock/ui/NoteEntryForm.h"
#include "stock/ui/TransferNoteWindow.h"
#include "stock/ui/ReturnToSupplierNoteWindow.h"
#include "stock/ui/StockTakeNoteWindow.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace kestrova {

namespace {

// Wraps a constructor call in a factory. Window must derive from QDialog and be constructible from
// (AppContext&, QWidget*), or the table below does not compile. The caller owns the result through
// the unique_ptr, even when it passes a parent.
template <class Window>
WindowFactory make()
{
    return [](AppContext& context, QWidget* parent) { return std::make_unique<Window>(context, parent); };
}

// The hash is a function-local static, so the lambda runs once, on the first call, and
// MasterGrids() and NoteTypes() are not asked by this code before then. The windows inside the
// lambda is a separate, still changeable hash that becomes the constant outer one.
const QHash<QString, WindowFactory>& registry()
{
    static const QHash<QString, WindowFactory> windows = [] {
    // The keys are plain strings that callers search by, so renaming a C++ class does not change
    // its key. Key and class may differ: TFindInLibNoteForm creates a
    // NoteQueryWindow<StockInQueryWindow>. If a key were listed twice, the later entry would win.
    QHash<QString, WindowFactory> windows{
        {u"TEnterUserForm"_s, make<TEnterUserForm>()},
        {u"TChangePasswordForm"_s, make<TChangePasswordForm>()},
        {u"TSelectLibForm"_s, make<TSelectLibForm>()},
        {u"TInitDataForm"_s, make<TInitDataForm>()},
        {u"TInitFactoryInfoForm"_s, make<TInitFactoryInfoForm>()},
        {u"TListHelpForm"_s, make<TListHelpForm>()},
        {u"TAbortSoftForm"_s, make<TAbortSoftForm>()},
        {u"TLinkMessageForm"_s, make<TLinkMessageForm>()},
        {u"TListWasterBookForm"_s, make<TListWasterBookForm>()},
        {u"TOutDataForm"_s, make<TOutDataForm>()},
        {u"TInitStorageInfoForm"_s, make<TInitStorageInfoForm>()},
        {u"TInitProdObjectInfoForm"_s, make<TInitProdObjectInfoForm>()},
        {u"TInitProduceInfoForm"_s, make<TInitProduceInfoForm>()},
        {u"TInitBessInfoForm"_s, make<TInitBessInfoForm>()},
        {u"TInitCompanyInfoForm"_s, make<TInitCompanyInfoForm>()},
        {u"TInitBeginDataForm"_s, make<TInitBeginDataForm>()},
        {u"TEnterAttemperNoteForm"_s, make<TEnterAttemperNoteForm>()},
        {u"TEnterExitNoteForm"_s, make<TEnterExitNoteForm>()},
        {u"TEnterPanDianNoteForm"_s, make<TEnterPanDianNoteForm>()},
        {u"TFindInLibNoteForm"_s, make<NoteQueryWindow<StockInQueryWindow>>()},
        {u"TFindOutLibNoteForm"_s, make<NoteQueryWindow<StockOutQueryWindow>>()},
        {u"TFindAttemperNoteForm"_s, make<NoteQueryWindow<TransferQueryWindow>>()},
        {u"TFindDirectnessNoteForm"_s, make<NoteQueryWindow<DirectIssueQueryWindow>>()},
        {u"TFindExitNoteForm"_s, make<NoteQueryWindow<ReturnToSupplierQueryWindow>>()},
        {u"TFindUntreadNoteForm"_s, make<NoteQueryWindow<ReturnToStockQueryWindow>>()},
        {u"TFindCheckInOutNoteForm"_s, make<NoteQueryWindow<StockTakeQueryWindow>>()},
        {u"TDirNoteForm"_s, make<TDirNoteForm>()},
        {u"TFindProducInfoForm"_s, make<TFindProducInfoForm>()},
        {u"TCheckLibValueForm"_s, make<TCheckLibValueForm>()},
        {u"TCountLibInfoForm"_s, make<TCountLibInfoForm>()},
        {u"TFlowNoteForm"_s, make<TFlowNoteForm>()},
        {u"TCountNoteForm"_s, make<TCountNoteForm>()},
        {u"TAnsyToLibInfoForm"_s, make<TAnsyToLibInfoForm>()},
        {u"TAnsyToDelpementForm"_s, make<TAnsyToDelpementForm>()},
        {u"TAnsyToWorkerForm"_s, make<TAnsyToWorkerForm>()},
        {u"TAnsyToProduceForm"_s, make<TAnsyToProduceForm>()},
        {u"TAnsyToPrivoForm"_s, make<TAnsyToPrivoForm>()},
        {u"TLibAlarmForm"_s, make<TLibAlarmForm>()},
        {u"TListLibForm"_s, make<TListLibForm>()},
        {u"TListProducInfoForm"_s, make<TListProducInfoForm>()},
        {u"TEnterFahuoNoteForm"_s, make<TEnterFahuoNoteForm>()},
        {u"TListFahuoNoteEditForm"_s, make<TListFahuoNoteEditForm>()},
        {u"TListFaHuoNoteToDOForm"_s, make<TListFaHuoNoteToDOForm>()},
        {u"TCountFaHuoNoteForm"_s, make<TCountFaHuoNoteForm>()},
        {u"TFindFahuoNoteForm"_s, make<NoteQueryWindow<DeliveryQueryWindow>>()},
        {u"TEnterClientForm"_s, make<TEnterClientForm>()},
        {u"TEnterWWOutNoteForm"_s, make<TEnterWWOutNoteForm>()},
        {u"TEnterWWInLibNoteForm"_s, make<TEnterWWInLibNoteForm>()},
        {u"TFindWWNoteForm"_s, make<TFindWWNoteForm>()},
        {u"TCountWWNoteForm"_s, make<TCountWWNoteForm>()},
        {u"TEnterWWUnitForm"_s, make<TEnterWWUnitForm>()},
    };
    // A master-data grid is its description, under its class name.
    for (const MasterGridDescription& grid : MasterGrids())
        windows.insert(grid.objectName, [grid](AppContext& context, QWidget* parent) {
            // The capture copies the description, so the factory does not depend on the list that
            // MasterGrids() returned. Unlike the note forms below, a grid is inserted without a
            // check for its name: insert replaces the value of an existing key, so a grid named
            // like an entry of the table would take its place.
            return std::make_unique<MasterGrid>(context, grid, parent);
        });
    // A note form without rules of its own is its window, under its class name.
    for (const NoteType& type : NoteTypes())
        if (const auto form = NoteFormOf(type.kind); form && !windows.contains(form->windowClass))
            windows.insert(form->windowClass, [form = *form](AppContext& context, QWidget* parent) {
                // The form is copied into the factory because the outer variable ends with its
                // loop step, long before a window is asked for. The contains test lets earlier
                // entries win: were a form's windowClass TEnterExitNoteForm, the window from the
                // table would stay. It also means that of two note types sharing one windowClass,
                // the first supplies the form.
                return std::make_unique<NoteEntryForm>(context, form, parent);
            });
    return windows;
    }();
    return windows;
}

}  // namespace

// The name must match exactly, including case; an unknown name gives null, which the caller must
// test for. The pointer leads into the static hash, so it is not to be deleted and stays good
// until the program ends.
const WindowFactory* FindWindowFactory(const QString& windowClass)
{
    const auto& windows = registry();
    // constFind leaves the hash as it is when the name is missing.
    const auto it = windows.constFind(windowClass);
    return it == windows.constEnd() ? nullptr : &*it;
}

}  // namespace kestrova
