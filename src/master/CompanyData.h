#pragma once
// Common abstracts (帐务摘要) and the company's own data (公司信息).

#include "master/MasterData.h"
#include "values/Status.h"

#include <QString>

namespace kestrova {

class Database;

inline const QString kDuplicatePhraseMessage = QStringLiteral("该摘要信息已经存在,不用再增加!");

// Adds a phrase; a phrase already there is refused with the message above
// (not the database's error). `logIt` writes "新增加业务摘要:" + phrase.
Status AddPhrase(Database& db, const QString& phrase, const Actor& who, bool logIt);
// The log row of a phrase posted earlier without one.
Status LogPhraseAdded(Database& db, const QString& phrase, const Actor& who);
Status DeletePhrase(Database& db, const QString& phrase, const Actor& who);
Result<bool> PhraseExists(Database& db, const QString& phrase);

struct CompanyInfo {
    QString name;     // 公司名称
    QString contact;  // 联系人
    QString address;  // 公司地址
    QString phone;    // 公司电话
    QString fax;      // 公司电传
    QString account;  // 公司帐号
};

// The first row of 公司信息 (empty values when there is none).
Result<CompanyInfo> ReadCompany(Database& db);
// Saves the first row (creating it when the table is empty) and logs "设置公司信息".
Status SaveCompany(Database& db, const CompanyInfo& info, const Actor& who);

}  // namespace kestrova
