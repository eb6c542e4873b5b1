/*
 * Builds statements from the table and column names of a note type: identifiers are quoted into
 * the SQL text, the note number is bound as a parameter. The header is read at once, while the
 * lines' statement is only handed back for the caller to run.
 */
#include "stock/NoteRead.h"

#include "store/Database.h"
#include "store/Dialect.h"

#include <QSqlRecord>

using namespace Qt::StringLiterals;

namespace kestrova {

Result<QVariantMap> ReadNoteHeader(Database& db, const NoteType& type, const QString& number)
{
    Query q(db, u"SELECT * FROM "_s + QuoteName(type.headerTable) + u" WHERE "_s + QuoteName(type.numberColumn) +
                    u" = ?"_s);
    if (Status s = q.exec({number}); !s)
        return s;
    QVariantMap row;
    // Only the first row is read; finding none still counts as success.
    if (q.next()) {
        const QSqlRecord record = q.record();
        for (int i = 0; i < record.count(); ++i)
            row.insert(record.fieldName(i), q.value(i));
    }
    return row;
}

ListQuery NoteLinesQuery(const NoteType& type, const QString& number)
{
    return {u"SELECT * FROM "_s + QuoteName(type.lineTable) + u" WHERE "_s + QuoteName(type.numberColumn) +
                u" = ? ORDER BY "_s + QuoteName(type.lineIdColumn),
            {number}};
}

}  // namespace kestrova
