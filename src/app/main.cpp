/*
 * Starts the program, or prints the text that the command line asked for and returns its exit
 * code.
 */
#include "app/Startup.h"
#include "values/Clock.h"
#include "store/Wharnel.h"
#include "ui/MessageService.h"
#include "ui/WindowOpener.h"

#include <QApplication>
#include <QDir>
#include <cstdio>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    kestrova::SetUpApplication(app);
    const kestrova::StartRequest request = kestrova::ReadCommandLine(app.arguments(), QDir::currentPath(), qEnvironmentVariable(kestrova::kHomeVariable));
    if (!request.run) {
        std::fputs(request.text.toUtf8().constData(), request.toError ? stderr : stdout);
        return request.exitCode;
    }
    // Both are passed on by reference and must outlive RunProgram, which runs the event loop
    // before it returns.
    kestrova::DialogMessageService messages;
    kestrova::DesktopWindowOpener opener;
    return kestrova::RunProgram(request.home, kestrova::Clock::system(), messages, opener);
}
