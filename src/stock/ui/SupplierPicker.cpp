#include "stock/ui/SupplierPicker.h"

#include "master/ui/UnitPicker.h"

using namespace Qt::StringLiterals;

namespace kestrova {

namespace {

// The unit list under the stock-in note's title, with 新增单位 first.
PickListWindow suppliers()
{
    PickListWindow d = UnitSearchList();
    d.windowClass = u"TListDeptInfoToInLibForm"_s;
    d.title = u"交货单位清单"_s;
    d.columns[2].width = 130;
    d.columns[3].width = 90;
    d.search = PickSearch{u"单位名称"_s, u"Edit1"_s, 0};
    // A supplier added there is listed at once, in the search shown.
    d.buttons = {{u"BitBtn1"_s, u"新增单位"_s, PickButton::Action::AddThenSearch, u"TInitClientInfoForm"_s},
                 {u"BitBtn2"_s, u"关闭"_s, PickButton::Action::Close, {}},
                 {u"BitBtn3"_s, u"查询"_s, PickButton::Action::Search, {}}};
    return d;
}

}  // namespace

TListDeptInfoToInLibForm::TListDeptInfoToInLibForm(AppContext& context, QWidget* parent)
    : PickList(context, suppliers(), parent),
      Edit1(searchEdit()),
      BitBtn2(button(u"BitBtn2"_s)),
      BitBtn3(button(u"BitBtn3"_s))
{
}

}  // namespace kestrova
