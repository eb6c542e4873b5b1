#include "ui/widgets/GridDelegate.h"

#include "store/StoredDate.h"
#include "ui/widgets/EnterKey.h"
#include "ui/widgets/NumberFormat.h"

#include <QDoubleValidator>
#include <QKeyEvent>
#include <QLineEdit>

#include <cmath>

namespace kestrova {

namespace {

constexpr char kNumberEditor[] = "kestrovaNumberEditor";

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

}  // namespace

bool GridDelegate::isNumber(const QVariant& value)
{
    return isInteger(value) || value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float;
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
    return value.isValid() ? displayText(value, QLocale()) : QString();
}

void GridDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    const QVariant value = index.data(Qt::DisplayRole);
    if (isNumber(value) || value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime)
        option->text = displayedText(index);
    if (isNumber(value) && !index.data(Qt::TextAlignmentRole).isValid())
        option->displayAlignment = Qt::AlignRight | Qt::AlignVCenter;
}

QWidget* GridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const
{
    if (!isEditable(index.column()))
        return nullptr;
    if (!isNumber(index.data(Qt::EditRole)))
        return QStyledItemDelegate::createEditor(parent, option, index);
    auto* editor = new QLineEdit(parent);
    editor->setFrame(false);
    editor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* validator = new QDoubleValidator(editor);
    validator->setLocale(QLocale::c());
    validator->setNotation(QDoubleValidator::StandardNotation);
    editor->setValidator(validator);
    editor->setProperty(kNumberEditor, true);
    return editor;
}

void GridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    if (!editor->property(kNumberEditor).toBool())
        return QStyledItemDelegate::setEditorData(editor, index);
    static_cast<QLineEdit*>(editor)->setText(FormatNumber(index.data(Qt::EditRole).toDouble(), QString()));
}

void GridDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    if (!editor->property(kNumberEditor).toBool())
        return QStyledItemDelegate::setModelData(editor, model, index);
    bool ok = false;
    const double value = ParseFormatted(static_cast<QLineEdit*>(editor)->text(), &ok);
    if (!ok)
        return;  // "-" or "." alone: the cell keeps its value
    if (isInteger(index.data(Qt::EditRole)) && value == std::trunc(value) && std::fabs(value) < 9e15)
        model->setData(index, static_cast<qlonglong>(value), Qt::EditRole);
    else
        model->setData(index, value, Qt::EditRole);
}

bool GridDelegate::eventFilter(QObject* watched, QEvent* event)
{
    auto* editor = qobject_cast<QWidget*>(watched);
    if (editor && event->type() == QEvent::KeyPress && IsEnterKey(static_cast<QKeyEvent*>(event))) {
        emit commitData(editor);
        emit closeEditor(editor, QAbstractItemDelegate::NoHint);
        emit enterCommitted();
        return true;
    }
    return QStyledItemDelegate::eventFilter(watched, event);
}

}  // namespace kestrova
