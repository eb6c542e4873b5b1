#pragma once
// The database schema, declared once. Both engines are created from this
// declaration; the dialects only translate column types.

#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

namespace kestrova {

enum class ColumnType { Text, Float, DateTime, Integer, AutoIncrement, YesNo };

struct ColumnDef {
    QString name;
    ColumnType type = ColumnType::Text;
    int width = 0;             // GBK bytes, text columns only
    bool defaultZero = false;  // float columns declared "default 0"
};

struct IndexDef {
    QStringList columns;
    bool unique = false;
    QString name;  // empty: made from the table and the columns
};

struct TableDef {
    QString name;
    std::vector<ColumnDef> columns;
    std::vector<IndexDef> indexes;

    const ColumnDef* column(const QString& columnName) const;
    int columnIndex(const QString& columnName) const;  // -1 when absent
};

struct ViewDef {
    QString name;
    QStringList columns;  // in the order the view returns them
    QString select;       // portable SELECT text, the same on both engines
};

// Version of the schema this program creates and understands.
// 2: the journal's indexes of the flow ledger's orders, the stock rows by category.
// 3: the stock notes by date, the journal's days with their totals.
// 4: customer and processor numbers unique, delivery notes by date.
inline constexpr int kSchemaVersion = 5;
// Table holding the stored schema version.
inline const QString kVersionTable = QStringLiteral("数据库版本");

// Width given to every note-number column and column repeating one.
inline constexpr int kNoteNumberWidth = 12;

class Schema {
public:
    static const Schema& instance();

    const std::vector<TableDef>& tables() const { return tables_; }
    const std::vector<ViewDef>& views() const { return views_; }
    const TableDef* table(const QString& name) const;

    // Declared width of a text column; 0 for any other column or an unknown one.
    int textWidth(const QString& table, const QString& column) const;

    // Name of an index as created on both engines.
    static QString indexName(const TableDef& table, const IndexDef& index);

private:
    Schema();
    std::vector<TableDef> tables_;
    std::vector<ViewDef> views_;
    QHash<QString, int> tableByName_;
    QHash<QString, QHash<QString, int>> textWidths_;  // table → text column → width
};

}  // namespace kestrova
