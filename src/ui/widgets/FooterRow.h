#pragma once
// The footer row drawn under a GridView's columns: one cell per visible
// column, placed where the view says the column is.

#include <QHash>
#include <QWidget>

namespace kestrova {

class GridView;

class FooterRow : public QWidget {
public:
    explicit FooterRow(GridView* view);

    void setCell(int column, const QString& text, Qt::Alignment alignment);
    void clearCell(int column);
    QString text(int column) const { return cells_.value(column).text; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Cell {
        QString text;
        Qt::Alignment alignment;
    };

    GridView* view_;
    QHash<int, Cell> cells_;
};

}  // namespace kestrova
