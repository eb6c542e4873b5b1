#include "ui/QueryFooter.h"

#include "store/QueryModel.h"
#include "ui/widgets/FooterGrid.h"

namespace kestrova {

void ShowFooterSums(FooterGrid& grid, const QueryModel& model, const FooterSums& sums, bool shown)
{
    QStringList columns;
    for (const auto& [column, pattern] : sums)
        columns << model.columns().at(column);
    auto values = shown ? model.sums(columns) : Result<QHash<QString, double>>(Status::failure({}));
    for (const auto& [column, pattern] : sums) {
        if (values)
            grid.setFooterValue(column, values->value(model.columns().at(column)), pattern);
        else
            grid.clearFooter(column);
    }
}

}  // namespace kestrova
