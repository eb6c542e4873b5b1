#include "stock/ui/SupplierPicker.h"

#include "master/MasterLists.h"
#include "store/Database.h"

using namespace Qt::StringLiterals;

namespace kestrova {

TListDeptInfoToInLibForm::TListDeptInfoToInLibForm(AppContext& context, QWidget* parent)
    : PickList(context,
               {.windowClass = u"TListDeptInfoToInLibForm"_s,
                .title = u"交货单位清单"_s,
                .hint = u"双击选择清单中的单位，系统将会自动加入！"_s,
                .client = QSize(463, 427),
                .columns = {{u"单位编号"_s, u"单位编号"_s, 60},
                            {u"单位名称"_s, u"单位名称"_s, 150},
                            {u"单位地址"_s, u"单位地址"_s, 130},
                            {u"单位电话"_s, u"单位电话"_s, 90}},
                .answer = u"单位名称"_s,
                .frozen = 1,
                .nothingToPick = u"没有单位可以选择!"_s,
                .search = PickSearch{u"单位名称"_s, u"Edit1"_s, 0},
                // A supplier added there is listed at once, in the search shown.
                .buttons = {{u"BitBtn1"_s, u"新增单位"_s, PickButton::Action::AddThenSearch, u"TInitClientInfoForm"_s},
                            {u"BitBtn2"_s, u"关闭"_s, PickButton::Action::Close, {}},
                            {u"BitBtn3"_s, u"查询"_s, PickButton::Action::Search, {}}},
                .rows = [](Database& db, RecordModel& rows, const QString& searched) {
                    return rows.load(db, UnitSearchQuery(db.dialect(), searched));
                }},
               parent),
      Edit1(searchEdit()),
      BitBtn2(button(u"BitBtn2"_s)),
      BitBtn3(button(u"BitBtn3"_s))
{
}

}  // namespace kestrova
