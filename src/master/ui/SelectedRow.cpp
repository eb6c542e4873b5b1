#include "master/ui/SelectedRow.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>

namespace kestrova {

void HighlightCurrentRow(QAbstractItemView& view)
{
    view.setSelectionMode(QAbstractItemView::SingleSelection);
    // A frozen part of the grid is a view of its own over the same rows.
    for (QAbstractItemView* part : view.findChildren<QAbstractItemView*>())
        if (part->selectionModel() == view.selectionModel())
            part->setSelectionMode(QAbstractItemView::SingleSelection);
    QItemSelectionModel* selection = view.selectionModel();
    // Qt moves the current row when the current one goes, without highlighting the new one.
    QObject::connect(selection, &QItemSelectionModel::currentChanged, &view,
                     [selection](const QModelIndex& current) {
                         if (current.isValid() && !selection->isSelected(current))
                             selection->select(current, QItemSelectionModel::ClearAndSelect);
                     });
}

int SelectedRow(const QAbstractItemView& view)
{
    const QItemSelectionModel* selection = view.selectionModel();
    if (!selection)
        return -1;
    const QModelIndex current = view.currentIndex();
    if (current.isValid() && selection->isSelected(current))
        return current.row();
    const QModelIndexList selected = selection->selectedIndexes();
    return selected.isEmpty() ? -1 : selected.first().row();
}

}  // namespace kestrova
