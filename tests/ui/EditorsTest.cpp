/*
 * Sends key, mouse, input method and clipboard events to the text, date and combo editors and
 * checks which signals come out and what text or date is left. Tests that depend on the focus
 * build a Window, whose default button, like a shortcut some tests add, shows when the editor lets
 * a key through. Two suites run one body over a table: kEditors for behaviour the three editors
 * share, LimitCase for the byte limit. Limits count GBK bytes, two for a Chinese character, while
 * cursor positions count UTF-16 units.
 */
#include "ui/widgets/Editors.h"

#include "QtPrinters.h"
#include "values/GbkText.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QInputMethodEvent>
#include <QPushButton>
#include <QShortcut>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace kestrova {
namespace {

// A window with the editor under test, another field and a default button,
// shown and active, the editor holding the focus. Keys go through the
// window as the platform delivers them (shortcuts, focus, propagation).
struct Window {
    // The dialog owns the layout and the widgets in it, so editor and ok stay valid as long as
    // this object lives and nobody deletes them by hand.
    explicit Window(const std::function<QWidget*(QWidget*)>& make)
    {
        auto* layout = new QVBoxLayout(&dialog);
        editor = make(&dialog);
        layout->addWidget(editor);
        layout->addWidget(new QLineEdit(&dialog));
        ok = new QPushButton(u"确定"_s, &dialog);
        ok->setDefault(true);
        layout->addWidget(ok);
        // The order counts: windowHandle(), which key and type send to, is null until the dialog
        // has been shown, and the editor is focused last so that nothing done while showing the
        // dialog takes the focus away again.
        dialog.show();
        dialog.activateWindow();
        QApplication::processEvents();
        editor->setFocus();
    }

    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(dialog.windowHandle(), key, modifiers);
    }

    void type(const QString& ascii)
    {
        // Each character is narrowed to char, so only ASCII gets through unchanged.
        // CutsAtAWholeCharacter sends Chinese text by other means.
        for (const QChar ch : ascii)
            QTest::keyClick(dialog.windowHandle(), char(ch.unicode()));
    }

    QDialog dialog;
    QWidget* editor = nullptr;
    QPushButton* ok = nullptr;
};

struct EditorKind {
    const char* name;
    std::function<QWidget*(QWidget*)> make;
};

// GoogleTest finds this by argument type and names the case in its messages; without it the struct
// would be printed as raw bytes.
void PrintTo(const EditorKind& kind, std::ostream* os) { *os << kind.name; }

const EditorKind kEditors[] = {
    {"TextEdit", [](QWidget* parent) -> QWidget* { return new TextEdit(parent); }},
    {"DateEdit", [](QWidget* parent) -> QWidget* { return new DateEdit(parent); }},
    {"ComboEdit",
     [](QWidget* parent) -> QWidget* {
         auto* combo = new ComboEdit(parent);
         combo->addItems({u"件"_s, u"箱"_s});
         return combo;
     }},
};

class EditorEvents : public ::testing::TestWithParam<EditorKind> {};

TEST_P(EditorEvents, EnterIsReportedAndGoesNoFurther)
{
    Window window(GetParam().make);
    ASSERT_EQ(QApplication::focusWidget(), window.editor);
    // The signal is named by string because the editor is known here only as a QWidget. A spy that
    // fails to connect counts nothing, so the test would fail rather than pass unnoticed.
    QSignalSpy enter(window.editor, SIGNAL(enterPressed()));
    QSignalSpy clicked(window.ok, &QPushButton::clicked);

    // Return and the keypad's Enter are different key codes in Qt; both have to be reported, hence
    // the count of 2.
    window.key(Qt::Key_Return);
    window.key(Qt::Key_Enter, Qt::KeypadModifier);

    EXPECT_EQ(enter.count(), 2);
    EXPECT_EQ(clicked.count(), 0) << "the dialog's default button must not see Enter";
    EXPECT_EQ(QApplication::focusWidget(), window.editor) << "the window moves the focus, not the editor";
    EXPECT_TRUE(window.dialog.isVisible());
}

TEST_P(EditorEvents, DoubleClickOnTheTextIsReported)
{
    Window window(GetParam().make);
    QSignalSpy doubleClicked(window.editor, SIGNAL(doubleClicked()));
    // Where the mouse really lands: the inner line edit of date and combo editors.
    const QPoint point(8, window.editor->height() / 2);
    // childAt gives null when no child lies under the point. The editor itself is then the target,
    // and the point is mapped into the coordinates of whichever widget was chosen.
    QWidget* target = window.editor->childAt(point);
    if (!target)
        target = window.editor;

    QTest::mouseDClick(target, Qt::LeftButton, Qt::NoModifier, target->mapFrom(window.editor, point));

    EXPECT_EQ(doubleClicked.count(), 1);
}

