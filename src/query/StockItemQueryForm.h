#pragma once
// The stock item query: the stock rows by name, category, company code and
// warehouse, sorted by a click on a column title, printed as a list and
// exported. And the category list it picks a category from.

#include "ui/GridForm.h"
#include "ui/ModalForm.h"
#include "lists/PickTarget.h"
#include "ui/widgets/Editors.h"

#include <QPushButton>

namespace kestrova {

class FooterGrid;
class QueryModel;

// Category picker: a double-click answers the row's 物品类别 (mode word
// "库存物品查询") and closes.
class TListProduceObjectToFindProuceForm : public GridForm {
    Q_OBJECT
public:
    explicit TListProduceObjectToFindProuceForm(AppContext& context, QWidget* parent = nullptr);
    QString ModeWord;
    PickAnswer onChosen;
    QPushButton* BitBtn1;  // 退出
};

class TFindProducInfoForm : public ModalForm {
    Q_OBJECT
public:
    explicit TFindProducInfoForm(AppContext& context, QWidget* parent = nullptr);

    TextEdit* cxTextEdit1;  // 物品名称 N
    TextEdit* cxTextEdit2;  // 企业编码 K
    TextEdit* cxTextEdit3;  // 物品类别 C
    TextEdit* cxTextEdit4;  // 仓库 W
    FooterGrid* DBGridEh1;
    QPushButton* BitBtn1;  // 执行查询
    QPushButton* BitBtn2;  // 打印
    QPushButton* BitBtn3;  // 导出
    QPushButton* BitBtn4;  // 退出查询

    QueryModel* model() const { return model_; }
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void run();
    void titleClicked(int column);

    QueryModel* model_;
    QString order_;
    // The last search run, as the grid shows it: what 打印 prints.
    ListQuery shownQuery_;
    QString shownOrder_;
    int sortedColumn_ = -1;
    bool descending_ = false;
};

}  // namespace kestrova
