#pragma once
// One stored note read back by its number: its header row and its lines'
// statement, by the tables of its note type.

#include "stock/NoteTypes.h"
#include "lists/ListQuery.h"
#include "values/Status.h"

#include <QVariantMap>

namespace kestrova {

class Database;

// The header row by column name; empty when no note has the number.
Result<QVariantMap> ReadNoteHeader(Database& db, const NoteType& type, const QString& number);
// The note's lines in the order they were entered.
ListQuery NoteLinesQuery(const NoteType& type, const QString& number);

}  // namespace kestrova
