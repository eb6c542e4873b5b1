/*
 * Sets up the supplier grid by handing the shared unit form its columns, kind of unit and
 * messages, then adds captions and widths and loads the rows.
 */
#include "master/ui/SupplierWindow.h"

#include "master/MasterData.h"

using namespace Qt::StringLiterals;

namespace kestrova {

// Changes typed into a stored supplier are kept by 保存, not by leaving the row.
TInitClientInfoForm::TInitClientInfoForm(AppContext& context, QWidget* parent)
    : UnitInfoForm(context, u"TInitClientInfoForm"_s, u"供销商设置"_s, QSize(747, 451),
                   {u"单位编号"_s, u"单位名称"_s, u"简称"_s, u"联系人"_s, u"单位电话"_s, u"单位传真"_s, u"单位帐号"_s,
                    u"单位地址"_s, u"类别"_s},
                   {kSupplierKind, u"您真的要删除该供销商信息吗？"_s, u"供销商信息保存成功!可以按新增继续增加信息"_s,
                    u"请输入公司名称后再保存!"_s, false},
                   parent)
{
    setHeading(u"供销商信息初始化"_s);
    setHint(u"按新增增加供销商信息!"_s);
    showColumn(u"单位编号"_s, u"公司编号"_s, 60);
    showColumn(u"单位名称"_s, u"公司名称"_s, 140, {}, true);
    showColumn(u"简称"_s, u"公司简称"_s, 64, {}, true);
    showColumn(u"联系人"_s, u"联系人"_s, 56, {}, true);
    showColumn(u"单位电话"_s, u"联系电话"_s, 90, {}, true);
    showColumn(u"单位传真"_s, u"公司传真"_s, 90, {}, true);
    showColumn(u"单位帐号"_s, u"公司帐号"_s, 100, {}, true);
    showColumn(u"单位地址"_s, u"公司地址"_s, 120, {}, true);
    // 类别 is the one column handed to the base that gets no showColumn call: every row in this
    // window is of the same kind, so showing it would tell the user nothing.
    hideOtherColumns();
    reload();
}

}  // namespace kestrova
