/*
 * Builds the common note window and runs its life: start() prepares an empty note, picked lines
 * arrive through appendPickedLine(), and BitBtn1Click() checks, posts and resets for the next
 * note. Derived windows supply the header through the virtual methods, which the save and the
 * reset call at fixed points. The saved flag and the number, quantity and amount of the last save
 * live in the context's run state under the window's object name, not in the window. Closing and
 * printing depend on that state.
 */
#include "stock/NoteEntryForm.h"

#include "stock/ListWordToFindInLibForm.h"
#include "store/Schema.h"
#include "ui/AppContext.h"
#include "ui/MessageService.h"
#include "ui/WindowOpener.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kestrova {

namespace {
// Keys into the run state. The getters and the save must share them, because a misspelt key would
// silently read as the default value.
const QString kSaved = u"saved"_s;
const QString kLastNumber = u"lastNumber"_s;
const QString kLastQuantity = u"lastQuantity"_s;
const QString kLastAmount = u"lastAmount"_s;
}  // namespace

// Builds widgets and connections but fills nothing in. That is left to start(), which calls the
// pure virtual clearHeader(), so a derived class must call it itself, after its own header edits
// exist. frame_ holds a copy, so the caller's Layout may be a temporary.
NoteEntryForm::NoteEntryForm(AppContext& context, NoteKind kind, const Layout& frame, QWidget* parent)
    : ModalForm(context, frame.objectName, frame.title, frame.client, ModalForm::Frame::HeadingAndStatus, parent),
      kind_(kind),
      frame_(frame)
{
    // No title-bar buttons: the way out is 退出.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setHeading(frame.title);
    setHint(frame.hint);
    auto* layout = new QVBoxLayout(body());
    layout->setContentsMargins(8, 6, 8, 6);
    layout->setSpacing(6);

    headerGrid_ = new QGridLayout;
    headerGrid_->setHorizontalSpacing(6);
    headerGrid_->setVerticalSpacing(4);
    cxTextEdit1 = addHeaderEdit(u"cxTextEdit1"_s, frame.numberCaption, 0, 0, 12, true);
    cxTextEdit1->setFocusPolicy(Qt::ClickFocus);
    cxDateEdit1 = new DateEdit(body());
    cxDateEdit1->setObjectName(u"cxDateEdit1"_s);
    cxDateEdit1->setFocusPolicy(Qt::ClickFocus);
    addHeaderWidget(cxDateEdit1, u"日期:"_s, 0, 2);
    layout->addLayout(headerGrid_);

    lines_ = new NoteLinesModel(this);
    DBGridEh1 = new FooterGrid(body());
    DBGridEh1->setObjectName(u"DBGridEh1"_s);
    DBGridEh1->setModel(lines_);
    const struct {
        int column;
        const char* title;
        int width;
        const char* format;
    } columns[] = {
        {NoteLinesModel::Item, "物品编号", 72, ""},       {NoteLinesModel::Name, "物品名称", 170, ""},
        {NoteLinesModel::Packing, "规格", 90, ""},           {NoteLinesModel::Unit, "单位", 44, ""},
        {NoteLinesModel::Quantity, "数量", 80, "##0.000"}, {NoteLinesModel::Price, "单价", 90, "##0.000000"},
        {NoteLinesModel::Amount, "金额合计", 90, "##0.00"}, {NoteLinesModel::Stock, "库存数量", 80, "##0.000"},
        {NoteLinesModel::Remark, "备注", 120, ""},
    };
    for (const auto& c : columns) {
        // The starting choice of typed columns; setQuantityTitle() and setPriceEditable() set up
        // their columns again later.
        const bool editable = c.column == NoteLinesModel::Quantity || c.column == NoteLinesModel::Price ||
                              c.column == NoteLinesModel::Remark;
        DBGridEh1->setColumn(c.column, QString::fromUtf8(c.title), c.width, QString::fromUtf8(c.format), editable);
    }
    // Cost price and barcode belong to the line but are hidden from the user.
    DBGridEh1->setColumn(NoteLinesModel::Cost, u"成本单价"_s, 0, u"##0.000000"_s, false, false);
    DBGridEh1->setColumn(NoteLinesModel::Barcode, u"条形码"_s, 0, {}, false, false);
    DBGridEh1->setFooterText(NoteLinesModel::Item, u"总 计"_s);
    DBGridEh1->setFooterSum(NoteLinesModel::Quantity, u"##0.000"_s);
    DBGridEh1->setFooterSum(NoteLinesModel::Amount, u"##0.00"_s);
    // The limit counts bytes, and it is the schema's width of 备注 in this kind's line table, so
    // that a typed remark fits its column.
    DBGridEh1->setColumnMaxBytes(NoteLinesModel::Remark,
                                 Schema::instance().textWidth(NoteTypeOf(kind).lineTable, u"备注"_s));
    DBGridEh1->setFrozenColumns(2);
    DBGridEh1->view()->setSelectionBehavior(QAbstractItemView::SelectRows);
    // A double-click anywhere on the grid picks items; typing edits a cell.
    DBGridEh1->view()->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed);
    layout->addWidget(DBGridEh1, 1);

    auto* signatures = new QHBoxLayout;
    const auto signer = [&](const char* name, const QString& caption, bool readOnly) {
        signatures->addWidget(new QLabel(caption, body()));
        auto* e = new TextEdit(body());
        e->setObjectName(QString::fromLatin1(name));
        e->setMaxBytes(8);
        e->setReadOnly(readOnly);
        signatures->addWidget(e);
        return e;
    };
    cxTextEdit3 = signer("cxTextEdit3", u"制单人:"_s, true);
    cxTextEdit4 = signer("cxTextEdit4", u"经办人:"_s, false);
    cxTextEdit5 = signer("cxTextEdit5", frame.secondSigner, false);
    signatures->addStretch(1);
    BitBtn1 = new QPushButton(u"保存"_s, body());
    BitBtn2 = new QPushButton(u"删除一行"_s, body());
    BitBtn3 = new QPushButton(u"打印"_s, body());
    BitBtn4 = new QPushButton(u"退出"_s, body());
    int n = 1;
    for (QPushButton* b : {BitBtn1, BitBtn2, BitBtn3, BitBtn4}) {
        b->setObjectName(u"BitBtn%1"_s.arg(n++));
        // In a dialog Qt makes push buttons auto-default, so Enter in an edit could press one.
        // Here Enter moves the focus along the fields instead.
        b->setAutoDefault(false);
        signatures->addWidget(b);
    }
    layout->addLayout(signatures);

    connect(BitBtn1, &QPushButton::clicked, this, &NoteEntryForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &NoteEntryForm::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &NoteEntryForm::BitBtn3Click);
    connect(BitBtn4, &QPushButton::clicked, this, &NoteEntryForm::BitBtn4Click);
    connect(DBGridEh1, &FooterGrid::doubleClicked, this, &NoteEntryForm::DBGridEh1DblClick);
    connect(lines_, &NoteLinesModel::edited, this, &NoteEntryForm::linesChanged);
    chainEnter(cxTextEdit3, cxTextEdit4);
    chainEnter(cxTextEdit4, cxTextEdit5);

    // The two connections below copy this lambda, since the local is gone once the constructor
    // returns. The picker lives on the stack, which works because openPicker() runs it modally.
    // With the handler mode 入库单录入, cxTextEdit4 opens it under 入库单录入_经办人 and cxTextEdit5 under
    // 入库单录入_审核人.
    const auto handlerPicker = [this](const QString& modeWord) {
        TListWordToFindInLibForm picker(this->context(), this);
        picker.ModeWord = modeWord;
        openPicker(picker);
    };
    connect(cxTextEdit4, &TextEdit::doubleClicked, this, [this, handlerPicker] {
        handlerPicker(handlerModeWord() + u"_经办人"_s);
    });
    connect(cxTextEdit5, &TextEdit::doubleClicked, this, [this, handlerPicker] {
        handlerPicker(handlerModeWord() + u"_审核人"_s);
    });
    // The main window's popup menu serves here too.
    setContextMenuPolicy(Qt::ActionsContextMenu);
    addActions(context.popupActions());
    // Printing comes with the printed layouts; without them the button stays off.
    BitBtn3->setEnabled(context.canPrintNotes());
}

