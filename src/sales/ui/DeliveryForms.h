#pragma once
// The delivery note windows, built on the note entry frame: entry
// (`TEnterFahuoNoteForm`), editing (`TEditFahuoNoteForm`) and the shipment
// of the selected notes as one stock-out note (`TEnterDoFanHuoNoteForm`).
// The read-only view `TShowFahuoNoteForm` is the shared note view.

#include "sales/Delivery.h"
#include "stock/ui/NoteEntryForm.h"

#include <QCheckBox>

namespace kestrova {

NoteWindow DeliveryEntryWindow();
NoteWindow DeliveryEditWindow();
NoteWindow ShipmentWindow();

// What the delivery windows share: the customer picker on 收货单位, the
// delivery notes' approvers on 审核人, goods lines with their barcodes.
class DeliveryNoteForm : public NoteEntryForm {
    Q_OBJECT
public:
    TextEdit* cxTextEdit2;  // 收货单位
    TextEdit* cxTextEdit6;  // 摘要
    TextEdit* cxTextEdit7;  // 发货仓库
    TextEdit* cxTextEdit8;  // 备注

protected:
    DeliveryNoteForm(AppContext& context, const NoteWindow& description, QWidget* parent);
    std::optional<QString> pickOwn(const HeaderField& field) override;
    void pickSecondSigner() override;
    // The note as the service saves it: the grid's lines with barcodes and costs.
    DeliveryNote deliveryNote(const NoteHeader& header) const;
};

class TEnterFahuoNoteForm : public DeliveryNoteForm {
    Q_OBJECT
public:
    explicit TEnterFahuoNoteForm(AppContext& context, QWidget* parent = nullptr);

    QCheckBox* CheckBox1;  // 同时出库

protected:
    Result<QString> postNote(const NoteHeader& header, QString* tried) override;
};

class TEditFahuoNoteForm : public DeliveryNoteForm {
    Q_OBJECT
public:
    explicit TEditFahuoNoteForm(AppContext& context, QWidget* parent = nullptr);

    // Loads the stored note; false (with the message shown) when it cannot be read.
    bool loadNote(const QString& number);
    // 打印: the note as stored, with its stored total.
    void BitBtn3Click() override;

protected:
    Result<QString> postNote(const NoteHeader& header, QString* tried) override;
};

class TEnterDoFanHuoNoteForm : public NoteEntryForm {
    Q_OBJECT
public:
    explicit TEnterDoFanHuoNoteForm(AppContext& context, QWidget* parent = nullptr);

    TextEdit* cxTextEdit2;  // 收货单位
    TextEdit* cxTextEdit6;  // 摘要
    TextEdit* cxTextEdit7;  // 发货仓库
    TextEdit* cxTextEdit9;  // 出库类型

    // Loads the selected notes; false (with the refusal shown) when there is nothing to ship.
    bool loadSelected();
    const QStringList& loadedNotes() const { return notes_; }

protected:
    std::optional<QString> pickOwn(const HeaderField& field) override;
    Result<QString> postNote(const NoteHeader& header, QString* tried) override;

private:
    QStringList notes_;
};

}  // namespace kestrova
