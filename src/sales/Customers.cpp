/*
 * Keeps the customer table: proposes a number, and adds, changes or deletes one customer at a
 * time. Each write goes through inTransaction, which pairs the table change with its operation log
 * row, so both are stored or neither. Adding makes the number inside that transaction, because a
 * number read earlier may have been taken since.
 */
#include "sales/Customers.h"

#include "master/Codes.h"
#include "store/OperationLog.h"
#include "store/Transaction.h"


using namespace Qt::StringLiterals;

namespace kestrova {

namespace {

const QString kTable = u"客户信息表"_s;
const QString kSaved = u"保存客户信息,编号是:"_s;
constexpr int kWidth = 4;

// Sorts the numbers in descending order and reads the first row, so NextCode counts on from the
// greatest. NextCustomerNumber calls this without the lock, so its answer is a proposal that
// AddCustomer works out again.
Result<QString> nextNumber(Database& db)
{
    auto last = db.scalar(u"SELECT 客户编号 FROM 客户信息表 ORDER BY "_s +
                          db.dialect().orderBy(u"客户编号"_s, true) + db.dialect().firstRowOnly());
    if (!last)
        return last.status();
    return NextCode(*last, kWidth, u"客户"_s);
}

// A missing column and a name of blanks both come back empty, so the callers refuse both with one
// test.
QString nameOf(const NamedValues& columns)
{
    for (const auto& [column, value] : columns)
        if (column == u"客户名称"_s)
            return value.toString().trimmed();
    return {};
}

// Runs `body` in one write transaction holding the customers' lock.
Status inTransaction(Database& db, const std::function<Status()>& body)
{
    return InTransaction(db, {u"customers"_s}, body);
}

}  // namespace

Result<QString> NextCustomerNumber(Database& db) { return nextNumber(db); }

Result<QString> AddCustomer(Database& db, const NamedValues& columns, const Actor& who)
{
    if (nameOf(columns).isEmpty())
        return Status::failure(kCustomerNameMissing);
    QString number;
    const Status s = inTransaction(db, [&]() -> Status {
        auto made = nextNumber(db);
        if (!made)
            return made.status();
        number = *made;
        // The made number goes in first and a 客户编号 among the caller's columns is skipped, or the
        // insert would name that column twice.
        NamedValues row{{u"客户编号"_s, number}};
        for (const auto& [column, value] : columns)
            if (column != u"客户编号"_s)
                row.push_back({column, column == u"客户名称"_s ? QVariant(value.toString().trimmed()) : value});
        if (Status w = db.insert(kTable, row); !w)
            return w;
        return AppendOperationLog(db, kSaved + number, who.operatorName, who.now);
    });
    if (!s)
        return s;
    return number;
}

Status UpdateCustomer(Database& db, const QString& number, const NamedValues& columns, const Actor& who)
{
    if (nameOf(columns).isEmpty())
        return Status::failure(kCustomerNameMissing);
    return inTransaction(db, [&]() -> Status {
        NamedValues changed;
        for (const auto& [column, value] : columns)
            if (column != u"客户编号"_s)
                changed.push_back({column, column == u"客户名称"_s ? QVariant(value.toString().trimmed()) : value});
        if (Status s = db.update(kTable, changed, u"客户编号"_s, number); !s)
            return s;
        return AppendOperationLog(db, kSaved + number, who.operatorName, who.now);
    });
}

Status DeleteCustomer(Database& db, const QString& number, const QString& name, const Actor& who)
{
    return inTransaction(db, [&]() -> Status {
        // The name serves the log text alone; the row to delete is found by its number.
        if (Status s = AppendOperationLog(db, u"删除客户信息,客户名称是:"_s + name, who.operatorName, who.now); !s)
            return s;
        return db.exec(u"DELETE FROM 客户信息表 WHERE 客户编号 = ?"_s, {number});
    });
}

}  // namespace kestrova