TextEdit* NoteEntryForm::addHeaderEdit(const QString& objectName, const QString& caption, int row, int column,
                                       int maxLength, bool readOnly)
{
    auto* e = new TextEdit(body());
    e->setObjectName(objectName);
    // Zero or less leaves the edit without a limit from here.
    if (maxLength > 0)
        e->setMaxLength(maxLength);
    e->setReadOnly(readOnly);
    addHeaderWidget(e, caption, row, column);
    return e;
}

// One call fills two grid columns, the label at column and the widget at column + 1. The date,
// added at column 2, therefore takes 2 and 3, and the next pair in that row would start at 4.
void NoteEntryForm::addHeaderWidget(QWidget* widget, const QString& caption, int row, int column)
{
    auto* label = new QLabel(caption, body());
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    headerGrid_->addWidget(label, row, column);
    headerGrid_->addWidget(widget, row, column + 1);
}

void NoteEntryForm::chainEnter(TextEdit* from, QWidget* to)
{
    // The target is also the context object, so the connection ends when the target is destroyed
    // and the captured pointer is not used afterwards.
    connect(from, &TextEdit::enterPressed, to, [to] { to->setFocus(); });
}

void NoteEntryForm::setQuantityTitle(const QString& title)
{
    DBGridEh1->setColumn(NoteLinesModel::Quantity, title, 80, u"##0.000"_s, true);
}

