#pragma once
// Entry editors of the note and list windows. They report double-clicks
// (pick lists), F1 (help) and Enter; Enter never moves focus by itself,
// each window moves it along its own chain. Maximum lengths are GBK bytes
// (ASCII 1, Chinese 2), as the columns the text is saved to.

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>

namespace kestrova {

class GbkLimit;

class TextEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TextEdit(QWidget* parent = nullptr);

    // Typed, pasted or set text beyond `bytes` is cut at a whole character;
    // 0 = no limit.
    void setMaxBytes(int bytes);
    int maxBytes() const;

signals:
    // A double-click, or the keys that open a list (F4, Alt+Down): windows
    // open a field's pick list on it.
    void doubleClicked();
    void f1Pressed();
    void enterPressed();

protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    GbkLimit* limit_;
};

class DateEdit : public QDateEdit {
    Q_OBJECT
public:
    explicit DateEdit(QWidget* parent = nullptr);

signals:
    void doubleClicked();
    void enterPressed();

protected:
    // Digits and dashes are taken as typed, a dash moving on to the next
    // part; the date changes on Enter or on leaving, and a text that is no
    // date then gives way to the date held before: 2026-13-45 is refused,
    // not turned into another date.
    QValidator::State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;
    bool event(QEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    void typeKey(QChar c);
    void completeTypedDate();
};

// Editable; typed text is never added to the list.
class ComboEdit : public QComboBox {
    Q_OBJECT
public:
    explicit ComboEdit(QWidget* parent = nullptr);

    void setMaxBytes(int bytes);
    int maxBytes() const;

signals:
    void doubleClicked();
    void enterPressed();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    GbkLimit* limit_;
};

}  // namespace kestrova
