#pragma once

#include <QByteArray>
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

}  // namespace kestrova::test
