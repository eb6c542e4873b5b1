/*
 * Wraps database writes in an explicit transaction whose state is the single flag active_.
 * InTransaction goes through begin, lock, body and commit and returns at the first failure; the
 * destructor then sees active_ still set and rolls back.
 */
#include "store/Transaction.h"

#include "store/Database.h"

#include <QDebug>
#include <algorithm>
#include <vector>

using namespace Qt::StringLiterals;

namespace kestrova {

WriteTransaction::~WriteTransaction()
{
    if (active_)
        rollback();
}

Status WriteTransaction::begin()
{
    if (active_)
        return Status::failure(u"事务已经开始"_s);
    Status s = db_.execDirect(db_.dialect().beginWrite());
    // Set only after a successful begin, so a failed one leaves the destructor nothing to roll
    // back.
    active_ = s.ok;
    return s;
}

Status WriteTransaction::lock(const QStringList& keys)
{
    const QString sql = db_.dialect().lockStatement();
    if (sql.isEmpty() || keys.isEmpty())
        return Status::success();
    std::vector<qint64> numbers;
    numbers.reserve(static_cast<size_t>(keys.size()));
    for (const QString& key : keys)
        numbers.push_back(lockNumber(key));
    // Locks are requested in numeric order whatever order the caller used, and once per number: 9,
    // 3, 9 becomes 3, 9.
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    for (qint64 n : numbers) {
        if (Status s = db_.exec(sql, {QVariant::fromValue(n)}); !s)
            return s;
    }
    return Status::success();
}

Status WriteTransaction::commit()
{
    if (!active_)
        return Status::failure(u"没有进行中的事务"_s);
    Status s = db_.execDirect(u"COMMIT"_s);
    if (!s) {
        // Rolling back also clears active_, so the destructor does not try again; the caller still
        // gets the COMMIT error.
        rollback();
        return s;
    }
    active_ = false;
    return s;
}

void WriteTransaction::rollback()
{
    if (!active_)
        return;
    // Nothing else can be done about a failed rollback: the transaction ends
    // with the connection at the latest. It is worth a line in the log.
    if (Status s = db_.execDirect(u"ROLLBACK"_s); !s)
        qWarning().noquote() << "rollback failed:" << s.logged();
    active_ = false;
}

QString WriteTransaction::stockKey(const QString& warehouse, const QString& item)
{
    // The newline keeps the parts apart: "a" with "bc" and "ab" with "c" would otherwise share a
    // key.
    return QStringLiteral("stock:") + warehouse + u'\n' + item;
}

qint64 WriteTransaction::lockNumber(const QString& key)
{
    // FNV-1a over the UTF-8 bytes.
    quint64 hash = 14695981039346656037ull;
    for (char c : key.toUtf8()) {
        // Without the cast, bytes above 127 would sign-extend where char is signed, and the number
        // would differ between platforms.
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return static_cast<qint64>(hash);
}

Status InTransaction(Database& db, const QStringList& keys, const std::function<Status()>& body)
{
    WriteTransaction tx(db);
    if (Status s = tx.begin(); !s)
        return s;
    if (Status s = tx.lock(keys); !s)
        return s;
    if (Status s = body(); !s)
        return s;
    return tx.commit();
}

}  // namespace kestrova
