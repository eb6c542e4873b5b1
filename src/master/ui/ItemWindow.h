#pragma once
// Items: the categories on the left, the items of the chosen category on
// the right. 新增 numbers a new item in its category (copying name,
// 规格 and unit of the item last clicked), 修改 opens the items
// for a change that 保存 carries into the stock rows and the journal.

#include "master/MasterData.h"
#include "ui/GridForm.h"

#include <QSet>

namespace kestrova {

// What the item window keeps for the whole program run.
// Asked before a new item typed but not saved is given up.
inline const QString kGiveUpNewItem = QStringLiteral("新增的物品还没有保存,要放弃它吗?");

struct ItemWindowState {
    bool adding = false;
    bool editing = false;
    QString pendingCategory;  // code of the category the new item goes into
    NewItemNumber pending;    // number and sequence of the item being added
    QString copyName, copySpec, copyUnit;  // the item last clicked
};

class TInitProduceInfoForm : public GridForm {
    Q_OBJECT
public:
    explicit TInitProduceInfoForm(AppContext& context, QWidget* parent = nullptr);
    ~TInitProduceInfoForm() override;

    FooterGrid* DBGrid1;   // categories
    QPushButton* BitBtn1;  // 新增
    QPushButton* BitBtn2;  // 保存
    QPushButton* BitBtn3;  // 删除
    QPushButton* BitBtn4;  // 关闭窗口
    QPushButton* BitBtn5;  // 修改

    RecordModel* categories() const { return categories_; }
    // Selects a category row and shows its items.
    void setCategoryRow(int row);

    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void BitBtn5Click();
    // A click in the item grid keeps the item's name, 规格 and unit for the next 新增.
    void DBGridEh1CellClick();

    static ItemWindowState& RunState();
    static void ResetRunState();

    void done(int result) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    int categoryRow() const;
    void showItems(const QString& positionOn = {}, bool last = false);
    void setEditing(bool adding, bool editing);
    void browse();
    ItemValues rowValues(int row) const;
    void normaliseNumbers();
    void saveNew();
    void saveChanges();
    // The new item left open after Esc is given up only when the user says
    // so; No puts the editor back on its name. True when nothing stays open.
    bool giveUpOpenRow();
    void offerCategoriesAgain();

    RecordModel* categories_;
    QSet<QString> changed_;  // numbers of the items changed since 修改
    int shownCategory_ = -1;     // the category whose items the grid shows
    bool restoringCategory_ = false;
};

}  // namespace kestrova
