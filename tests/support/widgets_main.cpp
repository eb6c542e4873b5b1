#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    // Remembered windows and grids go to a settings file of this run, not
    // the user's.
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    // The documents folder, where a first export is offered, is of this run too.
    QDir(config.path()).mkpath(QStringLiteral("Documents"));
    QFile dirs(config.filePath(QStringLiteral("user-dirs.dirs")));
    if (dirs.open(QIODevice::WriteOnly))
        dirs.write("XDG_DOCUMENTS_DIR=\"" + config.filePath(QStringLiteral("Documents")).toUtf8() + "\"\n");
    dirs.close();
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
