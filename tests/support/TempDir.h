#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QTemporaryDir>

namespace kestrova::test {

// A fresh directory per test, removed afterwards.
class TempDir {
public:
    TempDir();
    QString path() const { return dir_.path(); }
    QString file(const QString& relative) const { return dir_.filePath(relative); }

private:
    QTemporaryDir dir_;
};

// The whole content of a file; empty when it cannot be read.
QByteArray FileBytes(const QString& path);

// Every file of a directory (hidden ones too) with its bytes: equal
// results, nothing in it changed.
QMap<QString, QByteArray> DirectoryFiles(const QString& directory);

// Writes a file (and its directory); the test fails when it cannot.
void WriteBytes(const QString& path, const QByteArray& content);

}  // namespace kestrova::test
