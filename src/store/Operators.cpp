/*
 * Looks up, checks and changes rows of 操作员信息表, handing a failed Status back unchanged and
 * reporting "no match" as an empty optional or false. NextOperatorCode only proposes a code and
 * reserves nothing, so AddOperator counts name and code again under its lock. Both writers put
 * their change and its log row in one WriteTransaction and reach commit only when every step
 * succeeded.
 */
#include "store/Operators.h"

#include "store/Database.h"
#include "store/OperationLog.h"
#include "store/Transaction.h"

using namespace Qt::StringLiterals;

namespace kestrova {

Result<std::optional<QString>> OperatorNameByCode(Database& db, const QString& code)
{
    Query q(db, u"SELECT 操作员姓名 FROM 操作员信息表 WHERE 操作员代号 = ? ORDER BY 操作员代号 LIMIT 1"_s);
    if (Status s = q.exec({code}); !s)
        return s;
    if (!q.next())
        return std::optional<QString>();
    return std::optional<QString>(q.text(u"操作员姓名"_s));
}

Result<std::optional<QString>> CheckLogin(Database& db, const QString& code, const QString& password)
{
    Query q(db, u"SELECT 操作员姓名, 操作员密码 FROM 操作员信息表 WHERE 操作员代号 = ? AND 操作员密码 = ? "
                u"ORDER BY 操作员姓名"_s);
    if (Status s = q.exec({code, password}); !s)
        return s;
    std::optional<QString> name;
    // Counts what SQL matched, before the exact comparison below. SQL equality may ignore letter
    // case, so two returned rows give no name even if just one has the password exactly.
    int rows = 0;
    while (q.next()) {
        ++rows;
        if (q.text(u"操作员密码"_s) == password)
            name = q.text(u"操作员姓名"_s);
    }
    if (rows != 1)
        name.reset();
    return name;
}

Result<bool> IsAdministrator(Database& db, const QString& operatorName)
{
    Query q(db, u"SELECT 操作员类别 FROM 操作员信息表 WHERE 操作员姓名 = ? ORDER BY 操作员姓名, 操作员代号 LIMIT 1"_s);
    if (Status s = q.exec({operatorName}); !s)
        return s;
    // With no row, `next` is false and the column is not read.
    return q.next() && q.text(u"操作员类别"_s) == kAdministrator;
}

Result<QString> NextOperatorCode(Database& db)
{
    auto last = db.scalar(u"SELECT 操作员代号 FROM 操作员信息表 ORDER BY "_s +
                          db.dialect().orderBy(u"操作员代号"_s, true) + u" LIMIT 1"_s);
    if (!last)
        return last.status();
    // An empty table gives an empty string here, which leads to "0001". Otherwise "0041" becomes
    // 41 and comes back as "0042", while "A12" fails the conversion and is refused.
    const QString code = last->toString().trimmed();
    if (code.isEmpty())
        return u"0001"_s;
    bool ok = false;
    const int value = code.toInt(&ok);
    if (!ok || value < 0)
        return Status::failure(u"操作员编号%1不是数字,无法生成新的操作员编号."_s.arg(code));
    // The code column is four characters wide, so 9999 has no successor that fits.
    if (value >= 9999)
        return Status::failure(u"操作员编号已经用完(最多9999个),不能再增加操作员."_s);
    return u"%1"_s.arg(value + 1, 4, 10, QChar(u'0'));
}

Status AddOperator(Database& db, const NewOperator& op, const QString& loggedIn, const QDateTime& now)
{
    WriteTransaction tx(db);
    if (Status s = tx.begin(); !s)
        return s;
    // Taken before the two counts, so that another holder of this lock cannot insert between a
    // count and the insert.
    if (Status s = tx.lock({u"operators"_s}); !s)
        return s;
    auto taken = db.scalar(u"SELECT COUNT(*) FROM 操作员信息表 WHERE 操作员姓名 = ?"_s,
                           {Database::fitted(u"操作员信息表"_s, u"操作员姓名"_s, op.name)});
    if (!taken)
        return taken.status();
    if (taken->toInt() > 0)
        return Status::failure(u"操作员姓名\"%1\"已经存在,请换一个姓名."_s.arg(op.name));
    auto codeTaken = db.scalar(u"SELECT COUNT(*) FROM 操作员信息表 WHERE 操作员代号 = ?"_s, {op.code});
    if (!codeTaken)
        return codeTaken.status();
    if (codeTaken->toInt() > 0)
        return Status::failure(u"操作员编号%1已经存在,请按新增重新取得编号."_s.arg(op.code));
    if (Status s = db.insert(u"操作员信息表"_s, {{u"操作员代号"_s, op.code},
                                                {u"操作员姓名"_s, op.name},
                                                {u"操作员密码"_s, op.password},
                                                {u"操作员类别"_s, op.kind}});
        !s)
        return s;
    if (Status s = AppendOperationLog(db, u"新增操作员,编号是:"_s + op.code, loggedIn, now); !s)
        return s;
    return tx.commit();
}

Result<bool> PasswordMatches(Database& db, const QString& operatorName, const QString& password)
{
    Query q(db, u"SELECT 操作员密码 FROM 操作员信息表 WHERE 操作员姓名 = ? AND 操作员密码 = ? ORDER BY 操作员代号"_s);
    if (Status s = q.exec({operatorName, password}); !s)
        return s;
    // SQL narrows the rows and this comparison decides: "Abc" does not match a stored "abc",
    // whatever the database thinks of letter case.
    while (q.next())
        if (q.text(u"操作员密码"_s) == password)
            return true;
    return false;
}

Status ChangePassword(Database& db, const QString& operatorName, const QString& newPassword, const QDateTime& now)
{
    WriteTransaction tx(db);
    if (Status s = tx.begin(); !s)
        return s;
    if (Status s = AppendOperationLog(db, u"修改登录密码"_s, operatorName, now); !s)
        return s;
    // The operator found by name, as the administrator check finds it.
    auto code = db.scalar(u"SELECT 操作员代号 FROM 操作员信息表 WHERE 操作员姓名 = ? ORDER BY 操作员姓名, 操作员代号 LIMIT 1"_s,
                          {operatorName});
    if (!code)
        return code.status();
    // Returning here skips the commit, so the log row written above is not committed without a
    // password change.
    if (code->isNull())
        return Status::failure(u"找不到操作员\"%1\",密码没有修改."_s.arg(operatorName));
    // Code and name together pick the row, as neither column has a unique index.
    if (Status s = db.exec(u"UPDATE 操作员信息表 SET 操作员密码 = ? WHERE 操作员代号 = ? AND 操作员姓名 = ?"_s,
                           {Database::fitted(u"操作员信息表"_s, u"操作员密码"_s, newPassword), *code, operatorName});
        !s)
        return s;
    return tx.commit();
}

}  // namespace kestrova
