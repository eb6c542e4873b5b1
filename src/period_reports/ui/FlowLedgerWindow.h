#pragma once
// The in/out flow ledger window (出入库流水帐): the journal rows of a range
// of days, for one item and one warehouse or all, with the balance each
// row recorded and the sums of receipts and issues; a double-click opens
// the note a row came from. 打印 and 导出 take the rows of the last 汇总.

#include "period_reports/FlowLedger.h"
#include "ui/ListParts.h"
#include "ui/ModalForm.h"
#include "ui/widgets/Editors.h"

#include <QHash>
#include <QPushButton>
#include <optional>

namespace kestrova {

class FooterGrid;
class QueryModel;
class SlicedSums;

class TFlowNoteForm : public ModalForm {
    Q_OBJECT
public:
    explicit TFlowNoteForm(AppContext& context, QWidget* parent = nullptr);

    DateEdit* cxDateEdit1;  // 开始时间 S
    DateEdit* cxDateEdit2;  // 结束时间 E
    TextEdit* cxTextEdit1;  // 物品编号 P
    TextEdit* cxTextEdit2;  // 仓库 W
    FooterGrid* DBGridEh1;
    QPushButton* BitBtn1;  // 汇总
    QPushButton* BitBtn2;  // 打印
    QPushButton* BitBtn3;  // 导出
    QPushButton* BitBtn4;  // 退出

    QueryModel* model() const { return model_; }
    // The search shown, kept for 打印 and 导出; none before the first 汇总
    // or after one that failed.
    const std::optional<FlowSearch>& lastSearch() const { return shown_; }
    // The footer sums of a long result are still being read.
    bool summing() const;

    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();

private:
    void showSums(const QHash<QString, double>& sums);
    void clearSums();
    void rowDoubleClicked(const QModelIndex& index);

    DateRange dates_;
    QueryModel* model_;
    SlicedSums* sums_;
    std::optional<FlowSearch> shown_;
};

}  // namespace kestrova
