/*
 * Asks the user for files to open or save and remembers the folder of the last export. Both
 * dialogs run through the context's window opener and return an empty string unless accepted.
 * ExportFolder and RememberExportFolder share one settings key, so a folder stored by one is what
 * the other offers next.
 */
#include "ui/FileChoice.h"

#include "ui/AppContext.h"
#include "ui/WindowOpener.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace kestrova {

QString ChooseExistingFile(AppContext& context, QWidget* parent, const QString& filter, const QString& directory,
                           const QString& title)
{
    QFileDialog dialog(parent, title.isEmpty() ? u"打开"_s : title, directory, filter);
    dialog.setObjectName(u"OpenDialog1"_s);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    if (context.opener().exec(dialog) != QDialog::Accepted)
        return {};
    // value(0) gives an empty string when the list is empty, where indexing would be out of range.
    return dialog.selectedFiles().value(0);
}

QString ChooseSaveFile(AppContext& context, QWidget* parent, const QString& filter, const QString& directory,
                       const QString& fileName, const QString& suffix)
{
    QFileDialog dialog(parent, u"保存"_s, directory, filter);
    dialog.setObjectName(kSaveDialogName);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.selectFile(fileName);
    if (context.opener().exec(dialog) != QDialog::Accepted)
        return {};
    QString chosen = dialog.selectedFiles().value(0);
    // The suffix, passed without its dot, is added only to a new name that has none: "report" with
    // "csv" becomes "report.csv", but "report.v2" stays, since "v2" counts as a suffix. An
    // existing file without a suffix is kept as picked.
    if (!chosen.isEmpty() && !QFileInfo::exists(chosen) && QFileInfo(chosen).suffix().isEmpty())
        chosen += u'.' + suffix;
    return chosen;
}

namespace {
const QString kExportFolderKey = u"exports/folder"_s;
}  // namespace

QString ExportFolder()
{
    const QSettings settings(QSettings::IniFormat, QSettings::UserScope, u"Kestrova"_s, u"Kestrova"_s);
    const QString remembered = settings.value(kExportFolderKey).toString();
    // A remembered folder that has since been removed or unplugged is passed over, so the dialog
    // does not start in a place that is gone.
    if (!remembered.isEmpty() && QFileInfo(remembered).isDir())
        return remembered;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The documents location can be empty on some systems; the home directory then serves.
    return documents.isEmpty() ? QDir::homePath() : documents;
}

void RememberExportFolder(const QString& savedFile)
{
    QSettings settings(QSettings::IniFormat, QSettings::UserScope, u"Kestrova"_s, u"Kestrova"_s);
    // Takes the saved file, not its folder: "/home/u/out/a.csv" stores "/home/u/out".
    settings.setValue(kExportFolderKey, QFileInfo(savedFile).absolutePath());
}

}  // namespace kestrova
