#pragma once
// The note entry frame that every stock note window is built on: header
// with number and date, the lines grid with its footer totals, the
// signature row, and 保存 / 删除一行 / 打印 / 退出. The window classes add
// their own header edits and say how their header is checked and written.

#include "stock/NoteLinesModel.h"
#include "stock/NoteTypes.h"
#include "ui/ModalForm.h"
#include "ui/PickTarget.h"
#include "ui/widgets/Editors.h"
#include "ui/widgets/FooterGrid.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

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
    void BitBtn3Click();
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

protected:
    struct Layout {
        QString objectName;
        QString title;          // the note's name, shown large
        QString numberCaption;  // "入库单编号:"
        QString secondSigner;   // caption of cxTextEdit5
        QString printLayout;    // printed layout of the note
        QString zeroQuantity;   // message for a line without quantity
        QString hint;
        QString handlerMode;    // mode word stem of the handler picker ("入库单录入")
        QSize client;
    };
    NoteEntryForm(AppContext& context, NoteKind kind, const Layout& frame, QWidget* parent);

    // A header edit in the header grid (row, column pair); returns it.
    TextEdit* addHeaderEdit(const QString& objectName, const QString& caption, int row, int column, int maxLength,
                            bool readOnly = false);
    void addHeaderWidget(QWidget* widget, const QString& caption, int row, int column);
    // Enter in `from` moves the focus to `to`.
    void chainEnter(TextEdit* from, QWidget* to);
    // Grid column titles and which columns the user types into.
    void setQuantityTitle(const QString& title);
    void setPriceEditable(bool editable);
    void setStockColumn(bool visible, const QString& format = QStringLiteral("##0.000"));
    // Opens a pick list modally with its mode word.
    void openPicker(QDialog& picker);
    QString handlerModeWord() const;
    // Starts the frame: number, date, operator, cleared header (FormCreate).
    void start();

    // The window's own part of the save and the reset.
    virtual bool checkHeader() = 0;         // steps 4 and 5: messages and focus, false to stop
    virtual bool checkLines() { return true; }  // after the item and quantity checks
    virtual NoteHeader header() const = 0;
    virtual void clearHeader() = 0;
    virtual void openLinePicker() = 0;
    virtual QWidget* firstHeaderField() const = 0;

    const NoteType& type() const { return NoteTypeOf(kind_); }
    NoteKind kind() const { return kind_; }
    void setKind(NoteKind kind) { kind_ = kind; }

private:
    void makeNumber();
    void setSavedFlag(bool saved);
    void linesChanged();

    NoteKind kind_;
    Layout frame_;
    NoteLinesModel* lines_;
    QGridLayout* headerGrid_;
};

}  // namespace kestrova
