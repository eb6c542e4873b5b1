/*
 * Turns a few choices of the opening window into the description of a warehouse pick list, and
 * passes it to the pick list base, which runs the window.
 */
#include "master/ui/WarehouseList.h"

#include "master/MasterLists.h"
#include "ui/RecordModel.h"

using namespace Qt::StringLiterals;

namespace kestrova {

namespace {

PickListWindow WarehouseListWindow(const QString& objectName, QSize client, const QString& hint, bool emptyAnswers,
                                   bool allColumns)
{
    PickListWindow d;
    d.windowClass = objectName;
    d.title = u"仓库清单"_s;
    d.hint = hint;
    d.client = client;
    d.columns = {{u"仓库编号"_s, u"仓库编号"_s, 60}, {u"仓库名称"_s, u"仓库名称"_s, 110}};
    if (allColumns)
        d.columns.insert(d.columns.end(), {{u"简称"_s, u"简称"_s, 70}, {u"仓库地址"_s, u"仓库地址"_s, 120}});
    // These two are appended after the optional pair so that they come last in both forms: the
    // short list has four columns, 320 wide together, the full one six, 510 wide.
    d.columns.insert(d.columns.end(), {{u"仓库用途"_s, u"仓库用途"_s, 90}, {u"仓管员"_s, u"仓管员"_s, 60}});
    d.answer = u"仓库名称"_s;
    d.statusLabel = u"提示信息"_s;
    d.emptyAnswers = emptyAnswers;
    // No search is set for this list, so the search text is ignored and the same query is loaded
    // each time.
    d.rows = [](Database& db, RecordModel& rows, const QString&) { return rows.load(db, WarehouseListQuery()); };
    return d;
}

}  // namespace

WarehouseList::WarehouseList(AppContext& context, const QString& objectName, QSize client, const QString& hint,
                             EmptyList empty, QWidget* parent, bool allColumns)
    : PickList(context, WarehouseListWindow(objectName, client, hint, empty == EmptyList::AnswersEmptyName, allColumns),
               parent)
{
}

}  // namespace kestrova
