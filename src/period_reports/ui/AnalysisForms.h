#pragma once
// The analysis windows: totals of the business journal over a range of
// days per unit (部门统计), handler (经办人统计), item (物品统计) or
// supplier (供销商统计), in a grid and, for units and items, a bar chart
// of the same rows; the stock analysis (库存分析) charts the stock rows of
// a warehouse and category. And the pickers of their criteria. All only
// read.

#include "period_reports/Analyses.h"
#include "ui/PickList.h"
#include "ui/ListParts.h"
#include "ui/ModalForm.h"
#include "lists/PickTarget.h"
#include "ui/widgets/Editors.h"

#include <QPushButton>
#include <QTabWidget>

namespace kestrova {

class BarChart;
class FooterGrid;
class QueryModel;
class RecordModel;

// The unit pickers of the analyses: every unit (部门清单) or the suppliers
// (供销商清单); a double-click answers the row's 单位名称 and closes.
class TListDelpemToAnsyForm : public PickList {
    Q_OBJECT
public:
    explicit TListDelpemToAnsyForm(AppContext& context, QWidget* parent = nullptr);
};

class TListDelpementToAnsyProviderForm : public PickList {
    Q_OBJECT
public:
    explicit TListDelpementToAnsyProviderForm(AppContext& context, QWidget* parent = nullptr);
};

// One analysis of the journal: dates, its criterion if any, the summary
// button, the grid with the sums of the four totals, and the chart.
class JournalAnalysisForm : public ModalForm {
    Q_OBJECT
public:
    DateEdit* cxDateEdit1;  // 开始日期 S
    DateEdit* cxDateEdit2;  // 结束日期 E
    TextEdit* cxTextEdit1 = nullptr;  // the unit, handler or supplier; none for items
    FooterGrid* DBGridEh1;
    QPushButton* BitBtn1;  // 汇总数据 / 数据汇总
    QPushButton* BitBtn2;  // 退出
    QTabWidget* PageControl1 = nullptr;  // 分析数据表, 分析数据图
    BarChart* Chart1 = nullptr;

    QueryModel* model() const { return model_; }
    void BitBtn1Click();

protected:
    struct Column {
        const char* column;
        const char* title;
        int width;
        const char* format;
        const char* footer;  // the sum's pattern; null: no sum
    };
    struct Description {
        QString objectName;
        QString heading;
        JournalAnalysis analysis;
        QString summaryCaption;
        QString criterionCaption;  // empty: no criterion
        QString chartTitle;        // empty: no chart
        std::vector<Column> columns;
        QSize size;
    };
    JournalAnalysisForm(AppContext& context, const Description& description, QWidget* parent);
    // The grouping columns, then the four totals with their sums in the
    // patterns of the unit, handler and item analyses.
    static std::vector<Column> withTotals(std::vector<Column> leading);
    // The criterion's picker.
    virtual void pick() {}

private:
    DateRange dates_;
    Description description_;
    QueryModel* model_;
};

class TAnsyToDelpementForm : public JournalAnalysisForm {
    Q_OBJECT
public:
    explicit TAnsyToDelpementForm(AppContext& context, QWidget* parent = nullptr);

protected:
    void pick() override;
};

class TAnsyToWorkerForm : public JournalAnalysisForm {
    Q_OBJECT
public:
    explicit TAnsyToWorkerForm(AppContext& context, QWidget* parent = nullptr);

protected:
    void pick() override;
};

class TAnsyToProduceForm : public JournalAnalysisForm {
    Q_OBJECT
public:
    explicit TAnsyToProduceForm(AppContext& context, QWidget* parent = nullptr);
};

class TAnsyToPrivoForm : public JournalAnalysisForm {
    Q_OBJECT
public:
    explicit TAnsyToPrivoForm(AppContext& context, QWidget* parent = nullptr);

protected:
    void pick() override;
};

// The stock analysis: warehouses, the categories kept in the one chosen,
// and the chart of the stock rows of the category chosen.
class TAnsyToLibInfoForm : public ModalForm {
    Q_OBJECT
public:
    explicit TAnsyToLibInfoForm(AppContext& context, QWidget* parent = nullptr);

    FooterGrid* DBGrid1;  // warehouses
    FooterGrid* DBGrid2;  // categories of the warehouse
    BarChart* Chart1;
    QPushButton* BitBtn1;  // 退出

    RecordModel* warehouses() const { return warehouses_; }
    RecordModel* categories() const { return categories_; }
    QueryModel* stock() const { return stock_; }

private:
    void listCategories();
    void chartCategory();

    RecordModel* warehouses_;
    RecordModel* categories_;
    QueryModel* stock_;
};

}  // namespace kestrova
