#pragma once
// The notes of an item: for a part of an item's name and a range of days,
// the matching lines of six note types, a tab each, every row leading to
// its note's view. And the item lookup picker it (and the flow ledger)
// opens to choose an item from the stock rows.

#include "ui/ModalForm.h"
#include "lists/PickTarget.h"
#include "ui/widgets/Editors.h"

#include <QPushButton>
#include <QTabWidget>
#include <vector>

namespace kestrova {

class FooterGrid;
class QueryModel;
class RecordModel;

// Item lookup picker: categories beside the stock rows, a name search; a
// double-click answers the caller with the row's 物品编号 (mode word
// "出入库流水") or 物品名称 ("物查单") and closes.
class TListProduceForm : public ModalForm {
    Q_OBJECT
public:
    explicit TListProduceForm(AppContext& context, QWidget* parent = nullptr);

    QString ModeWord;
    PickAnswer onChosen;

    FooterGrid* DBGrid1;    // categories
    FooterGrid* DBGridEh1;  // stock rows
    TextEdit* Edit1;        // 物品名称
    QPushButton* BitBtn1;   // 查询
    QPushButton* BitBtn2;   // 退出

    RecordModel* categories() const { return categories_; }
    RecordModel* items() const { return items_; }
    void BitBtn1Click();

private:
    void categoryChosen();
    void chosen();

    RecordModel* categories_;
    RecordModel* items_;
};

class TDirNoteForm : public ModalForm {
    Q_OBJECT
public:
    explicit TDirNoteForm(AppContext& context, QWidget* parent = nullptr);

    TextEdit* cxTextEdit1;  // 物品名称
    DateEdit* cxDateEdit1;  // 开始时间
    DateEdit* cxDateEdit2;  // 结束时间
    QPushButton* BitBtn1;   // 执行查询
    QPushButton* BitBtn2;   // 退出查询
    QTabWidget* PageControl1;

    // The grid of a tab, in tab order.
    FooterGrid* grid(int tab) const { return tabs_.at(static_cast<size_t>(tab)).grid; }
    QueryModel* model(int tab) const { return tabs_.at(static_cast<size_t>(tab)).model; }

    void BitBtn1Click();

private:
    struct Tab;
    void opened(const Tab& tab, int row);

    struct Tab {
        int kind;  // NoteKind
        QStringList headerColumns;
        FooterGrid* grid = nullptr;
        QueryModel* model = nullptr;
        bool searched = false;
    };
    std::vector<Tab> tabs_;
};

}  // namespace kestrova
