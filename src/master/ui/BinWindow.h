#pragma once
// Storage bins: the warehouses on the left, the bins of the chosen
// warehouse on the right. A new bin takes the warehouse's code and name.

#include "ui/GridForm.h"

#include <QElapsedTimer>
#include <QSet>

namespace kestrova {

class TInitStorageInfoForm : public GridForm {
    Q_OBJECT
public:
    explicit TInitStorageInfoForm(AppContext& context, QWidget* parent = nullptr);

    FooterGrid* DBGrid1;   // warehouses
    QPushButton* BitBtn1;  // 保存
    QPushButton* BitBtn2;  // 删除
    QPushButton* BitBtn3;  // 关闭窗口
    QPushButton* BitBtn4;  // 新增

    RecordModel* warehouses() const { return warehouses_; }
    // Selects a warehouse row and shows its bins.
    void setWarehouseRow(int row);

    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn4Click();
    // Posts the changes of a stored bin (when the cursor leaves it).
    bool postRow(int row);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int warehouseRow() const;
    // Incremental search: typed keys find the first bin whose name begins with them.
    void searchBins(const QString& typed);
    void showBins();

    RecordModel* warehouses_;
    QSet<qlonglong> changed_;  // 仓位编号 of stored bins changed in the grid
    QString search_;           // what the incremental search has been typed so far
    QElapsedTimer lastKey_;    // since the last key of that search
};

}  // namespace kestrova