INSTANTIATE_TEST_SUITE_P(Editors, EditorEvents, ::testing::ValuesIn(kEditors),
                         [](const auto& info) { return std::string(info.param.name); });

// The same window with a plain line edit: Enter reaches the default button
// and F1 the window's shortcut, so the tests above do prove something.
TEST(Editors, PlainLineEditPassesEnterAndF1On)
{
    Window window([](QWidget* parent) { return new QLineEdit(parent); });
    // Declared after the window and so destroyed before it; the other way round the dialog would
    // delete a child that lives on the stack.
    QShortcut help(QKeySequence(Qt::Key_F1), &window.dialog);
    QSignalSpy helpShortcut(&help, &QShortcut::activated);
    QSignalSpy clicked(window.ok, &QPushButton::clicked);
    window.key(Qt::Key_F1);
    window.key(Qt::Key_Return);
    EXPECT_EQ(helpShortcut.count(), 1);
    EXPECT_EQ(clicked.count(), 1);
}

TEST(Editors, F1InTextEditIsTheEditorsEvenWithAWindowShortcut)
{
    Window window([](QWidget* parent) { return new TextEdit(parent); });
    QShortcut help(QKeySequence(Qt::Key_F1), &window.dialog);
    QSignalSpy helpShortcut(&help, &QShortcut::activated);
    QSignalSpy f1(window.editor, SIGNAL(f1Pressed()));

    // Qt offers a shortcut's key to the focused widget first, as a ShortcutOverride event, and
    // fires the shortcut only if the widget does not accept it. One signal and no activation show
    // that the editor claimed the key.
    window.key(Qt::Key_F1);

    EXPECT_EQ(f1.count(), 1);
    EXPECT_EQ(helpShortcut.count(), 0);
    EXPECT_TRUE(static_cast<TextEdit*>(window.editor)->text().isEmpty());
}

TEST(Editors, DateEditHasTheTypedDateWhenEnterIsReported)
{
    Window window([](QWidget* parent) { return new DateEdit(parent); });
    auto* edit = static_cast<DateEdit*>(window.editor);
    edit->setDate(QDate(2011, 5, 3));
    EXPECT_EQ(edit->text(), u"2011-05-03"_s);
    QDate seen;
    // The date is read inside the handler, since that is when a window would use it. A signal sent
    // before the typed text was taken over would leave 2011-05-03 here, and no signal at all an
    // invalid date.
    QObject::connect(edit, &DateEdit::enterPressed, [&] { seen = edit->date(); });

    // With the year selected the digits replace 2011 alone; month and day stay, which gives
    // 2012-05-03.
    edit->setSelectedSection(QDateTimeEdit::YearSection);
    window.type(u"2012"_s);
    window.key(Qt::Key_Return);

    EXPECT_EQ(seen, QDate(2012, 5, 3));
}

TEST(Editors, ComboEditDoesNotListTypedText)
{
    Window window([](QWidget* parent) -> QWidget* {
        auto* combo = new ComboEdit(parent);
        combo->addItems({u"件"_s, u"箱"_s});
        return combo;
    });
    auto* combo = static_cast<ComboEdit*>(window.editor);
    combo->setMaxBytes(4);
    // Starts from an empty field so that all four bytes are free for the typed letters.
    combo->setEditText(QString());
    window.type(u"ABCDEF"_s);
    window.key(Qt::Key_Return);

    EXPECT_EQ(combo->currentText(), u"ABCD"_s);
    // An editable QComboBox by default adds typed text to its list on Enter; a count of 2 means
    // that just the two items given above are there.
    EXPECT_EQ(combo->count(), 2);

    combo->setEditText(u"包装箱子"_s);  // set by the program: cut at the end
    EXPECT_EQ(combo->currentText(), u"包装"_s);
    // Choosing a list entry replaces the cut text, and its two bytes fit the limit.
    combo->setCurrentIndex(1);
    EXPECT_EQ(combo->currentText(), u"箱"_s);
}

// Text reaching a TextEdit with a byte limit, by each road.
enum class Road { Keys, InputMethod, Paste, SetText };

// One input and its outcome. maxBytes counts GBK bytes, with 0 for no limit; selectionStart,
// selectionLength and cursorAfter count UTF-16 units, so a character outside the basic plane moves
// the cursor by 2.
struct LimitCase {
    const char* name;
    Road road;
    int maxBytes;
    QString initial;
    int selectionStart;  // cursor before the input
    int selectionLength;
    QString input;
    QString expected;
    int cursorAfter;  // -1: not checked
};

void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.name; }

class TextLimit : public ::testing::TestWithParam<LimitCase> {};

