/*
 * Gives tests a throw-away directory and whole-file reads and writes, so that a directory's
 * content can be compared before and after an action.
 */
#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace kestrova::test {

TempDir::TempDir() : dir_(QDir::tempPath() + QStringLiteral("/kestrova-test-XXXXXX")) {}

QByteArray FileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QMap<QString, QByteArray> DirectoryFiles(const QString& directory)
{
    QMap<QString, QByteArray> files;
    // Subdirectories are not entered, so a change below one does not show in the map.
    for (const QString& name : QDir(directory).entryList(QDir::Files | QDir::Hidden))
        files.insert(name, FileBytes(directory + u'/' + name));
    return files;
}

void WriteBytes(const QString& path, const QByteArray& content)
{
    // Opening a file for writing does not create missing parent directories.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(f.write(content), content.size());
}

}  // namespace kestrova::test
