#include "master/ListLibBoxForm.h"

#include "ui/AppContext.h"
#include "ui/MessageService.h"

using namespace Qt::StringLiterals;

namespace kestrova {

const FieldTargets& TListLibBoxForm::Targets()
{
    static const FieldTargets targets{
        {u"出入库流水"_s, {u"TFlowNoteForm"_s, u"W"_s, {}}},
    };
    return targets;
}

TListLibBoxForm::TListLibBoxForm(AppContext& context, QWidget* parent)
    : GridForm(context, u"TListLibBoxForm"_s, u"仓库清单"_s, QSize(343, 384),
               {u"仓库编号"_s, u"仓库名称"_s, u"仓库用途"_s, u"仓管员"_s}, parent)
{
    setHeading(u"仓库清单"_s);
    setStatusLabel(u"提示信息"_s);
    setHint(u"双击选中清单中的仓库!"_s);
    showColumn(u"仓库编号"_s, u"仓库编号"_s, 60);
    showColumn(u"仓库名称"_s, u"仓库名称"_s, 100);
    showColumn(u"仓库用途"_s, u"仓库用途"_s, 90);
    showColumn(u"仓管员"_s, u"仓管员"_s, 60);
    BitBtn1 = addButton(u"BitBtn1"_s, u"退出"_s);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
    connect(grid()->view(), &QAbstractItemView::doubleClicked, this, [this] { DBGridEh1DblClick(); });

    if (Status s = model()->load(context.db(), u"SELECT * FROM 仓库信息表 ORDER BY 仓库编号, 仓库名称"_s); !s)
        context.messages().error(s.message);
    setCurrentRow(0);
    CentreWindow(*this);
}

void TListLibBoxForm::DBGridEh1DblClick()
{
    const int row = currentRow();
    if (row < 0)
        return;
    if (DeliverToField(context(), Targets(), ModeWord, model()->text(row, u"仓库名称"_s)))
        accept();
}

}  // namespace kestrova