TEST_P(TextLimit, CutsAtAWholeCharacter)
{
    const LimitCase& c = GetParam();
    Window window([](QWidget* parent) { return new TextEdit(parent); });
    auto* edit = static_cast<TextEdit*>(window.editor);
    edit->setText(c.initial);
    // Each initial text in the table fits its limit, so setting the limit after the text cuts
    // nothing before the input arrives.
    edit->setMaxBytes(c.maxBytes);
    // A length of 0 selects nothing and merely places the cursor.
    edit->setSelection(c.selectionStart, c.selectionLength);

    switch (c.road) {
    case Road::Keys:
        for (const QChar ch : c.input) {
            // Qt's key codes for letters are those of the capitals, hence toUpper. A Chinese
            // character has no key code and travels as the event's text alone.
            const bool ascii = ch.unicode() < 0x80;
            QTest::sendKeyEvent(QTest::Click, edit, ascii ? Qt::Key(ch.toUpper().unicode()) : Qt::Key_unknown,
                                QString(ch), Qt::NoModifier);
        }
        break;
    case Road::InputMethod: {
        // The whole string arrives in one event, so the editor has to cut inside it rather than
        // refuse single characters.
        QInputMethodEvent commit;
        commit.setCommitString(c.input);
        QApplication::sendEvent(edit, &commit);
        break;
    }
    case Road::Paste:
        QApplication::clipboard()->setText(c.input);
        window.key(Qt::Key_V, Qt::ControlModifier);
        break;
    case Road::SetText:
        edit->setText(c.input);
        break;
    }

    EXPECT_EQ(edit->text(), c.expected);
    if (c.maxBytes > 0) {
        // Checks the table as well: an expected text wider than its own limit fails here.
        EXPECT_LE(GbkWidth(edit->text()), c.maxBytes);
    }
    if (c.cursorAfter >= 0) {
        EXPECT_EQ(edit->cursorPosition(), c.cursorAfter);
    }
}

// KeysInTheMiddle: AB takes 2 bytes, 物 makes 4, and 品 would make 6 of 5, so A物B remains with the
// cursor at 2. PasteOverASelection: without bcd 3 bytes are left, 物 makes 5, and 品 would make 7 of
// 6. U+20000 takes 4 bytes: after a it needs a limit of 5. At 4 it is dropped whole, and the b
// behind it is not let in either, although it would fit. SetTextSharingTheOldEnding is cut at its
// end although the old text ended in xyz too.
INSTANTIATE_TEST_SUITE_P(
    Editors, TextLimit,
    ::testing::Values(
        LimitCase{"KeysStopAtTheLimit", Road::Keys, 4, u""_s, 0, 0, u"ABCDEF"_s, u"ABCD"_s, 4},
        LimitCase{"KeysNeverHalfAChineseCharacter", Road::Keys, 5, u""_s, 0, 0, u"物品物"_s, u"物品"_s, 2},
        LimitCase{"KeysFillTheLastByte", Road::Keys, 5, u"物品"_s, 2, 0, u"A物"_s, u"物品A"_s, 3},
        LimitCase{"KeysInTheMiddle", Road::Keys, 5, u"AB"_s, 1, 0, u"物品"_s, u"A物B"_s, 2},
        LimitCase{"InputMethodCommit", Road::InputMethod, 5, u""_s, 0, 0, u"物品物品"_s, u"物品"_s, 2},
        LimitCase{"InputMethodInTheMiddle", Road::InputMethod, 6, u"ab"_s, 1, 0, u"物品物"_s, u"a物品b"_s, 3},
        LimitCase{"CharacterOutsideTheBasicPlane", Road::InputMethod, 4, u"a"_s, 1, 0, u"\U00020000b"_s, u"a"_s, 1},
        LimitCase{"WholePairKept", Road::InputMethod, 5, u"a"_s, 1, 0, u"\U00020000b"_s, u"a\U00020000"_s, 3},
        LimitCase{"PasteAtTheEnd", Road::Paste, 7, u"abc"_s, 3, 0, u"物品ABCDE"_s, u"abc物品"_s, 5},
        LimitCase{"PasteInTheMiddle", Road::Paste, 8, u"abcdef"_s, 3, 0, u"物品X"_s, u"abc物def"_s, 4},
        LimitCase{"PasteOverASelection", Road::Paste, 6, u"abcdef"_s, 1, 3, u"物品物"_s, u"a物ef"_s, 2},
        LimitCase{"SetTextCutsTheEnd", Road::SetText, 5, u""_s, 0, 0, u"物品物品"_s, u"物品"_s, -1},
        LimitCase{"SetTextSharingTheOldEnding", Road::SetText, 5, u"xyz"_s, 0, 0, u"aaaaaaaaxyz"_s, u"aaaaa"_s,
                  -1},
        LimitCase{"NoLimit", Road::InputMethod, 0, u""_s, 0, 0, QString(60, QChar(u'摘')),
                  QString(60, QChar(u'摘')), 60}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Editors, LoweringTheLimitCutsTheTextAndZeroLiftsIt)
{
    TextEdit edit;
    edit.setText(u"物品ABC"_s);
    // The text takes 7 bytes: two characters of two and three letters. Five bytes leave room for
    // 物品 and A.
    edit.setMaxBytes(5);
    EXPECT_EQ(edit.text(), u"物品A"_s);
    edit.setMaxBytes(0);
    // Set again because the earlier cut left only 物品A in the editor.
    edit.setText(u"物品ABC"_s);
    EXPECT_EQ(edit.text(), u"物品ABC"_s);
}

// Input that does not fit goes in cut, as an edit the user can undo (a
// cut made afterwards would come back on every undo).
TEST(Editors, CutInputCanBeUndone)
{
    Window window([](QWidget* parent) { return new TextEdit(parent); });
    auto* edit = static_cast<TextEdit*>(window.editor);
    edit->setMaxBytes(4);
    window.type(u"abcdef"_s);
    ASSERT_EQ(edit->text(), u"abcd"_s);
    // The run of typed letters is one undo step, so a single Ctrl+Z empties the field and the
    // paste below has all four bytes to itself.
    window.key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(edit->text(), u""_s);

    QApplication::clipboard()->setText(u"物品物"_s);
    window.key(Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(edit->text(), u"物品"_s);
    window.key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(edit->text(), u""_s);
    // Redo brings back the cut text of four bytes, not the six bytes that were on the clipboard.
    window.key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(edit->text(), u"物品"_s);
}

}  // namespace
}  // namespace kestrova

