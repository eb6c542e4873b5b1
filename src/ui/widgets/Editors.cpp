#include "ui/widgets/Editors.h"

#include "values/GbkText.h"
#include "values/StoredDate.h"
#include "ui/widgets/EnterKey.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QSignalBlocker>

namespace kestrova {

// Keeps a line edit within a number of GBK bytes. Typed, pasted (Ctrl+V)
// and composed text is cut before it goes in, so that undo takes it back
// (a cut made afterwards would come back with every undo). Whatever still
// overflows (a drop, the context menu's paste, an insert() by the program)
// is cut afterwards: inserted text by itself, as QLineEdit::maxLength does
// with characters, text set by the program at the end.
class GbkLimit : public QObject {
public:
    explicit GbkLimit(QLineEdit* edit) : QObject(edit), edit_(edit), last_(edit->text())
    {
        connect(edit, &QLineEdit::textChanged, this, [this](const QString& text) { onChanged(text); });
        edit->installEventFilter(this);
    }

    int max() const { return max_; }

    void setMax(int bytes)
    {
        max_ = bytes > 0 ? bytes : 0;
        if (max_ > 0 && GbkWidth(edit_->text()) > max_)
            edit_->setText(FitGbk(edit_->text(), max_));
        last_ = edit_->text();
    }

    // Keys and input method events reach the line edit of a combo box
    // through the combo box, without passing the line edit's filters.
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (max_ == 0 || edit_->isReadOnly())
            return false;
        if (e->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(e);
            QString text;
            if (key->matches(QKeySequence::Paste))
                text = QGuiApplication::clipboard()->text();
            else if (!key->text().isEmpty() && key->text().at(0).isPrint() &&
                     !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
                text = key->text();
            else
                return false;
            if (GbkWidth(text) <= room())
                return false;
            const QString part = FitGbk(text, room());
            if (!part.isEmpty() || edit_->hasSelectedText())
                edit_->insert(part);
            return true;
        }
        if (e->type() == QEvent::InputMethod) {
            auto* input = static_cast<QInputMethodEvent*>(e);
            if (GbkWidth(input->commitString()) > room())
                input->setCommitString(FitGbk(input->commitString(), room()), input->replacementStart(),
                                       input->replacementLength());
        }
        return false;
    }

private:
    // Bytes left for text replacing the selection.
    int room() const { return qMax(0, max_ - GbkWidth(edit_->text()) + GbkWidth(edit_->selectedText())); }

    void onChanged(const QString& text)
    {
        if (max_ == 0 || GbkWidth(text) <= max_) {
            last_ = text;
            return;
        }
        // setText() clears the modified flag; every edit by the user sets it.
        if (!edit_->isModified()) {
            edit_->setText(FitGbk(text, max_));
            return;
        }
        // The inserted part is what lies between the text shared with the
        // previous (fitting) text at both ends.
        qsizetype prefix = 0;
        while (prefix < last_.size() && prefix < text.size() && last_.at(prefix) == text.at(prefix))
            ++prefix;
        if (prefix > 0 && text.at(prefix - 1).isHighSurrogate())
            --prefix;
        qsizetype suffix = 0;
        while (suffix < last_.size() - prefix && suffix < text.size() - prefix &&
               last_.at(last_.size() - 1 - suffix) == text.at(text.size() - 1 - suffix))
            ++suffix;
        if (suffix > 0 && text.at(text.size() - suffix).isLowSurrogate())
            --suffix;
        const QString inserted = text.mid(prefix, text.size() - prefix - suffix);
        const int room = max_ - (GbkWidth(text) - GbkWidth(inserted));
        const qsizetype keep = FitGbk(inserted, qMax(0, room)).size();
        edit_->setSelection(int(prefix + keep), int(inserted.size() - keep));
        edit_->del();
    }

