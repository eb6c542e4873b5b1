/*
 * Adds, changes, deletes and lists the outsourcing processors, keeping two rules: a processor has
 * a name, and its code is given here and not by the caller. Every write goes through
 * inTransaction. Adding one finds the greatest code, derives the next, inserts the row and, if
 * asked, appends the log row, all within one transaction body.
 */
#include "outsourcing/Processors.h"

#include "master/Codes.h"
#include "store/OperationLog.h"
#include "store/Transaction.h"


using namespace Qt::StringLiterals;

namespace kestrova {

namespace {

const QString kTable = u"委托加工公司"_s;

Result<QString> nextCode(Database& db)
{
    // The greatest code by text is also the greatest by number because codes are padded to three
    // digits: "010" sorts after "009", while "10" would sort before "9".
    auto last = db.scalar(u"SELECT 公司编号 FROM 委托加工公司 ORDER BY "_s + db.dialect().orderBy(u"公司编号"_s, true) +
                          db.dialect().firstRowOnly());
    if (!last)
        return last.status();
    return NextCode(*last, 3, u"委外加工公司"_s);
}

QVariant trimmedName(const QString& column, const QVariant& value)
{
    return column == u"公司名称"_s ? QVariant(value.toString().trimmed()) : value;
}

// Columns without 公司名称 count as unnamed, so an update has to pass the name even when it has not
// changed.
bool named(const NamedValues& columns)
{
    for (const auto& [column, value] : columns)
        if (column == u"公司名称"_s)
            return !value.toString().trimmed().isEmpty();
    return false;
}

Status inTransaction(Database& db, const std::function<Status()>& body)
{
    return InTransaction(db, {u"processors"_s}, body);
}

}  // namespace

Result<QString> NextProcessorCode(Database& db) { return nextCode(db); }

Result<QString> AddProcessor(Database& db, const NamedValues& columns, const Actor& who, bool log)
{
    if (!named(columns))
        return Status::failure(kProcessorNameMissing);
    QString code;
    const Status s = inTransaction(db, [&]() -> Status {
        // Made afresh inside the transaction: a code proposed earlier by NextProcessorCode may
        // have been taken since.
        auto made = nextCode(db);
        if (!made)
            return made.status();
        code = *made;
        NamedValues row{{u"公司编号"_s, code}};
        // A code passed by the caller is dropped; otherwise the insert would name 公司编号 twice.
        for (const auto& [column, value] : columns)
            if (column != u"公司编号"_s)
                row.push_back({column, trimmedName(column, value)});
        if (Status w = db.insert(kTable, row); !w)
            return w;
        return log ? AppendOperationLog(db, kProcessorSavedLog + code, who.operatorName, who.now) : Status::success();
    });
    if (!s)
        return s;
    return code;
}

Status UpdateProcessor(Database& db, const QString& code, const NamedValues& columns, const Actor& who, bool log)
{
    if (!named(columns))
        return Status::failure(kProcessorNameMissing);
    return inTransaction(db, [&]() -> Status {
        NamedValues changed;
        // The code is the key of the update and is itself left unchanged.
        for (const auto& [column, value] : columns)
            if (column != u"公司编号"_s)
                changed.push_back({column, trimmedName(column, value)});
        if (Status s = db.update(kTable, changed, u"公司编号"_s, code); !s)
            return s;
        return log ? AppendOperationLog(db, kProcessorSavedLog + code, who.operatorName, who.now) : Status::success();
    });
}

Status DeleteProcessor(Database& db, const QString& code)
{
    return inTransaction(db, [&]() -> Status { return db.exec(u"DELETE FROM 委托加工公司 WHERE 公司编号 = ?"_s, {code}); });
}

ListQuery ProcessorsQuery()
{
    return {u"SELECT 公司编号, 公司名称, 联系人, 加工类别, 联系电话, 公司地址 FROM 委托加工公司 ORDER BY 公司编号"_s, {}};
}

}  // namespace kestrova
