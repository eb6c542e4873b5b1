#pragma once
// A write transaction: begun explicitly, rolled back unless committed.
// SQLite takes the write lock at BEGIN IMMEDIATE, so saves never
// interleave. PostgreSQL saves take transaction-scoped advisory locks on
// the keys they touch (note prefix, warehouse + item) in a fixed order, so
// two saves on the same stock row run one after the other and cannot
// deadlock; a row lock alone would not do, since the first movement of an
// item has no row yet to lock.

#include "values/Status.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace kestrova {

class Database;

class WriteTransaction {
public:
    explicit WriteTransaction(Database& db) : db_(db) {}
    ~WriteTransaction();
    WriteTransaction(const WriteTransaction&) = delete;
    WriteTransaction& operator=(const WriteTransaction&) = delete;

    Status begin();
    // Takes the locks of the given keys until the end of the transaction.
    Status lock(const QStringList& keys);
    Status commit();
    void rollback();
    bool active() const { return active_; }

    // The key of one stock row (warehouse and item): every writer of stock rows locks it.
    static QString stockKey(const QString& warehouse, const QString& item);

    // The 64-bit lock number of a key; stable across processes and runs.
    static qint64 lockNumber(const QString& key);

private:
    Database& db_;
    bool active_ = false;
};

// Runs `body` in one write transaction holding the locks of `keys`; a
// failure anywhere leaves the database as it was.
Status InTransaction(Database& db, const QStringList& keys, const std::function<Status()>& body);

}  // namespace kestrova