namespace kestrova {
namespace {

// Typed over the year onwards, then Enter or Tab: a date that exists is
// taken, one that does not is refused and the date held before stays.
TEST(Editors, DateEditTakesTypedDatesAndRefusesImpossibleOnes)
{
    // The date held beforehand is 2011-05-03, so that value marks a refusal. Month 13 and 30
    // February have to be refused, while a date without dashes or with single digits for month and
    // day is accepted.
    const struct {
        QString typed;
        Qt::Key key;
        QDate expected;
        bool overAll = false;  // typed over the whole text (Ctrl+A), not over the year
    } cases[] = {
        {u"2026-13-45"_s, Qt::Key_Return, QDate(2011, 5, 3)},
        {u"2026-13-45"_s, Qt::Key_Tab, QDate(2011, 5, 3)},
        {u"2026-02-30"_s, Qt::Key_Return, QDate(2011, 5, 3)},
        {u"2026-12-25"_s, Qt::Key_Return, QDate(2026, 12, 25)},
        {u"2026-12-25"_s, Qt::Key_Tab, QDate(2026, 12, 25)},
        {u"20261225"_s, Qt::Key_Tab, QDate(2026, 12, 25)},
        {u"2026-1-5"_s, Qt::Key_Return, QDate(2026, 1, 5)},
        {u"20261205"_s, Qt::Key_Return, QDate(2026, 12, 5), true},
        {u"20261205"_s, Qt::Key_Tab, QDate(2026, 12, 5), true},
        {u"20261305"_s, Qt::Key_Return, QDate(2011, 5, 3), true},
        {u"2026-12-05"_s, Qt::Key_Return, QDate(2026, 12, 5), true},
    };
    for (const auto& c : cases) {
        Window window([](QWidget* parent) { return new DateEdit(parent); });
        auto* edit = static_cast<DateEdit*>(window.editor);
        edit->setDate(QDate(2011, 5, 3));
        // Created after setDate, so the starting date is not among the recorded changes.
        QSignalSpy changed(edit, &QDateEdit::dateChanged);
        if (c.overAll) {
            edit->setFocus();
            window.key(Qt::Key_A, Qt::ControlModifier);
        } else {
            edit->setSelectedSection(QDateTimeEdit::YearSection);
        }
        window.type(c.typed);
        window.key(c.key);
        EXPECT_EQ(edit->date(), c.expected) << c.typed.toStdString() << (c.key == Qt::Key_Tab ? " Tab" : " Enter");
        // After a refusal the typed text has to go as well: the field shows the held date again,
        // in full form.
        EXPECT_EQ(edit->text(), c.expected.toString(u"yyyy-MM-dd"_s)) << c.typed.toStdString();
        // Halfway states count too: typing 2026 over the year must not announce 2026-05-03 on the
        // way to 2026-12-25. A refused entry may send nothing at all.
        for (const QList<QVariant>& signal : changed)
            EXPECT_EQ(signal.at(0).toDate(), c.expected) << "no other date is ever told";
    }
}

}  // namespace
}  // namespace kestrova
