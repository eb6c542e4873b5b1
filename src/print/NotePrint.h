#pragma once
// Printing one note: its header row, its lines in line-id order, the
// company's name and the amount in words, laid out on its voucher.

#include "print/NoteLayouts.h"
#include "report_engine/PageModel.h"
#include "values/Status.h"

#include <QDate>
#include <QString>

namespace kestrova {

class Database;

// Why a note is not printed. Shown in place of an empty page.
inline const QString kNoNoteChosenText = QStringLiteral("没有选择要打印的单据!");
inline const QString kNoteNotFoundText = QStringLiteral("没有找到要打印的单据,编号是:");
inline const QString kNoteWithoutLinesText = QStringLiteral("该单据没有物品明细,没有可打印的内容!");

// The records and rows of a note layout. The header record is empty when
// no note has the number.
Result<ReportData> ReadNoteData(Database& db, const NoteLayout& layout, const QString& number, double total);

struct NotePrint {
    PageModel pages;
    QString refusal;  // why there is nothing to print; empty when pages are ready
};

// The note laid out on its voucher. `total` is the amount written in words;
// the total printed beside the words is the sum of the printed lines (the
// header's 总金额 on the delivery note).
Result<NotePrint> LayOutNote(Database& db, PrintedNote note, const QString& number, double total,
                             const QDate& printDate);

}  // namespace kestrova
