/*
 * Adds a pair of radio buttons for gain or loss to the described stock-take window, and the
 * checked one decides which kind of note a save posts. Clicking one button disables the other, and
 * Esc on either enables its counterpart again.
 */
#include "stock/ui/StockTakeNoteWindow.h"

#include "stock/NoteRules.h"

#include <QHBoxLayout>
#include <QKeyEvent>

using namespace Qt::StringLiterals;

namespace kestrova {

TEnterPanDianNoteForm::TEnterPanDianNoteForm(AppContext& context, QWidget* parent)
    : NoteEntryForm(context, StockTakeWindow(), parent),
      cxTextEdit6(textField(u"cxTextEdit6"_s)),
      cxTextEdit7(textField(u"cxTextEdit7"_s))
{
    auto* types = new QWidget(this);
    auto* row = new QHBoxLayout(types);
    row->setContentsMargins(0, 0, 0, 0);
    RadioButton1 = new QRadioButton(u"盘盈"_s, types);
    RadioButton1->setObjectName(u"RadioButton1"_s);
    RadioButton2 = new QRadioButton(u"盘损"_s, types);
    RadioButton2->setObjectName(u"RadioButton2"_s);
    row->addWidget(RadioButton1);
    row->addWidget(RadioButton2);
    row->addStretch(1);
    placeInHeader(types, u"盘点类型:"_s, 2, 0);
    // Loss is the default. Checking a button in code does not emit clicked, so both types stay
    // selectable at first.
    RadioButton2->setChecked(true);

    // A clicked type locks the other one until Esc on the clicked button.
    connect(RadioButton1, &QRadioButton::clicked, this, [this] { RadioButton2->setEnabled(false); });
    connect(RadioButton2, &QRadioButton::clicked, this, [this] { RadioButton1->setEnabled(false); });
    RadioButton1->installEventFilter(this);
    RadioButton2->installEventFilter(this);
    setTabOrder(cxTextEdit7, RadioButton1);
    setTabOrder(RadioButton1, RadioButton2);
    setTabOrder(RadioButton2, BitBtn1);
}

bool TEnterPanDianNoteForm::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == RadioButton1 || watched == RadioButton2) && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        (watched == RadioButton1 ? RadioButton2 : RadioButton1)->setEnabled(true);
        // Consuming the key keeps Esc from also reaching the dialog, where it would normally close
        // the window.
        return true;
    }
    return NoteEntryForm::eventFilter(watched, event);
}

NoteKind TEnterPanDianNoteForm::postingKind() const
{
    // One flag is enough because the buttons share a parent and exclude each other: true for gain,
    // false for loss.
    return StockTakeKind(RadioButton1->isChecked());
}

}  // namespace kestrova
