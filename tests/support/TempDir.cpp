#include "support/TempDir.h"

#include <QDir>

namespace kestrova::test {

TempDir::TempDir() : dir_(QDir::tempPath() + QStringLiteral("/kestrova-test-XXXXXX")) {}

}  // namespace kestrova::test
