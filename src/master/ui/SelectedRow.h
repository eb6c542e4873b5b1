#pragma once
// The row a master grid shows highlighted is the row 删除 acts on.

class QAbstractItemView;

namespace kestrova {

// One row at a time is highlighted, and it follows the current row, also
// when rows are removed or the rows are read anew.
void HighlightCurrentRow(QAbstractItemView& view);
// The highlighted row; -1 when none is (nothing then to delete).
int SelectedRow(const QAbstractItemView& view);

}  // namespace kestrova