// Model and grid each hold their own idea of what can be typed into, so both are changed together.
// The set replaces the model's former one, which is why quantity and remark are listed again.
void NoteEntryForm::setPriceEditable(bool editable)
{
    QSet<int> columns{NoteLinesModel::Quantity, NoteLinesModel::Remark};
    if (editable)
        columns.insert(NoteLinesModel::Price);
    lines_->setEditableColumns(columns);
    DBGridEh1->setColumn(NoteLinesModel::Price, u"单价"_s, 90, u"##0.000000"_s, editable);
}

void NoteEntryForm::setStockColumn(bool visible, const QString& format)
{
    DBGridEh1->setColumn(NoteLinesModel::Stock, u"库存数量"_s, 80, format, false, visible);
}

void NoteEntryForm::openPicker(QDialog& picker) { context().opener().exec(picker); }

QString NoteEntryForm::handlerModeWord() const { return frame_.handlerMode; }

// Puts the frame into the state of a fresh note. Save stays off until enableSave() is called, and
// the flag is set to saved because there is nothing to lose yet.
void NoteEntryForm::start()
{
    BitBtn1->setEnabled(false);
    cxTextEdit3->setText(context().operatorName());
    cxDateEdit1->setDate(context().clock().today());
    makeNumber();
    setSavedFlag(true);
    clearHeader();
    cxTextEdit4->clear();
    cxTextEdit5->clear();
    lines_->clearLines();
    CentreWindow(*this);
}

// A failure only warns, and the edit still takes whatever number the maker holds. If that is
// empty, BitBtn1Click() later refuses to save.
void NoteEntryForm::makeNumber()
{
    const NoteType& t = type();
    NoteNumberMaker& maker = context().noteNumbers();
    if (Status s = maker.MakeNoteNumber(t.prefix, t.headerTable, t.numberColumn); !s)
        context().messages().warning(s.message);
    cxTextEdit1->setText(maker.NewNoteNumber());
}

// With no entry yet the answer is true, so a window class that has not been used in this run
// closes without a question.
bool NoteEntryForm::savedFlag() const { return context().runState(objectName()).value(kSaved, true).toBool(); }
QString NoteEntryForm::lastSavedNumber() const { return context().runState(objectName()).value(kLastNumber).toString(); }
double NoteEntryForm::lastSavedQuantity() const
{
    return context().runState(objectName()).value(kLastQuantity, 0.0).toDouble();
}
double NoteEntryForm::lastSavedAmount() const { return context().runState(objectName()).value(kLastAmount, 0.0).toDouble(); }

void NoteEntryForm::setSavedFlag(bool saved) { context().runState(objectName())[kSaved] = saved; }

// Typed lines that are not saved yet would be lost: the flag says so.
void NoteEntryForm::linesChanged() { setSavedFlag(lines_->count() == 0); }

// Leaves the cursor on the quantity cell of the new row, the next thing to type, and marks the
// note as unsaved.
void NoteEntryForm::appendPickedLine(const PickedLine& line)
{
    const int row = lines_->append(line);
    DBGridEh1->view()->setCurrentIndex(lines_->index(row, NoteLinesModel::Quantity));
    linesChanged();
}

void NoteEntryForm::DBGridEh1DblClick() { openLinePicker(); }

