/*
 * Turns model values into cell text and typed text back into model values, following settings kept
 * per column. Painting goes through initStyleOption(), which takes numbers and dates from
 * displayedText() and shrinks wide numbers with FontToFit(). Editing runs through createEditor(),
 * setEditorData() and setModelData(), and dynamic properties set on the editor tell the later
 * steps its kind and cell. The static helpers read the same properties, which lets GridView ask
 * about an editor before committing or closing it.
 */
#include "ui/widgets/GridDelegate.h"

#include <QColor>

#include "values/InputRules.h"
#include "values/NumberFormat.h"
#include "values/Rounding.h"
#include "values/StoredDate.h"
#include "ui/widgets/Editors.h"
#include "ui/widgets/EnterKey.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include <cmath>

using namespace Qt::StringLiterals;

namespace kestrova {

namespace {

// Names of the properties createEditor() sets. The casts to QLineEdit below rely on the first
// being set on nothing but a QLineEdit.
constexpr char kNumberEditor[] = "kestrovaNumberEditor";
constexpr char kEditedCell[] = "kestrovaEditedCell";

// Tells setModelData() whether the cell held an integer type, so that a whole figure can go back
// as one.
bool isInteger(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

// The figure typed into a number editor; false when it is none a cell takes.
bool readFigure(const QString& text, double* value)
{
    if (!FigureRefusal(text).isEmpty())
        return false;
    bool ok = false;
    *value = ParseFormatted(text, &ok);
    // Parsing alone is not enough: a figure that parses must also pass the range check, or the
    // cell is not written.
    return ok && IsSensibleFigure(*value);
}

}  // namespace

bool GridDelegate::isNumber(const QVariant& value)
{
    return IsNumberValue(value);
}

void GridDelegate::setFormat(int column, const QString& pattern)
{
    if (pattern.isEmpty())
        formats_.remove(column);
    else
        formats_.insert(column, pattern);
}

void GridDelegate::setEditable(int column, bool editable)
{
    if (editable)
        editable_.insert(column);
    else
        editable_.remove(column);
}

void GridDelegate::setNumeric(int column, bool numeric)
{
    if (numeric)
        numeric_.insert(column);
    else
        numeric_.remove(column);
}

void GridDelegate::setMaxBytes(int column, int bytes)
{
    if (bytes > 0)
        maxBytes_.insert(column, bytes);
    else
        maxBytes_.remove(column);
}

void GridDelegate::setTextColour(int column, const QColor& colour)
{
    if (colour.isValid())
        colours_.insert(column, colour);
    else
        colours_.remove(column);
}

QString GridDelegate::displayedText(const QModelIndex& index) const
{
    const QVariant value = index.data(Qt::DisplayRole);
    if (isNumber(value))
        return FormatNumber(value.toDouble(), formats_.value(index.column()));
    // Dates in the program's short format; a date-time at 00:00 is a date.
    if (value.typeId() == QMetaType::QDate)
        return ShortDate(value.toDate());
    if (value.typeId() == QMetaType::QDateTime) {
        const QDateTime moment = value.toDateTime();
        return moment.time() == QTime(0, 0) ? ShortDate(moment.date()) : StoredDateTime(moment);
    }
    // An invalid value, such as an empty cell, shows as an empty string; other types get Qt's own
    // text in the default locale.
    return value.isValid() ? displayText(value, QLocale()) : QString();
}

QFont FontToFit(const QFont& font, const QString& text, int width)
{
    const int needed = QFontMetrics(font).horizontalAdvance(text);
    // A column with no room left keeps the font as it is, since scaling to a zero or negative
    // width has no meaning.
    if (needed <= width || width <= 0 || text.isEmpty())
        return font;
    QFont smaller = font;
    // pixelSize() is -1 for a font set in points, so the resolved size is used then.
    const qreal pixels = font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
    // First guess by proportion: text 120 pixels wide at size 12, in a width of 80, gives 12 * 80
    // / 120 = 8. Glyph widths do not scale exactly, so the loop below steps down further if
    // needed. At the smallest size the text may still be wider than the column.
    int size = std::max(kSmallestFigurePixels, int(pixels * width / needed));
    smaller.setPixelSize(size);
    while (size > kSmallestFigurePixels && QFontMetrics(smaller).horizontalAdvance(text) > width)
        smaller.setPixelSize(--size);
    return smaller;
}

void GridDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    // The base class fills the option from the model first; everything below overrides it and
    // would be lost if it ran earlier.
    QStyledItemDelegate::initStyleOption(option, index);
    // A row the model colours keeps its colour under the selection (a darker shade).
    if (const QVariant background = index.data(Qt::BackgroundRole); background.canConvert<QColor>()) {
        const QColor colour = background.value<QColor>();
        if (colour.isValid())
            option->palette.setColor(QPalette::Highlight, colour.darker(130));
    }
    if (const QColor colour = colours_.value(index.column()); colour.isValid())
        option->palette.setColor(QPalette::Text, colour);
    const QVariant value = index.data(Qt::DisplayRole);
    if (isNumber(value) || value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime)
        option->text = displayedText(index);
    // An alignment given by the model wins; numbers go right only when it gives none.
    if (isNumber(value) && !index.data(Qt::TextAlignmentRole).isValid())
        option->displayAlignment = Qt::AlignRight | Qt::AlignVCenter;
    if (isNumber(value)) {
        // The style's text margins: a frame margin and one pixel each side.
        const QWidget* view = option->widget;
        const QStyle* style = view ? view->style() : QApplication::style();
        const int margins = 2 * (style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1);
        // Needs option->text already formatted above, as the pattern decides how wide the figure
        // is. The metrics must follow the new font because the style measures with them, and
        // eliding is off so that a figure too wide even at the smallest size gets no "…".
        option->font = FontToFit(option->font, option->text, option->rect.width() - margins);
        option->fontMetrics = QFontMetrics(option->font);
        option->textElideMode = Qt::ElideNone;
    }
}

QWidget* GridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const
{
    if (!isEditable(index.column()))
        return nullptr;
    const QVariant value = index.data(Qt::EditRole);
    const bool numeric = isNumeric(index.column()) || isNumber(value);
    if (!numeric) {
        const int typeId = value.typeId();
        const bool text = !value.isValid() || typeId == QMetaType::QString;
        // Other types, dates for instance, get Qt's default editor. It carries neither property,
        // so isEditor() is false for it and acceptsText() true.
        if (!text)
            return QStyledItemDelegate::createEditor(parent, option, index);
        auto* editor = new TextEdit(parent);
        editor->setFrame(false);
        editor->setMaxBytes(maxBytes(index.column()));
        // A persistent index follows its cell when rows are inserted or removed while the editor
        // is open.
        editor->setProperty(kEditedCell, QVariant::fromValue(QPersistentModelIndex(index)));
        return editor;
    }
    auto* editor = new QLineEdit(parent);
    editor->setFrame(false);
    editor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Only what can become a figure is typed; whether it is a finite one
    // within range is decided when the cell is left.
    static const QRegularExpression figure(u"[-+]?[0-9,]*\\.?[0-9]*([eE][-+]?[0-9]*)?"_s);
    // Each part of the pattern may be empty, so "-" or "1e" can stand while typing goes on;
    // readFigure() judges the finished text.
    editor->setValidator(new QRegularExpressionValidator(figure, editor));
    editor->setProperty(kNumberEditor, true);
    editor->setProperty(kEditedCell, QVariant::fromValue(QPersistentModelIndex(index)));
    return editor;
}

void GridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    if (!editor->property(kNumberEditor).toBool())
        return QStyledItemDelegate::setEditorData(editor, index);
    const QVariant value = index.data(Qt::EditRole);
    // A numeric column may hold an empty cell or a value that is no number; its editor then opens
    // blank.
    static_cast<QLineEdit*>(editor)->setText(isNumber(value) ? FormatNumber(value.toDouble(), QString()) : QString());
}

void GridDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    if (!editor->property(kNumberEditor).toBool())
        return QStyledItemDelegate::setModelData(editor, model, index);
    const QString text = static_cast<QLineEdit*>(editor)->text().trimmed();
    if (text.isEmpty() && !isNumber(index.data(Qt::EditRole)))
        return;  // an empty cell left empty
    double value = 0;
    if (!readFigure(text, &value))
        return;  // "-" or "." alone, or no finite figure: the cell keeps its value
    // Keeps integer cells integer: over an int 5, "7" is stored as the integer 7, but "7.5" as a
    // double. Below 9e15 a double holds whole numbers exactly, so the cast loses nothing.
    if (isInteger(index.data(Qt::EditRole)) && value == std::trunc(value) && std::fabs(value) < 9e15)
        model->setData(index, static_cast<qlonglong>(value), Qt::EditRole);
    else
        model->setData(index, value, Qt::EditRole);
}

// Empty text counts as acceptable, so a blank number editor can be left. GridView asks this before
// it commits or closes an editor.
bool GridDelegate::acceptsText(const QWidget* editor)
{
    if (!editor->property(kNumberEditor).toBool())
        return true;
    const QString text = static_cast<const QLineEdit*>(editor)->text().trimmed();
    double value = 0;
    return text.isEmpty() || readFigure(text, &value);
}

QString GridDelegate::refusalOf(const QWidget* editor)
{
    if (!editor->property(kNumberEditor).toBool())
        return {};
    return FigureRefusal(static_cast<const QLineEdit*>(editor)->text());
}

// The index is invalid when the widget has no such property or its cell has been removed from the
// model; callers must check.
QPersistentModelIndex GridDelegate::cellOf(const QWidget* editor)
{
    return editor->property(kEditedCell).value<QPersistentModelIndex>();
}

bool GridDelegate::isEditor(const QWidget* widget) { return widget->property(kEditedCell).isValid(); }

bool GridDelegate::eventFilter(QObject* watched, QEvent* event)
{
    auto* editor = qobject_cast<QWidget*>(watched);
    if (editor && event->type() == QEvent::KeyPress && IsEnterKey(static_cast<QKeyEvent*>(event))) {
        // Nothing is committed here. The close request still goes out because GridView's
        // closeEditor() answers it by keeping the editor open and showing the reason.
        if (!acceptsText(editor)) {
            // Not a figure the cell can take ("1e400", "1,5"): the view
            // keeps the editor and the window says why; Esc gives it up.
            emit closeEditor(editor, QAbstractItemDelegate::NoHint);
            return true;
        }
        // The order matters: the value is written while the editor still exists, then the editor
        // closes, and only then do listeners hear of it, free to move to another cell. Returning
        // true keeps the base class from handling the same Enter again.
        emit commitData(editor);
        emit closeEditor(editor, QAbstractItemDelegate::NoHint);
        emit enterCommitted();
        return true;
    }
    // With text the cell cannot take, Esc falls through to the base class, which reverts and
    // closes; GridView lets a revert pass, so the user can always get out.
    if (editor && escapeKeeps_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape && acceptsText(editor)) {
        emit commitData(editor);
        emit closeEditor(editor, QAbstractItemDelegate::NoHint);
        emit escapeCommitted();
        return true;
    }
    return QStyledItemDelegate::eventFilter(watched, event);
}

}  // namespace kestrova
