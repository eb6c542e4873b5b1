#include "stock/Handlers.h"

#include "store/Database.h"

using namespace Qt::StringLiterals;

namespace kestrova {

Result<QStringList> JournalHandlers(Database& db)
{
    // Each step finds the next greater name through the index on 经办人, so
    // the cost follows the number of handlers, not of journal rows.
    return db.column(u"WITH RECURSIVE h(n) AS ("
                     u"SELECT MIN(经办人) FROM 业务流水 WHERE 经办人 > '' "
                     u"UNION ALL SELECT (SELECT MIN(经办人) FROM 业务流水 WHERE 经办人 > h.n) FROM h WHERE h.n IS NOT NULL) "
                     u"SELECT n FROM h WHERE n IS NOT NULL ORDER BY n"_s);
}

}  // namespace kestrova
