#include "app/Startup.h"

#include "app/MainForm.h"
#include "store/Wharnel.h"

#include <QApplication>
#include <QDir>
#include <QFont>
#include <QMessageBox>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace kestrova {

void SetUpApplication(QApplication& app)
{
    app.setApplicationName(u"Kestrova"_s);
    // 宋体 9 pt; the Chinese faces the layouts name are stood in for by Noto CJK.
    QFont font(u"Noto Serif CJK SC"_s);
    font.setPointSize(9);
    app.setFont(font);
}

int RunProgram(QApplication& app)
{
    WharnelOpening opening = OpenWharnel(QDir::currentPath());
    if (!opening.ok()) {
        std::fprintf(stderr, "kestrova: %s\n", opening.error.toLocal8Bit().constData());
        QMessageBox box(QMessageBox::Warning, u"提示信息"_s, opening.newerDatabase ? opening.error : kDriverMessage,
                        QMessageBox::Ok);
        box.exec();
        return 1;
    }
    TMainForm mainForm(std::move(opening.db));
    mainForm.show();
    return app.exec();
}

}  // namespace kestrova
