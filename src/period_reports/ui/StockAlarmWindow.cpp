/*
 * Shows the rows of the stock alarm query in a modal grid and exports them. The constructor does
 * nearly all the work: it builds the model from the column table, puts the grid on it, connects
 * the buttons and then opens the query. Nothing here opens it a second time, so the export works
 * on the list read at opening.
 */
#include "period_reports/ui/StockAlarmWindow.h"

#include "period_reports/StockStatus.h"
#include "lists/QueryModel.h"
#include "ui/AppContext.h"
#include "ui/ListParts.h"
#include "ui/MessageService.h"
#include "ui/SpreadsheetExport.h"
#include "ui/widgets/FooterGrid.h"

#include <QColor>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kestrova {

namespace {

// A span owns nothing: the columns behind StockAlarmGridColumns() must outlive every use of it
// here.
const std::span<const ListColumn> kColumns = StockAlarmGridColumns();

}  // namespace

TLibAlarmForm::TLibAlarmForm(AppContext& context, QWidget* parent)
    : ModalForm(context, u"TLibAlarmForm"_s, u"仓库告警"_s, QSize(900, 480), Frame::HeadingOnly, parent)
{
    // No buttons in the title bar: 退出 closes.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setHeading(u"仓库告警"_s);
    auto* layout = new QVBoxLayout(body());
    layout->setContentsMargins(6, 6, 6, 6);
    model_ = new QueryModel(ListColumnNames(kColumns), this);
    model_->setCentredColumns({u"物品编号"_s, u"物品单位"_s});
    DBGridEh1 = AddListGrid(layout, body(), model_, kColumns);
    // Colours go by column position, so reordering the alarm columns moves them to other data.
    DBGridEh1->setColumnTextColour(1, QColor(Qt::red));
    DBGridEh1->setColumnTextColour(2, QColor(0xC7, 0x15, 0x85));  // red-violet
    AddButtonRow(layout, body(), {{&BitBtn1, u"导出Excel"_s}, {&BitBtn2, u"退出"_s}});
    BitBtn1->setToolTip(u"需要OFFICE 2002 以上版本的EXCEL支持!!!"_s);
    connect(BitBtn1, &QPushButton::clicked, this, &TLibAlarmForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    // Connected before the open below, so that the first reads are already covered.
    ShowReadFailures(*model_, context, this);
    if (Status s = model_->open(context.db(), StockAlarmQuery(), kStockAlarmOrder); !s)
        context.messages().failure(s);
    CentreWindow(*this);
}

void TLibAlarmForm::BitBtn1Click() { ExportGridToSpreadsheet(*DBGridEh1->view(), context()); }

}  // namespace kestrova
