/*
 * Puts a laid-out report on screen and ties its PDF saving and its failure messages to the
 * services of the application context. PreviewShownRows reads the rows and the company first,
 * hands both to the caller's layout function and passes the pages on to ShowReportPreview. The
 * dialogs live on the stack, and control comes back when the preview closes.
 */
#include "preview/ReportPreviewWindow.h"

#include "master/CompanyData.h"
#include "lists/QueryModel.h"
#include "ui/AppContext.h"
#include "ui/MessageService.h"
#include "ui/WindowOpener.h"
#include "report_engine/ui/ReportPreview.h"

#include <QFileDialog>

using namespace Qt::StringLiterals;

namespace kestrova {

int ShowReportPreview(AppContext& context, PageModel pages, const QString& documentName, QWidget* owner)
{
    ReportPreviewDialog preview(std::move(pages), documentName, owner);
    preview.setPdfPathAsker([&context](QWidget* parent, const QString& suggested) {
        QFileDialog files(parent, kSavePdfText, suggested, kPdfFilter);
        files.setObjectName(kSavePdfDialogName);
        files.setAcceptMode(QFileDialog::AcceptSave);
        files.setDefaultSuffix(u"pdf"_s);
        files.selectFile(suggested);
        // An empty path tells the preview that no file was chosen.
        if (context.opener().exec(files) != QDialog::Accepted)
            return QString();
        const QStringList chosen = files.selectedFiles();
        return chosen.isEmpty() ? QString() : chosen.first();
    });
    preview.setFailureReporter([&context](const QString& message) { context.messages().warning(message); });
    return context.opener().exec(preview);
}

void PreviewShownRows(AppContext& context, QueryModel& model, const QString& documentName, QWidget* owner,
                      const std::function<PageModel(QList<QVariantMap> rows, const QString& company)>& layOut)
{
    auto rows = model.allRows();
    // Either failed read ends the call before `layOut` runs; a successful read of zero rows still
    // opens the preview.
    if (!rows)
        return context.messages().failure(rows.status());
    auto company = ReadCompany(context.db());
    if (!company)
        return context.messages().failure(company.status());
    ShowReportPreview(context, layOut(std::move(*rows), company->name), documentName, owner);
}

}  // namespace kestrova
