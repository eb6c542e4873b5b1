#pragma once
// The handlers (经办人) that occur in the business journal.

#include "values/Status.h"

#include <QStringList>

namespace kestrova {

class Database;

// The distinct handlers of the journal in code-point order, read through
// the handler index one name at a time (the journal has millions of rows).
Result<QStringList> JournalHandlers(Database& db);

}  // namespace kestrova
