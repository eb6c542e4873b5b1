/*
 * Lays out a note and opens its preview, returning true only if it got that far; otherwise the
 * user has already been told why.
 */
#include "preview/NotePrintPreview.h"

#include "preview/ReportPreviewWindow.h"
#include "ui/AppContext.h"
#include "ui/MessageService.h"

namespace kestrova {

bool OpenNotePrintPreview(AppContext& context, PrintedNote note, const QString& number, double total,
                          QWidget* owner)
{
    auto print = LayOutNote(context.db(), note, number, total, context.clock().today());
    if (!print) {
        context.messages().failure(print.status());
        return false;
    }
    // The layout can succeed and still refuse to print; that is a warning, not a failure.
    if (!print->refusal.isEmpty()) {
        context.messages().warning(print->refusal);
        return false;
    }
    ShowReportPreview(context, std::move(print->pages), NoteLayoutOf(note).title + number, owner);
    return true;
}

}  // namespace kestrova
