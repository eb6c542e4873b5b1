#include "ui/FileChoice.h"

#include "ui/AppContext.h"
#include "ui/WindowOpener.h"

#include <QFileDialog>

using namespace Qt::StringLiterals;

namespace kestrova {

QString ChooseExistingFile(AppContext& context, QWidget* parent, const QString& filter, const QString& directory)
{
    QFileDialog dialog(parent, u"打开"_s, directory, filter);
    dialog.setObjectName(u"OpenDialog1"_s);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    if (context.opener().exec(dialog) != QDialog::Accepted)
        return {};
    return dialog.selectedFiles().value(0);
}

}  // namespace kestrova
