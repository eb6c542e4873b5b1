#pragma once
// Realistic data for benchmarks and for trying the program on a full
// database: categories, items, warehouses, suppliers, departments and
// years of notes posted through the note-posting service, exactly as the
// note windows save them. Everything follows from the seed.

#include "stock/NotePosting.h"
#include "store/Database.h"
#include "values/Status.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <vector>

namespace kestrova::bench {

// A small random source with a fixed algorithm (SplitMix64), so that a seed gives
// the same data with every compiler and library.
class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next();
    int below(int n);                       // 0 … n−1
    int between(int low, int high);         // low … high
    double unit();                          // [0, 1)
    double between(double low, double high);
    bool chance(double p) { return unit() < p; }
    template <typename T>
    const T& pick(const std::vector<T>& from) { return from[static_cast<size_t>(below(static_cast<int>(from.size())))]; }

private:
    std::uint64_t state_;
};

struct Category {
    QString code;       // 3 digits
    QString name;
    QString warehouse;  // 所在仓库
    int items = 0;      // items made in it (最后编号)
};

struct Item {
    QString code;       // category code + 4 digits
    QString name;
    QString packing;
    QString unit;
    QString brand;
    QString maker;
    int category = 0;   // index into MasterData::categories
    int warehouse = 0;  // index of the default warehouse
    QString bin;
    QString barcode;
    double purchasePrice = 0;
    double salePrice = 0;
    double factoryPrice = 0;
    bool wholeUnits = true;  // counted in pieces, not weighed or measured
    double usualBatch = 1;   // a typical quantity bought at once
};

struct Warehouse {
    QString code;  // 2 digits
    QString name;
    QString shortName;
    QString keeper;
    std::vector<int> categories;
};

struct Partner {
    QString code;  // 3 digits
    QString name;
    QString shortName;
    QString contact;
    QString address;
    QString phone;
    QString fax;
    QString account;
    int warehouse = 0;  // suppliers: the warehouse they mostly deliver to
};

struct MasterData {
    std::vector<Category> categories;
    std::vector<Item> items;
    std::vector<Warehouse> warehouses;
    std::vector<Partner> suppliers;    // 部门信息, 类别 供应商
    std::vector<Partner> departments;  // 部门信息, 类别 内部部门
    QStringList handlers;              // 经办人
    QStringList approvers;             // 审批人 / 审核人
    QStringList brands;
};

// The same master data for the same seed: 20 categories, 2,000 items,
// 10 warehouses, 30 suppliers, 20 departments, 15 handlers.
MasterData MakeMasterData(std::uint64_t seed);

// Writes the master data and the summary phrases in one transaction.
Status WriteMasterData(Database& db, const MasterData& master);

// One note ready for NotePoster::post, and the moment it is saved.
struct PlannedNote {
    NoteKind kind = NoteKind::StockIn;
    NoteHeader header;
    std::vector<NoteLine> lines;
    QDateTime savedAt;
    // What the maker knows of the note, by index into the master data.
    int warehouse = -1;
    int destination = -1;
    int partner = -1;
    std::vector<int> items;

    int journalRows() const;
};

// A warehouse in motion: knows the stock that its notes have made, so that
// it issues only what is there, priced at the stock's average cost. Notes
// are made one at a time; posted() tells it that a note was saved.
class NoteMaker {
public:
    NoteMaker(const MasterData& master, std::uint64_t seed);

    PlannedNote stockIn(const QDate& day, int lineCount);
    // Falls back to a stock-in when the chosen warehouse holds nothing.
    PlannedNote stockOut(const QDate& day, int lineCount);
    PlannedNote transfer(const QDate& day, int lineCount);
    PlannedNote returnToSupplier(const QDate& day);
    PlannedNote returnToStock(const QDate& day);
    PlannedNote stockTake(const QDate& day, int warehouse, bool profit);
    // A note of the usual daily mix: mostly stock-in and stock-out.
    PlannedNote anyNote(const QDate& day);

    void posted(const PlannedNote& note, const QString& number);

    // Spreads the notes of a day over the working hours.
    void setNotesPerDay(int notes);

    // Lines per note as they come in practice: 1–20, small notes the most common.
    int usualLineCount();
    Random& random() { return random_; }
    const QString& operatorName() const { return operator_; }
    // Every summary phrase used so far, with how often.
    const std::map<QString, int>& summaryUse() const { return summaryUse_; }

private:
    struct Stock {
        double quantity = 0;
        double cost = 0;
    };
    struct Remembered {
        QString number;
        int partner = 0;
        int warehouse = 0;
        std::vector<NoteLine> lines;
        std::vector<int> items;
    };

    Stock& stock(int warehouse, int item) { return stock_[static_cast<size_t>(warehouse) * items_ + static_cast<size_t>(item)]; }
    void setHeld(int warehouse, int item);
    double averageCost(int warehouse, int item);
    double issueQuantity(const Item& item, double available);
    double receiptQuantity(const Item& item);
    int itemFor(int warehouse);
    std::vector<int> distinctItems(int warehouse, int count);
    std::vector<int> heldItems(int warehouse, int count);
    NoteLine line(int item, double price, double quantity);
    PlannedNote start(NoteKind kind, const QDate& day, int warehouse, const QString& partner, const QString& summary);
    void finish(PlannedNote& note, const NamedValues& extra);

    const MasterData& master_;
    Random random_;
    size_t items_;
    std::vector<Stock> stock_;
    std::vector<std::vector<int>> held_;      // per warehouse: items with stock
    std::vector<std::vector<int>> heldAt_;    // position in held_, −1 when absent
    std::deque<Remembered> recentIn_;         // stock-in notes a supplier may get goods back from
    std::deque<Remembered> recentOut_;        // stock-out notes a department may bring goods back from
    std::map<QString, int> summaryUse_;
    QString operator_;
    QDate day_;
    int notesToday_ = 0;
    int spacing_ = 600;  // seconds between two notes: 20 a day
};

struct GeneratorOptions {
    int years = 1;
    int notesPerDay = 20;           // on an average working day
    std::uint64_t seed = 1;
    QDate lastDay{2024, 12, 31};    // notes run over the years up to this day
};

struct GenerationReport {
    QDate firstDay;
    QDate lastDay;
    int workingDays = 0;
    int notes = 0;
    qint64 lines = 0;
    qint64 journalRows = 0;          // counted in the database afterwards
    std::map<QString, int> notesByPrefix;
    int items = 0;
    int warehouses = 0;
    int suppliers = 0;
    int departments = 0;
    double seconds = 0;
};

// Working days: Monday to Friday, without the fixed public holidays.
bool IsWorkingDay(const QDate& day);

// Writes master data and the notes of `years` years into an empty
// database with the schema. `progress` hears of every finished month.
Result<GenerationReport> Generate(Database& db, const GeneratorOptions& options,
                                  const std::function<void(const QDate& month, int notes)>& progress = {});

}  // namespace kestrova::bench
