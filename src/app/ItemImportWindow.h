#pragma once
// 仓库数据导入: items and their stock rows of one category read from a
// spreadsheet (.xlsx), checked whole, shown for review, then saved in one
// transaction; 格式导出 writes the template sheet.

#include "master/ItemImport.h"
#include "ui/ModalForm.h"
#include "ui/widgets/Editors.h"

#include <QPushButton>
#include <QStandardItemModel>

namespace kestrova {

class FooterGrid;

class TInitFactoryInfoForm : public ModalForm {
    Q_OBJECT
public:
    explicit TInitFactoryInfoForm(AppContext& context, QWidget* parent = nullptr);

    TextEdit* Edit2;  // 物品类别
    TextEdit* Edit4;  // 所在仓库
    FooterGrid* DBGridEh1;
    QPushButton* BitBtn1;  // 数据导入
    QPushButton* BitBtn2;  // 保存资料
    QPushButton* BitBtn3;  // 格式导出
    QPushButton* BitBtn4;  // 关闭

    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    // The file 格式导出 wrote last.
    const QString& templatePath() const { return template_; }

private:
    void chooseCategory();
    void showRows();
    void setImporting(bool importing);

    ImportTarget target_;
    std::vector<ImportRow> rows_;
    QStandardItemModel* model_;
    QString template_;
};

}  // namespace kestrova
