#pragma once
// Cell display and editing of the shared grid, per column: numbers through
// FormatNumber with the column's pattern (right-aligned unless the model
// says otherwise), dates as yyyy-MM-dd, editors only in the columns
// declared editable. A column declared numeric (or holding numbers) is
// edited in a number editor that takes only finite figures within
// ±kLargestFigure, whatever the cell holds now (an empty cell too);
// other cells in a text editor cut at the column's byte width. Numbers are
// edited as plain text so that no decimal is lost; Enter in an editor
// commits it at once and reports enterCommitted(). A number editor left
// with what its cell cannot take stays open (GridView) and the window says
// why (FigureRefusal).

#include <QColor>
#include <QHash>
#include <QFont>
#include <QPersistentModelIndex>
#include <QSet>
#include <QStyledItemDelegate>

namespace kestrova {

// The font `text` is drawn in to fit `width` pixels: `font` itself when it
// fits, else smaller, down to kSmallestFigurePixels. A figure is never cut
// to "12345…": it is shown whole, smaller.
inline constexpr int kSmallestFigurePixels = 7;
QFont FontToFit(const QFont& font, const QString& text, int width);

class GridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void setFormat(int column, const QString& pattern);
    QString format(int column) const { return formats_.value(column); }
    void setEditable(int column, bool editable);
    bool isEditable(int column) const { return editable_.contains(column); }
    void setNumeric(int column, bool numeric);
    bool isNumeric(int column) const { return numeric_.contains(column); }
    // GBK bytes a text cell takes (the width of the column it is saved to); 0: no limit.
    void setMaxBytes(int column, int bytes);
    int maxBytes(int column) const { return maxBytes_.value(column); }
    // Esc in an editor keeps what was typed (committed, as Enter does) and
    // reports escapeCommitted(), instead of giving the typing up.
    void setEscapeKeepsTyped(bool keep) { escapeKeeps_ = keep; }
    // The colour of a column's text; an invalid colour: the palette's.
    void setTextColour(int column, const QColor& colour);
    QColor textColour(int column) const { return colours_.value(column); }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

    // The text a cell shows (for exports as well as for painting).
    QString displayedText(const QModelIndex& index) const;

    static bool isNumber(const QVariant& value);
    // Whether the editor holds what its cell can take (a number editor: a
    // finite figure within range, or nothing).
    static bool acceptsText(const QWidget* editor);
    // Why a number editor's text is refused; empty when it is taken.
    static QString refusalOf(const QWidget* editor);
    // The cell an editor of this delegate edits, and whether a widget is one.
    static QPersistentModelIndex cellOf(const QWidget* editor);
    static bool isEditor(const QWidget* widget);

signals:
    void enterCommitted();
    void escapeCommitted();

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QHash<int, QString> formats_;
    QSet<int> editable_;
    QSet<int> numeric_;
    QHash<int, int> maxBytes_;
    QHash<int, QColor> colours_;
    bool escapeKeeps_ = false;
};

}  // namespace kestrova
