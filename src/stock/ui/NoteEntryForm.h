#pragma once
// The note entry frame that every stock note window is built on: header
// with number and date, the lines grid with its footer totals, the
// signature row, and 保存 / 删除一行 / 打印 / 退出. It builds the window
// from the note's description (`NoteWindow`): header fields, pick lists,
// Enter chain, tab order, the checks before saving, reading and clearing
// the header. A window class adds only the rules of its own.

#include "stock/NoteLinesModel.h"
#include "stock/NoteWindow.h"
#include "ui/ModalForm.h"
#include "lists/PickTarget.h"
#include "ui/widgets/Editors.h"
#include "ui/widgets/FooterGrid.h"

#include <QGridLayout>
#include <QHash>
#include <QLabel>
#include <QPushButton>
#include <optional>

namespace kestrova {

class NoteEntryForm : public ModalForm, public LineReceiver {
    Q_OBJECT
public:
    TextEdit* cxTextEdit1;  // note number, read-only
    DateEdit* cxDateEdit1;  // note date
    TextEdit* cxTextEdit3;  // 制单人
    TextEdit* cxTextEdit4;  // 经办人
    TextEdit* cxTextEdit5;  // second signer
    FooterGrid* DBGridEh1;
    QPushButton* BitBtn1;  // 保存
    QPushButton* BitBtn2;  // 删除一行
    QPushButton* BitBtn3;  // 打印
    QPushButton* BitBtn4;  // 退出

    NoteLinesModel* lines() const { return lines_; }

    void BitBtn1Click();
    void BitBtn2Click();
    virtual void BitBtn3Click();
    void BitBtn4Click();
    void DBGridEh1DblClick();

    // What this window class keeps for the whole run.
    bool savedFlag() const;
    QString lastSavedNumber() const;
    double lastSavedQuantity() const;
    double lastSavedAmount() const;

    // LineReceiver
    bool hasItem(const QString& item) const override { return lines_->hasItem(item); }
    void appendPickedLine(const PickedLine& line) override;
    void enableSave() override { BitBtn1->setEnabled(true); }

    void reject() override;

    // The window of a note form: a form without rules of its own is
    // registered as it is, one with rules by a class of its own.
    NoteEntryForm(AppContext& context, const NoteWindow& description, QWidget* parent = nullptr);

    // A header text edit and combo box of the description, by object name.
    TextEdit* textField(const QString& name) const;
    ComboEdit* comboField(const QString& name) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

    // A check of the window's own after the described ones; false stops the save.
    virtual bool checkOwn() { return true; }
    // The kind of note a save posts, and header columns of the window's own.
    virtual NoteKind postingKind() const { return description_.kind; }
    virtual void completeHeader(NoteHeader& header) const { Q_UNUSED(header); }
    // A control of the window's own in the header grid.
    void placeInHeader(QWidget* widget, const QString& caption, int row, int col);
    // Replaces the lines (read from elsewhere) and enables 保存.
    void setLines(const std::vector<PickedLine>& lines);
    // Called when the window starts the next note after a save.
    virtual void startedNext() {}
    // Called after a pick list filled a header field.
    virtual void picked(const HeaderField& field) { Q_UNUSED(field); }
    // The pick list of a field with `HeaderPicker::Own`: the choice, or none.
    virtual std::optional<QString> pickOwn(const HeaderField& field)
    {
        Q_UNUSED(field);
        return std::nullopt;
    }
    // The pick list of the second signer; the journal's handlers unless a window has its own.
    virtual void pickSecondSigner();
    // Posts the note and returns its number; `tried` receives the number a failed save was tried under.
    virtual Result<QString> postNote(const NoteHeader& header, QString* tried);
    // The lines in the grid (any editing ended).
    std::vector<NoteLine> gridLines() const { return lines_->noteLines(); }
    // Whether the window keeps a saved note, read-only.
    bool locked() const { return locked_; }
    // Keeps the saved note in the window, read-only (`NoteWindow::lockAfterSave`).
    void lockSaved();
    // A date left empty is saved as today.
    QDate noteDate() const;

    const NoteType& type() const { return NoteTypeOf(description_.kind); }
    const NoteWindow& description() const { return description_; }

private:
    void buildHeader();
    // The header column a field is saved in.
    void buildGrid();
    void buildSignatures();
    void chainEnter(QWidget* from, const QString& to);
    QWidget* control(const QString& name) const;
    void openHeaderPicker(const HeaderField& field);
    void answer(const HeaderField& field, const QString& value);
    void openLinePicker();
    bool checkLines();
    bool checkHeader();
    NoteHeader header() const;
    void clearHeader();
    void start();
    void makeNumber();
    void setSavedFlag(bool saved);
    void linesChanged();

    NoteWindow description_;
    NoteLinesModel* lines_;
    QGridLayout* headerGrid_;
    QHash<QString, QWidget*> fields_;
    bool locked_ = false;
};

}  // namespace kestrova
