#pragma once
// Notes written straight into the tables, and readers of a laid-out page.

#include "report_engine/PageModel.h"
#include "store/Database.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace kestrova::test {

struct NoteLine {
    QString code;
    QString name;
    QString packing;
    QString unit;
    double quantity = 0;
    double price = 0;
    double amount = 0;
    QString barcode = {};
};

// Three lines, written in this order, which is not the order of their codes.
std::vector<NoteLine> SampleLines();
// `count` lines numbered from 1.
std::vector<NoteLine> ManyLines(int count);

enum class LineShape { Stock, Delivery };

struct NoteTables {
    QString header;
    QString number;  // the number column
    QString lines;
    LineShape shape = LineShape::Stock;
};

// The header row (the number and `header`) and then its lines.
void AddNote(Database& db, const NoteTables& tables, const QString& number, const NamedValues& header,
             const std::vector<NoteLine>& lines);
void SetCompanyName(Database& db, const QString& name);

// Texts on a page. Two texts share a line when their tops are less than
// a millimetre apart.
const PageItem* FindText(const ReportPage& page, const QString& text);
// The text printed next to the right of a label on its line.
std::optional<QString> TextRightOf(const ReportPage& page, const QString& label);
// The rightmost text on a label's line.
std::optional<QString> LastOnLineOf(const ReportPage& page, const QString& label);
// Every detail row of every page: its texts from left to right.
std::vector<QStringList> DetailRows(const PageModel& model);
// The texts of one band on a page.
QStringList BandTexts(const ReportPage& page, BandKind band);

}  // namespace kestrova::test
