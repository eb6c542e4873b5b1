#include "app/MainForm.h"

#include "store/Database.h"

#include <QGuiApplication>
#include <QScreen>

using namespace Qt::StringLiterals;

namespace kestrova {

TMainForm::TMainForm(std::unique_ptr<Database> db, QWidget* parent) : QMainWindow(parent), db_(std::move(db))
{
    setObjectName(u"MainForm"_s);
    setWindowTitle(u"Kestrova 2011 高级网络版"_s);
    setCentralWidget(new QWidget(this));
    setFixedSize(820, 600);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

TMainForm::~TMainForm() = default;

}  // namespace kestrova
