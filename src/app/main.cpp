#include "app/Startup.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    kestrova::SetUpApplication(app);
    return kestrova::RunProgram(app);
}
