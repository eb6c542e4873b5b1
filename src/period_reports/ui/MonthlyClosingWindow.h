#pragma once
// The monthly closing window (仓库月结): a period and, optionally, one
// warehouse summarised per stock row, shown with the sums of its values,
// printed as "仓库月结表" and exported. It only reads: nothing is written
// to the journal, whatever the user does.

#include "period_reports/MonthlyClosing.h"
#include "ui/ModalForm.h"
#include "ui/widgets/Editors.h"

#include <QPushButton>
#include <optional>

namespace kestrova {

class FooterGrid;
class QueryModel;

class TCountLibInfoForm : public ModalForm {
    Q_OBJECT
public:
    explicit TCountLibInfoForm(AppContext& context, QWidget* parent = nullptr);

    DateEdit* cxDateEdit1;  // 开始时间 S
    DateEdit* cxDateEdit2;  // 结束时间 E
    TextEdit* cxTextEdit1;  // 仓库名称 W
    FooterGrid* DBGridEh1;
    QPushButton* BitBtn1;  // 汇总数据
    QPushButton* BitBtn2;  // 打印报表
    QPushButton* BitBtn3;  // 导出
    QPushButton* BitBtn4;  // 退出

    QueryModel* model() const { return model_; }
    // The criteria of the summary shown (none before one was opened).
    const std::optional<ClosingCriteria>& shown() const { return shown_; }

    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void summarise(const ClosingCriteria& criteria);
    void openWarehouses();
    // An emptied date goes back to its default; true when it was empty.
    bool resetWhenEmpty(DateEdit* edit);

    QueryModel* model_;
    ClosingCriteria opening_;
    std::optional<ClosingCriteria> shown_;
    // A date emptied when the focus moved from it onto 汇总数据: that
    // press only puts the default back.
    bool dateResetOnPress_ = false;
};

}  // namespace kestrova
