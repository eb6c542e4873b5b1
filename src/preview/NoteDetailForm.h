#pragma once
// The read-only view of one stored note, laid out like the paper note:
// its name as title, the header's label and value pairs, the lines with
// their footer, the signatures, and 打印 / 退出. One window serves every
// note type; what it shows comes from the type's description.

#include "stock/NoteTypes.h"
#include "ui/GridForm.h"

#include <QVariantMap>

namespace kestrova {

class NoteDetailForm : public GridForm {
    Q_OBJECT
public:
    // The view of note `number` of `kind`, read when it is made; a note
    // that no longer exists shows empty.
    NoteDetailForm(AppContext& context, NoteKind kind, const QString& number, QWidget* parent = nullptr);

    QPushButton* BitBtn1;  // 打印
    QPushButton* BitBtn2;  // 退出

    // The value shown beside a header or signature label.
    QString shown(const QString& label) const;

    void BitBtn1Click();

private:
    NoteKind kind_;
    QString number_;
    QVariantMap header_;
    QHash<QString, QString> shown_;
};

// Opens the view of a note modally: what the query windows, the item's
// note lists and the flow ledger call on a double-click.
void OpenNoteDetail(AppContext& context, NoteKind kind, const QString& number, QWidget* owner);

}  // namespace kestrova
