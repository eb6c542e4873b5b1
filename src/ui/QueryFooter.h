#pragma once
// The footer of a grid over a `QueryModel`: the sums of the columns given a
// pattern, over the whole result (not only the rows read so far).

#include <QString>
#include <utility>
#include <vector>

namespace kestrova {

class AppContext;
class FooterGrid;
class QueryModel;
struct ListQuery;

// Column of the grid (and the model) and the pattern of its sum.
using FooterSums = std::vector<std::pair<int, QString>>;

// Shows the sums, or leaves those footer cells blank while `shown` is false
// or the sums cannot be read.
void ShowFooterSums(FooterGrid& grid, const QueryModel& model, const FooterSums& sums, bool shown = true);

// Runs a statistic's statement into the grid's model with the footer sums
// (blank when nothing was found). A failure blanks the sums and is shown;
// false then.
bool RunWithSums(AppContext& context, QueryModel& model, FooterGrid& grid, const FooterSums& sums,
                 const ListQuery& query, const QString& orderBy);

}  // namespace kestrova
