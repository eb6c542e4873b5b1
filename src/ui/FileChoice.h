#pragma once
// The open-file dialog of the windows, shown through the window service so
// that tests answer it like any other window.

#include <QString>

class QWidget;

namespace kestrova {

class AppContext;

// Asks for an existing file; `filter` in the form "数据库文件 (*.mdb)".
// Empty when the dialog is cancelled.
QString ChooseExistingFile(AppContext& context, QWidget* parent, const QString& filter, const QString& directory);

}  // namespace kestrova
