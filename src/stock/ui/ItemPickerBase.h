#pragma once
// The frame both item pickers share: categories on the left, items on the
// right, a search row below. A double-click hands the chosen item to the
// caller's lines; the picker stays open. The mode word says which prices
// the line takes.

#include "ui/ModalForm.h"
#include "lists/PickTarget.h"
#include "ui/RecordModel.h"
#include "ui/widgets/Editors.h"
#include "ui/widgets/FooterGrid.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <functional>
#include <optional>

namespace kestrova {

class ItemPickerBase : public ModalForm {
    Q_OBJECT
public:
    QString ModeWord;
    // Set by the caller: the lines that receive the chosen items.
    LineReceiver* receiver = nullptr;
    FooterGrid* DBGrid1;    // categories
    FooterGrid* DBGridEh1;  // items
    TextEdit* Edit1;        // search text
    RecordModel* categories() const { return categories_; }
    RecordModel* items() const { return items_; }

    void DBGridEh1DblClick();

protected:
    ItemPickerBase(AppContext& context, const QString& objectName, const QString& title, QSize client,
                   const QStringList& itemColumns, QWidget* parent);
    QPushButton* addButton(const QString& objectName, const QString& caption);
    void loadItems(const ListQuery& query);
    void categoryChosen();
    // Reads again what the picker shows (after the user added items): the
    // categories, with the chosen one kept, and the items last listed.
    void readAgain(const std::function<void()>& loadCategories);

    // The items of a category chosen in the category grid.
    virtual ListQuery itemsOfCategory(const QString& category) const = 0;
    // The line a row of the item grid makes; whether a mode word is known.
    virtual PickedLine lineOf(int row) const = 0;
    virtual bool knows(const QString& modeWord) const = 0;

    static constexpr const char* kNothingToPick = "没有物品可以选择, 请查询清楚再选择！";

private:
    RecordModel* categories_;
    RecordModel* items_;
    QHBoxLayout* bottom_;
    std::optional<ListQuery> shown_;  // the items' statement last read
};

}  // namespace kestrova
