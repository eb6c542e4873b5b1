/*
 * Describes the unit list as data (columns, search box, buttons and row query) and builds the
 * picker window from that description.
 */
#include "master/ui/UnitPicker.h"

#include "master/MasterLists.h"
#include "store/Database.h"

using namespace Qt::StringLiterals;

namespace kestrova {

PickListWindow UnitSearchList()
{
    return {.windowClass = u"TListDeptInfoForm"_s,
            .title = u"单位清单"_s,
            .hint = u"双击选择清单中的单位，系统将会自动加入！"_s,
            .client = QSize(463, 427),
            .columns = {{u"单位编号"_s, u"单位编号"_s, 60},
                        {u"单位名称"_s, u"单位名称"_s, 150},
                        {u"单位地址"_s, u"单位地址"_s, 140},
                        {u"单位电话"_s, u"单位电话"_s, 100}},
            .answer = u"单位名称"_s,
            .frozen = 1,
            .nothingToPick = u"没有单位可以选择!"_s,
            .search = PickSearch{u"单位名称"_s, u"cxTextEdit1"_s, 50},
            .buttons = {{u"BitBtn1"_s, u"关闭"_s, PickButton::Action::Close, {}},
                        {u"BitBtn2"_s, u"查询"_s, PickButton::Action::Search, {}}},
            .rows = [](Database& db, RecordModel& rows, const QString& searched) {
                // The lambda captures nothing and gets all it needs as arguments, so the
                // description can be copied and used after this call has returned.
                return rows.load(db, UnitSearchQuery(db.dialect(), searched));
            }};
}

// The base is built first, from the description, so its search box and buttons can be asked for in
// the member initialisers; the name given to button() is the one listed in .buttons.
TListDeptInfoForm::TListDeptInfoForm(AppContext& context, QWidget* parent)
    : PickList(context, UnitSearchList(), parent),
      cxTextEdit1(searchEdit()),
      BitBtn2(button(u"BitBtn2"_s))
{
}

}  // namespace kestrova
