#pragma once
// The lists of delivery notes: the one a note is chosen from for editing
// (`TListFahuoNoteEditForm`) and the shipment list (`TListFaHuoNoteToDOForm`),
// where F1 selects the unshipped notes of one warehouse and 出库处理 ships
// them. Both search a range of days, a part of the customer's name and a
// handler; a double-click opens the note's view (the edit list: its editing).

#include "query/NoteQueryForm.h"
#include "sales/SalesLists.h"
#include "ui/ListParts.h"
#include "ui/ModalForm.h"
#include "ui/widgets/Editors.h"

#include <QPushButton>

namespace kestrova {

class FooterGrid;
class QueryModel;

class DeliveryListForm : public ModalForm {
    Q_OBJECT
public:
    DateEdit* cxDateEdit1;  // 开始时间
    DateEdit* cxDateEdit2;  // 结束时间
    TextEdit* cxTextEdit1;  // 收货单位
    TextEdit* cxTextEdit2;  // 经办人
    FooterGrid* DBGridEh1;
    QPushButton* BitBtn1;   // 修改 / 出库处理
    QPushButton* BitBtn2;   // 退出
    QPushButton* BitBtn3;   // 执行查询

    QueryModel* model() const { return model_; }
    // 执行查询.
    void BitBtn3Click();

protected:
    enum class Kind { Edit, Shipment };
    DeliveryListForm(AppContext& context, Kind kind, QWidget* parent);
    // The list read again with its current statement, the current row kept.
    void rerun();
    QString currentNumber() const;
    virtual void chosen() = 0;  // 修改 or 出库处理
    void run(const OrderedQuery& query);

private:
    Kind kind_;
    OrderedQuery last_;  // the statement of the list shown
    DateRange dates_;
    QueryModel* model_;
};

class TListFahuoNoteEditForm : public DeliveryListForm {
    Q_OBJECT
public:
    explicit TListFahuoNoteEditForm(AppContext& context, QWidget* parent = nullptr);

protected:
    void chosen() override;
};

class TListFaHuoNoteToDOForm : public DeliveryListForm {
    Q_OBJECT
public:
    explicit TListFaHuoNoteToDOForm(AppContext& context, QWidget* parent = nullptr);

    // F1 in the grid: selects or deselects the current note.
    void toggleCurrent();
    // The warehouse of the first note toggled since the list opened.
    const QString& selectionWarehouse() const { return warehouse_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void chosen() override;

private:
    QString warehouse_;
};

// The delivery note query (`TFindFahuoNoteForm`): a customer or a handler,
// each the whole name, over a range of days; 打印 prints the current note.
QueryWindow DeliveryQueryWindow();

}  // namespace kestrova
