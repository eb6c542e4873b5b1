#pragma once
// Shows a laid-out report in the modal print preview through the window
// service, with "保存为PDF" asking for the file through it too and
// failures told through the message service.

#include "report/PageModel.h"

#include <QString>

class QWidget;

namespace kestrova {

class AppContext;

// The file dialog of "保存为PDF" is named so.
inline const QString kSavePdfDialogName = QStringLiteral("SavePdfDialog");

// Returns the preview's result when it closes.
int ShowReportPreview(AppContext& context, PageModel pages, const QString& documentName, QWidget* owner);

}  // namespace kestrova
