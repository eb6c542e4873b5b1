#include "master/ui/WarehouseList.h"

#include "master/MasterLists.h"
#include "ui/AppContext.h"
#include "ui/MessageService.h"

using namespace Qt::StringLiterals;

namespace kestrova {

WarehouseList::WarehouseList(AppContext& context, const QString& objectName, QSize client, const QString& hint,
                             EmptyList empty, QWidget* parent, bool allColumns)
    : GridForm(context, objectName, u"仓库清单"_s, client,
               {u"仓库编号"_s, u"仓库名称"_s, u"简称"_s, u"仓库地址"_s, u"仓库用途"_s, u"仓管员"_s}, parent),
      empty_(empty)
{
    setHeading(u"仓库清单"_s);
    setStatusLabel(u"提示信息"_s);
    setHint(hint);
    showColumn(u"仓库编号"_s, u"仓库编号"_s, 60);
    showColumn(u"仓库名称"_s, u"仓库名称"_s, 110);
    if (allColumns) {
        showColumn(u"简称"_s, u"简称"_s, 70);
        showColumn(u"仓库地址"_s, u"仓库地址"_s, 120);
    }
    showColumn(u"仓库用途"_s, u"仓库用途"_s, 90);
    showColumn(u"仓管员"_s, u"仓管员"_s, 60);
    hideOtherColumns();
    BitBtn1 = addButton(u"BitBtn1"_s, u"退出"_s);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
    connect(grid(), &FooterGrid::pickDoubleClicked, this, [this] { DBGridEh1DblClick(); });
    setPickList();
    if (Status s = model()->load(context.db(), WarehouseListQuery()); !s)
        context.messages().failure(s);
    setCurrentRow(0);
    CentreWindow(*this);
}

void WarehouseList::DBGridEh1DblClick()
{
    if (currentRow() < 0 && empty_ == EmptyList::DoesNothing)
        return;
    if (onChosen)
        onChosen(currentRow() < 0 ? QString() : model()->text(currentRow(), u"仓库名称"_s));
    accept();
}

}  // namespace kestrova
