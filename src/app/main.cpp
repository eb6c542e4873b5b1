#include "app/Startup.h"
#include "store/Clock.h"
#include "ui/MessageService.h"
#include "ui/WindowOpener.h"

#include <QApplication>
#include <QDir>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    kestrova::SetUpApplication(app);
    kestrova::DialogMessageService messages;
    kestrova::DesktopWindowOpener opener;
    return kestrova::RunProgram(QDir::currentPath(), kestrova::Clock::system(), messages, opener);
}
