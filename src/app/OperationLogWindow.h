#pragma once
// The operation log viewer: who did what and when, in the order written and
// positioned on the newest entry, searched by a range of days and,
// optionally, one operator. And the list
// of the operators that occur in the log, which fills the operator edit.

#include "lists/ListQuery.h"
#include "ui/PickList.h"
#include "ui/ModalForm.h"
#include "lists/PickTarget.h"
#include "ui/widgets/Editors.h"

#include <QPushButton>

namespace kestrova {

class FooterGrid;
class QueryModel;

// Each operator name of the log once; a double-click answers the name and
// closes. Read-only.
class TListWorkerToFindWastbookForm : public PickList {
    Q_OBJECT
public:
    explicit TListWorkerToFindWastbookForm(AppContext& context, QWidget* parent = nullptr);
};

class TListWasterBookForm : public ModalForm {
    Q_OBJECT
public:
    explicit TListWasterBookForm(AppContext& context, QWidget* parent = nullptr);

    DateEdit* cxDateEdit1;  // 开始时间
    DateEdit* cxDateEdit2;  // 结束时间
    TextEdit* cxTextEdit1;  // 操作员
    FooterGrid* DBGridEh1;
    QPushButton* BitBtn1;   // 查找
    QPushButton* BitBtn2;   // 退出

    QueryModel* model() const { return model_; }
    void BitBtn1Click();

private:
    void openOperators();
    void run(const ListQuery& query);

    QueryModel* model_;
};

}  // namespace kestrova
