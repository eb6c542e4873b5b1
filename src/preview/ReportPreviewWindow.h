#pragma once
// Shows a laid-out report in the modal print preview through the window
// service, with "保存为PDF" asking for the file through it too and
// failures told through the message service.

#include "report_engine/PageModel.h"

#include <QList>
#include <QString>
#include <QVariantMap>
#include <functional>

class QWidget;

namespace kestrova {

class AppContext;
class QueryModel;

// The file dialog of "保存为PDF" is named so.
inline const QString kSavePdfDialogName = QStringLiteral("SavePdfDialog");

// Returns the preview's result when it closes.
int ShowReportPreview(AppContext& context, PageModel pages, const QString& documentName, QWidget* owner);

// A statistic's printout in the preview: every row its window shows and the
// company's name, laid out by `layOut`. A failure to read either is shown
// instead.
void PreviewShownRows(AppContext& context, QueryModel& model, const QString& documentName, QWidget* owner,
                      const std::function<PageModel(QList<QVariantMap> rows, const QString& company)>& layOut);

}  // namespace kestrova
