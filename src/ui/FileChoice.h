#pragma once
// The open-file dialog of the windows, shown through the window service so
// that tests answer it like any other window.

#include <QString>

class QWidget;

namespace kestrova {

class AppContext;

// Asks for an existing file; `filter` in the form "数据库文件 (*.mdb)";
// the dialog's title is "打开" unless given. Empty when the dialog is cancelled.
QString ChooseExistingFile(AppContext& context, QWidget* parent, const QString& filter, const QString& directory,
                           const QString& title = {});

// The object name of the save dialog ChooseSaveFile shows.
inline const QString kSaveDialogName = QStringLiteral("SaveDialog1");

// Asks where to save a file: the save dialog (the desktop's own where it has
// one) opens in `directory` with `fileName` proposed; the file's suffix is
// added when left out. Empty when the dialog is cancelled.
QString ChooseSaveFile(AppContext& context, QWidget* parent, const QString& filter, const QString& directory,
                       const QString& fileName, const QString& suffix);

// The folder exports were last saved in (kept in the user's settings
// file), or the user's documents folder.
QString ExportFolder();
void RememberExportFolder(const QString& savedFile);

}  // namespace kestrova
