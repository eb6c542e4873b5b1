#pragma once
// The note forms of the outsourcing issue and receipt as data, as the
// stock notes' (stock/NoteForms.h): their windows are built from them and
// `kestrova-cli post` reads their notes by them.

#include "stock/NoteWindow.h"

namespace kestrova {

NoteWindow OutsourcingIssueWindow();
NoteWindow OutsourcingReceiptWindow();

}  // namespace kestrova
