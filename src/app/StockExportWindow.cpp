/*
 * Shows the stock rows in a grid with totals and hands the grid's view to the spreadsheet export.
 * The constructor does the reading: it creates the model from the column list, attaches the grid,
 * then opens the query and sets up the footer sums.
 */
#include "app/StockExportWindow.h"

#include "admin/MaintenanceLists.h"
#include "store/Database.h"
#include "lists/QueryModel.h"
#include "ui/AppContext.h"
#include "ui/ListParts.h"
#include "ui/MessageService.h"
#include "ui/QueryFooter.h"
#include "ui/SpreadsheetExport.h"
#include "ui/widgets/FooterGrid.h"

#include <QHBoxLayout>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kestrova {

namespace {

const std::span<const ListColumn> kColumns = StockExportGridColumns();

// Positions for the footer sums, which the constructor also gives the model by name (物品数量, 总成本); a
// change in the order of kColumns must be followed here.
constexpr int kQuantity = 5;
constexpr int kCost = 7;

}  // namespace

TOutDataForm::TOutDataForm(AppContext& context, QWidget* parent)
    : ModalForm(context, u"TOutDataForm"_s, u"仓库库存数据导出"_s, QSize(784, 453), Frame::HeadingAndStatus, parent)
{
    setHeading(u"仓库库存数据导出"_s);
    setHint(u"按导出Excel把库存数据导出到Excel表格。"_s);
    auto* layout = new QVBoxLayout(body());
    layout->setContentsMargins(6, 6, 6, 6);

    model_ = new QueryModel(ListColumnNames(kColumns), this);
    model_->setSummedColumns({u"物品数量"_s, u"总成本"_s});
    DBGridEh1 = AddListGrid(layout, body(), model_, kColumns);
    DBGridEh1->setFrozenColumns(2);
    DBGridEh1->setFooterText(0, u"总计"_s);

    // AddButtonRow gets the addresses of both button pointers to fill in, so the tooltip and the
    // connections must come after it.
    AddButtonRow(layout, body(), {{&BitBtn1, u"导出Excel"_s}, {&BitBtn2, u"退出"_s}});
    BitBtn1->setToolTip(u"需要OFFICE 2002 以上版本的EXCEL支持!!!"_s);
    connect(BitBtn1, &QPushButton::clicked, this, &TOutDataForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    ShowReadFailures(*model_, context, this);

    if (Status s = model_->open(context.db(), StockExportQuery(context.db().dialect()), kStockExportOrder); !s)
        context.messages().failure(s);
    // Reached after a failed open as well: the window is still built, and isOpen() tells the
    // footer which case it is.
    ShowFooterSums(*DBGridEh1, *model_, {{kQuantity, u"#,##0.000"_s}, {kCost, u"#,##0.00"_s}}, model_->isOpen());
    CentreWindow(*this);
}

// 导出Excel: every stock row in the grid's order, not only those read so far.
void TOutDataForm::BitBtn1Click() { ExportGridToSpreadsheet(*DBGridEh1->view(), context()); }

}  // namespace kestrova
