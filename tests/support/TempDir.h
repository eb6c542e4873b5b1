#pragma once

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

}  // namespace kestrova::test
