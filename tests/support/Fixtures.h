#pragma once
// Small master data and readers of stock, journal and whole-database state.

#include "store/Database.h"

#include <QString>
#include <QStringList>

namespace kestrova::test {

struct ItemSpec {
    QString code;
    QString name;
    QString unit = QStringLiteral("个");
    double purchasePrice = 0;
    QString brand = {};
    QString category = {};
    QString packing = {};
};

void AddItem(Database& db, const ItemSpec& item);

// Puts a stock row in place as an opening balance would.
void AddStockRow(Database& db, const QString& warehouse, const QString& item, double quantity, double cost,
                 double averageCost);

struct StockRow {
    bool found = false;
    double quantity = 0;
    double cost = 0;
    double averageCost = 0;
    QString unit;
    QString name;
};

StockRow ReadStockRow(Database& db, const QString& warehouse, const QString& item);

// The first column of the first row of a statement; the test fails when it does not run.
QVariant Scalar(Database& db, const QString& sql, const QVariantList& values = {});

qlonglong CountRows(Database& db, const QString& table, const QString& where = {}, const QVariantList& values = {});

// Every row of every table, in a fixed order, as text: equal dumps mean an
// unchanged database.
QStringList DumpDatabase(Database& db);

// Problems found in the stock and journal: a stock row whose quantity or
// cost is not the sum of its journal movements, or a note with no lines,
// a line without its journal row, a note without its log row.
QStringList LedgerProblems(Database& db);

// Damages an SQLite file the way a failing disk does: the page header of
// the table's root page overwritten, so that reading the table fails while
// the file still opens and its other tables read. The file must be closed.
void DamageTable(const QString& file, const QString& table);

}  // namespace kestrova::test
