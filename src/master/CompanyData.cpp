/*
 * Keeps the stored phrases and the company's single row. Adding, deleting and saving each open a
 * WriteTransaction and reach its commit only when every step before it has succeeded, the log row
 * included. LogPhraseAdded opens none: it writes the log row for a phrase that was added with
 * logIt false.
 */
#include "master/CompanyData.h"

#include "store/Database.h"
#include "store/OperationLog.h"
#include "store/Transaction.h"

using namespace Qt::StringLiterals;

namespace kestrova {

Result<bool> PhraseExists(Database& db, const QString& phrase)
{
    // The search is for the form Database::fitted gives the phrase for this column, not for the
    // text as passed.
    auto n = db.scalar(u"SELECT COUNT(*) FROM 帐务摘要 WHERE 帐务摘要 = ?"_s,
                       {Database::fitted(u"帐务摘要"_s, u"帐务摘要"_s, phrase)});
    if (!n)
        return n.status();
    return n->toLongLong() > 0;
}

Status AddPhrase(Database& db, const QString& phrase, const Actor& who, bool logIt)
{
    WriteTransaction tx(db);
    if (Status s = tx.begin(); !s)
        return s;
    // Taken before the check: two workstations adding the same phrase could otherwise both find it
    // absent and both insert it.
    if (Status s = tx.lock({u"phrases"_s}); !s)
        return s;
    auto exists = PhraseExists(db, phrase);
    if (!exists)
        return exists.status();
    // The refusal has a kind of its own, so a caller can tell a duplicate from a failed statement.
    if (*exists)
        return Status::refused(Refusal::DuplicatePhrase, kDuplicatePhraseMessage);
    if (Status s = db.insert(u"帐务摘要"_s, {{u"帐务摘要"_s, phrase}, {u"使用次数"_s, 0}}); !s)
        return s;
    if (logIt)
        if (Status s = AppendOperationLog(db, u"新增加业务摘要:"_s + phrase, who.operatorName, who.now); !s)
            return s;
    return tx.commit();
}

Status LogPhraseAdded(Database& db, const QString& phrase, const Actor& who)
{
    return AppendOperationLog(db, u"新增加业务摘要:"_s + phrase, who.operatorName, who.now);
}

Status DeletePhrase(Database& db, const QString& phrase, const Actor& who)
{
    WriteTransaction tx(db);
    if (Status s = tx.begin(); !s)
        return s;
    // Written in the same transaction as the delete, so the two are committed together.
    if (Status s = AppendOperationLog(db, u"删除业务摘要:"_s + phrase, who.operatorName, who.now); !s)
        return s;
    if (Status s = db.exec(u"DELETE FROM 帐务摘要 WHERE 帐务摘要 = ?"_s, {phrase}); !s)
        return s;
    return tx.commit();
}

namespace {

const char* const kCompanyColumns = "公司名称, 公司地址, 公司电话, 公司电传, 公司帐号, 公司税号, 联系人, 简称, 类别, 公司备注说明";

}  // namespace

Result<CompanyInfo> ReadCompany(Database& db)
{
    Query q(db, u"SELECT "_s + QString::fromUtf8(kCompanyColumns) + u" FROM 公司信息 LIMIT 1"_s);
    if (Status s = q.exec(); !s)
        return s;
    CompanyInfo info;
    if (q.next()) {
        info.name = q.text(u"公司名称"_s);
        info.contact = q.text(u"联系人"_s);
        info.address = q.text(u"公司地址"_s);
        info.phone = q.text(u"公司电话"_s);
        info.fax = q.text(u"公司电传"_s);
        info.account = q.text(u"公司帐号"_s);
    }
    return info;
}

Status SaveCompany(Database& db, const CompanyInfo& info, const Actor& who)
{
    // One transaction around it all, since the table has no row between the DELETE and the insert.
    WriteTransaction tx(db);
    if (Status s = tx.begin(); !s)
        return s;
    // The columns this window does not show are kept from the row as it was.
    Query old(db, u"SELECT 公司税号, 简称, 类别, 公司备注说明 FROM 公司信息 LIMIT 1"_s);
    if (Status s = old.exec(); !s)
        return s;
    // Filled before the DELETE removes the row that holds them; with an empty table they stay null
    // and are inserted so.
    QVariant tax, shortName, kind, remark;
    if (old.next()) {
        tax = old.value(0);
        shortName = old.value(1);
        kind = old.value(2);
        remark = old.value(3);
    }
    // The table holds the company's one row.
    if (Status s = db.exec(u"DELETE FROM 公司信息"_s); !s)
        return s;
    // The row is replaced whole, so a column missing from this list loses its value at every save.
    // A column that CompanyInfo does not carry has to be read above and written back here.
    if (Status s = db.insert(u"公司信息"_s, {{u"公司名称"_s, info.name},
                                            {u"公司地址"_s, info.address},
                                            {u"公司电话"_s, info.phone},
                                            {u"公司电传"_s, info.fax},
                                            {u"公司帐号"_s, info.account},
                                            {u"公司税号"_s, tax},
                                            {u"联系人"_s, info.contact},
                                            {u"简称"_s, shortName},
                                            {u"类别"_s, kind},
                                            {u"公司备注说明"_s, remark}});
        !s)
        return s;
    if (Status s = AppendOperationLog(db, u"设置公司信息"_s, who.operatorName, who.now); !s)
        return s;
    return tx.commit();
}

}  // namespace kestrova
