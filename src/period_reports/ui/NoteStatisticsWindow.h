#pragma once
// The note statistics window (帐单统计): a note type, a range of days and
// optionally a warehouse and a unit, or a summary text; the totals per
// item, warehouse and unit in a grid, printed as the type's statistics
// table and exported. 打印 and 导出 take the statistic that ran last, with
// the type, days, warehouse and summary it ran for.

#include "period_reports/NoteStatistics.h"
#include "preview/ShownStatistic.h"
#include "ui/ListParts.h"
#include "ui/ModalForm.h"
#include "ui/widgets/Editors.h"

#include <QPushButton>
#include <QRadioButton>
#include <optional>
#include <vector>

namespace kestrova {

class FooterGrid;
class QueryModel;

class TCountNoteForm : public ModalForm {
    Q_OBJECT
public:
    explicit TCountNoteForm(AppContext& context, QWidget* parent = nullptr);

    std::vector<QRadioButton*> RadioButtons;  // 入库单 … 出库退回单, RadioButton1…6
    DateEdit* cxDateEdit1;  // 开始日期 S
    DateEdit* cxDateEdit2;  // 结束日期 E
    TextEdit* cxTextEdit1;  // 仓库名称 W
    TextEdit* cxTextEdit2;  // 单位名称 D
    TextEdit* cxTextEdit3;  // 摘要(工程项目、生产单号) Z
    FooterGrid* DBGridEh1;
    QPushButton* BitBtn1;  // 执行统计
    QPushButton* BitBtn2;  // 打印
    QPushButton* BitBtn3;  // 导出
    QPushButton* BitBtn4;  // 退出

    QueryModel* model() const { return model_; }

    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int checkedType() const;

    DateRange dates_;
    QueryModel* model_;
    std::optional<ShownStatistic<StatisticsPrint>> statistic_;
};

}  // namespace kestrova
