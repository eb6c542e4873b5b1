#include "support/TempDir.h"

#include <QDir>
#include <QFile>

namespace kestrova::test {

TempDir::TempDir() : dir_(QDir::tempPath() + QStringLiteral("/kestrova-test-XXXXXX")) {}

QByteArray FileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace kestrova::test