void NoteEntryForm::BitBtn2Click()
{
    if (lines_->count() == 0)
        return;
    // With no current cell the row is -1, which becomes 0, so the first line is removed.
    const int row = qMax(0, DBGridEh1->view()->currentIndex().row());
    lines_->removeLine(row);
    linesChanged();
}

// Moving the focus first makes an open cell editor hand over its value; otherwise the checks would
// see the old one. The checks then run from lines to number to header, and the first refusal
// returns with the note untouched. Only after a successful post are the run state and the fields
// changed.
void NoteEntryForm::BitBtn1Click()
{
    // Ends any editing in the grid.
    if (auto* summary = findChild<QWidget*>(u"cxTextEdit6"_s))
        summary->setFocus();
    else
        BitBtn1->setFocus();
    // An empty grid gets one blank row, because the loop below would otherwise have nothing to
    // refuse and an empty note would go on to the post.
    if (lines_->count() == 0)
        lines_->appendEmpty();

    // An unset quantity counts as 0 and is refused like a typed 0. A quantity of -2 passes this
    // test, so a window that must forbid it has to do so in checkLines().
    for (int row = 0; row < lines_->count(); ++row) {
        const NoteLinesModel::Line& l = lines_->line(row);
        QString refusal;
        if (l.item.isEmpty())
            refusal = u"请先正确选择物品后再进行保存!"_s;
        else if (l.quantity.value_or(0.0) == 0.0)
            refusal = frame_.zeroQuantity;
        if (!refusal.isEmpty()) {
            context().messages().plain(refusal);
            DBGridEh1->view()->setCurrentIndex(lines_->index(0, NoteLinesModel::Quantity));
            return;
        }
    }
    if (!checkLines())
        return;
    if (cxTextEdit1->text().isEmpty()) {
        context().messages().plain(u"请选择或填上对应的单据编号再进行保存!"_s);
        cxTextEdit1->setFocus();
        return;
    }
    if (!checkHeader())
        return;

    // The footer sums come from the lines, so they are read before clearLines() empties the grid.
    const double quantity = DBGridEh1->footerValue(NoteLinesModel::Quantity);
    const double amount = DBGridEh1->footerValue(NoteLinesModel::Amount);
    NoteHeader h = header();
    // The frame owns the date edit, so the date is filled in here and header() need not supply it.
    h.date = cxDateEdit1->date();
    NotePoster poster(context().db(), context().clock());
    QString tried;
    auto saved = poster.post(kind_, h, lines_->noteLines(), context().operatorName(), &tried);
    if (!tried.isEmpty())
        cxTextEdit1->setText(tried);  // the number the save was made under
    if (!saved) {
        // Nothing was written; the window keeps what was typed.
        context().messages().failure(saved.status());
        return;
    }
    cxTextEdit1->setText(*saved);
    // Kept for printing: makeNumber() below replaces the number in the edit, so the screen no
    // longer shows the note that was just saved.
    QVariantHash& state = context().runState(objectName());
    state[kLastNumber] = *saved;
    state[kLastQuantity] = quantity;
    state[kLastAmount] = amount;

    // Ready for the next note.
    cxDateEdit1->setDate(context().clock().today());
    setSavedFlag(true);
    makeNumber();
    lines_->clearLines();
    clearHeader();
    cxTextEdit4->clear();
    cxTextEdit5->clear();
    if (QWidget* first = firstHeaderField())
        first->setFocus();
    BitBtn1->setEnabled(false);
}

// Prints the last saved note from the run state, not what is on the screen. Unsaved lines block
// it, and so does a run in which this window class has saved nothing.
void NoteEntryForm::BitBtn3Click()
{
    if (!savedFlag()) {
        context().messages().plain(u"请先保存单据，再进行打印操作！"_s);
        return;
    }
    if (lastSavedNumber().isEmpty()) {
        context().messages().plain(u"还没有保存过单据,没有可以打印的单据!"_s);
        return;
    }
    context().printNote(frame_.printLayout, lastSavedNumber(), lastSavedAmount(), this);
}

// Asks only when there is unsaved input. It ends with done(), since calling reject() would come
// straight back here without end.
void NoteEntryForm::BitBtn4Click()
{
    if (savedFlag() || context().messages().confirm(u"数据还没有保存,真的要退出吗？"_s))
        done(QDialog::Rejected);
}

// Qt calls reject() for Escape and for closing the window, so those ways out ask the same question
// as the button.
void NoteEntryForm::reject() { BitBtn4Click(); }

}  // namespace kestrova
