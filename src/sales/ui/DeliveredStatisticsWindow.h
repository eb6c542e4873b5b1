#pragma once
// The delivered statistics (送货单统计): the lines of the shipped delivery
// notes of a range of days summed per customer, item and warehouse, with
// the printed 送货单统计表 and the export. 打印 and 导出 take the statistic
// that ran last, with the days and summary it ran for.

#include "preview/ShownStatistic.h"
#include "sales/DeliveredLayout.h"
#include "ui/ListParts.h"
#include "ui/ModalForm.h"
#include "ui/widgets/Editors.h"

#include <QPushButton>
#include <optional>

namespace kestrova {

class FooterGrid;
class QueryModel;

class TCountFaHuoNoteForm : public ModalForm {
    Q_OBJECT
public:
    explicit TCountFaHuoNoteForm(AppContext& context, QWidget* parent = nullptr);

    DateEdit* cxDateEdit1;  // 开始日期
    DateEdit* cxDateEdit2;  // 结束日期
    TextEdit* cxTextEdit1;  // 发货仓库
    TextEdit* cxTextEdit2;  // 收货单位名称
    TextEdit* cxTextEdit3;  // 摘要
    FooterGrid* DBGridEh1;
    QPushButton* BitBtn1;  // 执行统计
    QPushButton* BitBtn2;  // 退出
    QPushButton* BitBtn3;  // 打印
    QPushButton* BitBtn4;  // 导出

    QueryModel* model() const { return model_; }

    void BitBtn1Click();
    void BitBtn3Click();
    void BitBtn4Click();

private:
    DateRange dates_;
    QueryModel* model_;
    std::optional<ShownStatistic<DeliveredPrint>> statistic_;
};

}  // namespace kestrova
