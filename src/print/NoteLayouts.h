#pragma once
// The printed layouts of the notes: one A4 voucher per note type, each a
// report declaration (bands and items) over three records — the note's
// header row, the company row and the amount in words — and the note's
// lines as the detail rows.

#include "report_engine/ReportLayout.h"
#include "stock/NoteTypes.h"

#include <QString>
#include <vector>

namespace kestrova {


// Names of the records a note layout reads.
inline const QString kHeaderRecord = QStringLiteral("header");
inline const QString kCompanyRecord = QStringLiteral("company");
inline const QString kWordsRecord = QStringLiteral("words");
// The field of kWordsRecord that holds the amount in words.
inline const QString kAmountWordsField = QStringLiteral("amountInWords");

struct NoteLayout {
    PrintedNote note;
    QString title;  // the note type's name as printed ("入库单")
    QString headerTable;
    QString numberColumn;  // in the header and in the line table
    QString lineTable;
    QString lineIdColumn;  // the lines print in its order
    ReportLayout report;   // report.name is the layout's class name
};

const NoteLayout& NoteLayoutOf(PrintedNote note);
const std::vector<NoteLayout>& NoteLayouts();

}  // namespace kestrova
