#pragma once
// The outsourcing query (`TFindWWNoteForm`: issue and receipt notes of a
// range of days on two pages) and statistics (`TCountWWNoteForm`), each
// searching one processor or one handler, with their small pick lists.

#include "outsourcing/OutsourcingLists.h"
#include "preview/ShownStatistic.h"
#include "ui/ListParts.h"
#include "ui/ModalForm.h"
#include "ui/widgets/Editors.h"

#include <QPushButton>
#include <QVBoxLayout>
#include <QTabWidget>
#include <optional>

namespace kestrova {

class FooterGrid;
class QueryModel;

// The processor and handler criteria both windows share: a double-click
// or F1 clears the other one and opens its list.
class OutsourcingSearchForm : public ModalForm {
    Q_OBJECT
public:
    DateEdit* cxDateEdit1;  // 开始日期
    DateEdit* cxDateEdit2;  // 结束日期
    TextEdit* cxTextEdit1;  // 委托公司
    TextEdit* cxTextEdit2;  // 经办人

protected:
    OutsourcingSearchForm(AppContext& context, const QString& windowClass, const QString& title, int startDays,
                          const QString& processorList, const QString& handlerList, QWidget* parent);
    OutsourcingCriteria criteria();
    QVBoxLayout* searchLayout() const { return layout_; }
    // Where the focus goes after a processor is chosen; none: it stays.
    QWidget* afterProcessor = nullptr;

private:
    void pickProcessor();
    void pickHandler();

    QString processorList_;
    QString handlerList_;
    DateRange dates_;
    QVBoxLayout* layout_;
};

class TFindWWNoteForm : public OutsourcingSearchForm {
    Q_OBJECT
public:
    explicit TFindWWNoteForm(AppContext& context, QWidget* parent = nullptr);

    QTabWidget* PageControl1;
    FooterGrid* DBGridEh1;  // 委处加工出库单
    FooterGrid* DBGridEh2;  // 委外加工入库单
    QPushButton* BitBtn1;   // 查询
    QPushButton* BitBtn2;   // 打印出库单
    QPushButton* BitBtn3;   // 打印入库单
    QPushButton* BitBtn4;   // 退出

    QueryModel* issues() const { return issues_; }
    QueryModel* receipts() const { return receipts_; }
    void BitBtn1Click();

private:
    void print(FooterGrid* grid, QueryModel* model, bool issue);

    QueryModel* issues_;
    QueryModel* receipts_;
};

class TCountWWNoteForm : public OutsourcingSearchForm {
    Q_OBJECT
public:
    explicit TCountWWNoteForm(AppContext& context, QWidget* parent = nullptr);

    FooterGrid* DBGridEh1;
    QPushButton* BitBtn1;  // 统计
    QPushButton* BitBtn2;  // 打印
    QPushButton* BitBtn3;  // 退出

    QueryModel* model() const { return model_; }
    void BitBtn1Click();
    void BitBtn2Click();

private:
    QueryModel* model_;
    std::optional<ShownStatistic<OutsourcingPrint>> statistic_;
};

}  // namespace kestrova
