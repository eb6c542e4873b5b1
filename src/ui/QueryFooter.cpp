/*
 * Runs a query into a grid's model and fills the grid's footer with column sums. The model must be
 * open before ShowFooterSums() asks it for sums, which is the order RunWithSums() keeps.
 */
#include "ui/QueryFooter.h"

#include "lists/QueryModel.h"
#include "ui/AppContext.h"
#include "ui/MessageService.h"
#include "ui/widgets/FooterGrid.h"

namespace kestrova {

void ShowFooterSums(FooterGrid& grid, const QueryModel& model, const FooterSums& sums, bool shown)
{
    QStringList columns;
    for (const auto& [column, pattern] : sums)
        columns << model.columns().at(column);
    // When nothing is to be shown, a failed result stands in without asking the model, so the loop
    // blanks the cells just as after a failed read.
    auto values = shown ? model.sums(columns) : Result<QHash<QString, double>>(Status::failure({}));
    for (const auto& [column, pattern] : sums) {
        if (values)
            grid.setFooterValue(column, values->value(model.columns().at(column)), pattern);
        else
            grid.clearFooter(column);
    }
}

bool RunWithSums(AppContext& context, QueryModel& model, FooterGrid& grid, const FooterSums& sums,
                 const ListQuery& query, const QString& orderBy)
{
    if (Status s = model.open(context.db(), query, orderBy); !s) {
        // Blanked before the message, so that sums of an earlier run do not stay visible behind
        // it.
        ShowFooterSums(grid, model, sums, false);
        context.messages().failure(s);
        return false;
    }
    ShowFooterSums(grid, model, sums, model.rowCount() > 0);
    return true;
}

}  // namespace kestrova