    QLineEdit* edit_;
    int max_ = 0;
    QString last_;
};

TextEdit::TextEdit(QWidget* parent) : QLineEdit(parent), limit_(new GbkLimit(this)) {}

void TextEdit::setMaxBytes(int bytes) { limit_->setMax(bytes); }

int TextEdit::maxBytes() const { return limit_->max(); }

bool TextEdit::event(QEvent* e)
{
    // F1 belongs to the editor even when the window has an F1 shortcut.
    if (e->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(e);
        if (key->key() == Qt::Key_F1 && key->modifiers() == Qt::NoModifier) {
            e->accept();
            return true;
        }
    }
    return QLineEdit::event(e);
}

void TextEdit::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F1 && e->modifiers() == Qt::NoModifier) {
        e->accept();
        emit f1Pressed();
        return;
    }
    if (IsOpenListKey(e)) {
        e->accept();
        emit doubleClicked();
        return;
    }
    QLineEdit::keyPressEvent(e);
    if (IsEnterKey(e)) {
        e->accept();  // not to the dialog's default button
        emit enterPressed();
    }
}

void TextEdit::mouseDoubleClickEvent(QMouseEvent* e)
{
    QLineEdit::mouseDoubleClickEvent(e);
    if (e->button() == Qt::LeftButton)
        emit doubleClicked();
}

DateEdit::DateEdit(QWidget* parent) : QDateEdit(parent)
{
    setDisplayFormat(QString::fromLatin1(kShortDateFormat));
    setCalendarPopup(true);
    setKeyboardTracking(false);
    lineEdit()->installEventFilter(this);
}

namespace {

// A date being typed: year, month and day, each part up to its width, or
// its eight digits without dashes (20261205).
bool IsTypingADate(const QString& text)
{
    static const QRegularExpression shape(QStringLiteral("^([0-9]{0,4}(-[0-9]{0,2}){0,2}|[0-9]{5,8})$"));
    return shape.match(text).hasMatch();
}

// Width of the part (year 4, month and day 2) that holds `pos`, and where it starts.
std::pair<qsizetype, int> DatePart(const QString& text, qsizetype pos)
{
    const qsizetype start = text.lastIndexOf(QLatin1Char('-'), pos - 1) + 1;
    return {start, start == 0 ? 4 : 2};
}

}  // namespace

QValidator::State DateEdit::validate(QString& input, int& pos) const
{
    if (QDate::fromString(input, displayFormat()).isValid())
        return QDateEdit::validate(input, pos);
    return IsTypingADate(input) ? QValidator::Intermediate : QValidator::Invalid;
}

void DateEdit::completeTypedDate()
{
    QString typed = lineEdit()->text();
    fixup(typed);
    if (typed != lineEdit()->text()) {
        const QSignalBlocker quiet(lineEdit());
        lineEdit()->setText(typed);
    }
}

void DateEdit::fixup(QString& input) const
{
    // 2026-5-3 and 20260503 are completed; what is no date is left for the
    // date before to replace.
    QDate date = QDate::fromString(input, QStringLiteral("yyyy-M-d"));
    if (!date.isValid() && input.size() == 8)
        date = QDate::fromString(input, QStringLiteral("yyyyMMdd"));
    if (date.isValid() && date >= minimumDate() && date <= maximumDate())
        input = date.toString(displayFormat());
}

