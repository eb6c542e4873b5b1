/*
 * Turns a note number into printable pages: reads the header row, the lines and the company, adds
 * the amount in words and has the report engine lay them out. A failed read comes back as a failed
 * status, whereas a note with nothing to print succeeds with a refusal text.
 */
#include "print/NotePrint.h"

#include "master/CompanyData.h"
#include "print/AmountInWords.h"
#include "store/Database.h"

#include <QSqlRecord>

using namespace Qt::StringLiterals;

namespace kestrova {

namespace {

// Needs a query standing on a row. NULL columns keep their key, so a row that was found is never
// an empty map.
QVariantMap rowOf(const Query& query)
{
    const QSqlRecord record = query.record();
    QVariantMap row;
    for (int i = 0; i < record.count(); ++i)
        row.insert(record.fieldName(i), record.value(i));
    return row;
}

}  // namespace

Result<ReportData> ReadNoteData(Database& db, const NoteLayout& layout, const QString& number, double total)
{
    ReportData data;
    {
        // Names of tables and columns cannot be bound, so they come from the layout; the number is
        // bound.
        Query header(db, u"SELECT * FROM "_s + layout.headerTable + u" WHERE "_s + layout.numberColumn + u" = ?"_s);
        if (Status s = header.exec({number}); !s)
            return s;
        data.records.insert(kHeaderRecord, header.next() ? rowOf(header) : QVariantMap());
    }
    {
        Query lines(db, u"SELECT * FROM "_s + layout.lineTable + u" WHERE "_s + layout.numberColumn + u" = ? ORDER BY "_s +
                            layout.lineIdColumn);
        if (Status s = lines.exec({number}); !s)
            return s;
        while (lines.next())
            data.rows.append(rowOf(lines));
    }
    auto company = ReadCompany(db);
    if (!company)
        return company.status();
    data.records.insert(kCompanyRecord, QVariantMap{{u"公司名称"_s, company->name}});
    // An amount that cannot be put into words leaves this field empty and does not stop the
    // printing.
    data.records.insert(kWordsRecord, QVariantMap{{kAmountWordsField, AmountInWords(total)}});
    return data;
}

Result<NotePrint> LayOutNote(Database& db, PrintedNote note, const QString& number, double total,
                             const QDate& printDate)
{
    NotePrint print;
    // A query window with no current row has no number to pass.
    if (number.trimmed().isEmpty()) {
        print.refusal = kNoNoteChosenText;
        return print;
    }
    // Looked up after the check for a blank number, which thus needs no layout and no database.
    const NoteLayout& layout = NoteLayoutOf(note);
    auto data = ReadNoteData(db, layout, number, total);
    if (!data)
        return data.status();
    // Lines under another note's header would print a wrong voucher: a
    // number without its header row prints nothing.
    if (data->records.value(kHeaderRecord).isEmpty())
        print.refusal = kNoteNotFoundText + number;
    else if (data->rows.isEmpty())
        print.refusal = kNoteWithoutLinesText;
    else
        print.pages = LayOutReport(layout.report, *data, printDate);
    return print;
}

}  // namespace kestrova