void DateEdit::typeKey(QChar c)
{
    QLineEdit* edit = lineEdit();
    const QString text = edit->text();
    const qsizetype start = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
    const qsizetype length = edit->hasSelectedText() ? edit->selectedText().size() : 0;
    // The typing is not told to the date editor, which would read the
    // half-typed text and put its last date back; Enter and leaving take
    // the text in.
    const QSignalBlocker quiet(edit);
    const auto selectPartAt = [edit](const QString& t, qsizetype from) {
        qsizetype end = t.indexOf(QLatin1Char('-'), from);
        if (end < 0)
            end = t.size();
        edit->setSelection(int(from), int(end - from));
    };
    if (c == QLatin1Char('-')) {
        // At the start of a part the dash has been typed already.
        if (length == 0 ? start > 0 && text.at(start - 1) == QLatin1Char('-')
                        : start > 0 && text.at(start - 1) == QLatin1Char('-') && !edit->selectedText().contains(c))
            return;
        const qsizetype dash = text.indexOf(QLatin1Char('-'), start);
        if (dash >= 0) {
            selectPartAt(text, dash + 1);
            return;
        }
    }
    const QString typed = text.left(start) + c + text.mid(start + length);
    if (!IsTypingADate(typed))
        return;  // the part is full: the key is refused
    edit->setSelection(int(start), int(length));
    edit->insert(QString(c));
    // A full part moves on to the next one, as a typed dash would.
    const QString now = edit->text();
    const qsizetype cursor = edit->cursorPosition();
    const auto [partStart, width] = DatePart(now, cursor);
    if (c != QLatin1Char('-') && cursor - partStart == width && cursor < now.size() && now.at(cursor) == QLatin1Char('-'))
        selectPartAt(now, cursor + 1);
}

void DateEdit::focusOutEvent(QFocusEvent* e)
{
    // A typed date is taken when leaving as on Enter; anything else gives
    // way to the date held.
    completeTypedDate();
    const QString typed = lineEdit()->text();
    if (typed != textFromDateTime(dateTime())) {
        const QDate date = QDate::fromString(typed, displayFormat());
        if (date.isValid() && date >= minimumDate() && date <= maximumDate())
            setDate(date);
    }
    QDateEdit::focusOutEvent(e);
}

bool DateEdit::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == lineEdit() && e->type() == QEvent::MouseButtonDblClick &&
        static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton)
        emit doubleClicked();
    return QDateEdit::eventFilter(watched, e);
}

void DateEdit::keyPressEvent(QKeyEvent* e)
{
    const QString text = e->text();
    if (!isReadOnly() && text.size() == 1 && (text.at(0).isDigit() || text.at(0) == QLatin1Char('-')) &&
        !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
        typeKey(text.at(0));
        e->accept();
        return;
    }
    if (IsEnterKey(e))
        completeTypedDate();
    QDateEdit::keyPressEvent(e);
    if (IsEnterKey(e)) {
        e->accept();
        emit enterPressed();
    }
}

bool DateEdit::event(QEvent* e)
{
    // Tab reaches the date editor before any key handler: a date typed
    // without dashes is completed before it reads the text.
    if (e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Tab || key == Qt::Key_Backtab)
            completeTypedDate();
    }
    return QDateEdit::event(e);
}

void DateEdit::mouseDoubleClickEvent(QMouseEvent* e)
{
    QDateEdit::mouseDoubleClickEvent(e);
    if (e->button() == Qt::LeftButton)
        emit doubleClicked();
}

ComboEdit::ComboEdit(QWidget* parent) : QComboBox(parent)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    limit_ = new GbkLimit(lineEdit());
    installEventFilter(limit_);
    lineEdit()->installEventFilter(this);
}

void ComboEdit::setMaxBytes(int bytes) { limit_->setMax(bytes); }

int ComboEdit::maxBytes() const { return limit_->max(); }

bool ComboEdit::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == lineEdit() && e->type() == QEvent::MouseButtonDblClick &&
        static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton)
        emit doubleClicked();
    return QComboBox::eventFilter(watched, e);
}

void ComboEdit::keyPressEvent(QKeyEvent* e)
{
    QComboBox::keyPressEvent(e);
    if (IsEnterKey(e)) {
        e->accept();
        emit enterPressed();
    }
}

void ComboEdit::mouseDoubleClickEvent(QMouseEvent* e)
{
    QComboBox::mouseDoubleClickEvent(e);
    if (e->button() == Qt::LeftButton)
        emit doubleClicked();
}

}  // namespace kestrova
