/*
 * Builds a note entry window from a NoteWindow description and takes a note from empty to saved.
 * Header pickers answer through callbacks, while item pickers add lines through appendPickedLine;
 * changes to the lines end in linesChanged, which keeps the saved flag. Saving checks lines and
 * header, gathers a NoteHeader and posts it with the lines, then either locks the window on the
 * saved note or clears it for the next. The saved flag and the last number and totals live in the
 * context's run state under the object name, where printing and leaving look them up.
 */
#include "stock/ui/NoteEntryForm.h"

#include "master/ui/UnitPicker.h"
#include "preview/NotePrintPreview.h"
#include "stock/ui/StockItemPicker.h"
#include "stock/ui/PhrasePicker.h"
#include "stock/ui/WarehousePicker.h"
#include "stock/ui/SupplierPicker.h"
#include "stock/ui/HandlerPicker.h"
#include "stock/NoteForms.h"
#include "stock/NoteRules.h"
#include "stock/ui/ItemMasterPicker.h"
#include "values/GbkText.h"
#include "values/InputRules.h"
#include "values/Rounding.h"
#include "store/Schema.h"
#include "ui/AppContext.h"
#include "ui/MessageService.h"
#include "ui/WindowOpener.h"
#include "ui/widgets/GridView.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>
#include <optional>

using namespace Qt::StringLiterals;

namespace kestrova {

namespace {
// Keys of the run state kept under the window's object name; the getters and setters below must
// agree on them.
const QString kSaved = u"saved"_s;
const QString kLastNumber = u"lastNumber"_s;
const QString kLastQuantity = u"lastQuantity"_s;
const QString kLastAmount = u"lastAmount"_s;
const QString kNothingSaved = u"请先保存单据，再进行打印操作！"_s;
// The lines of a note picked from one warehouse's stock carry its quantities and costs.
const QString kEmptyLinesForWarehouse = u"已选择的物品是原仓库的库存,更换仓库将清空这些物品,确定要更换仓库吗？"_s;
}  // namespace

NoteEntryForm::NoteEntryForm(AppContext& context, const NoteWindow& description, QWidget* parent)
    : ModalForm(context, description.windowClass,
                description.title.isEmpty() ? NoteTypeOf(description.kind).name : description.title, description.client,
                ModalForm::Frame::HeadingAndStatus, parent),
      description_(description)
{
    // No title-bar buttons: the way out is 退出.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setHeading(windowTitle());
    setHint(description.hint + kOpenListHint);
    auto* layout = new QVBoxLayout(body());
    layout->setContentsMargins(8, 6, 8, 6);
    layout->setSpacing(6);
    headerGrid_ = new QGridLayout;
    headerGrid_->setHorizontalSpacing(6);
    headerGrid_->setVerticalSpacing(4);
    layout->addLayout(headerGrid_);
    // The order of building matters: header, grid and signatures are added to the body from top to
    // bottom, and the connections and Enter chain below need the controls to exist.
    buildHeader();
    lines_ = new NoteLinesModel(this);
    DBGridEh1 = new FooterGrid(body());
    layout->addWidget(DBGridEh1, 1);
    buildGrid();
    buildSignatures();

    connect(BitBtn1, &QPushButton::clicked, this, &NoteEntryForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &NoteEntryForm::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &NoteEntryForm::BitBtn3Click);
    connect(BitBtn4, &QPushButton::clicked, this, &NoteEntryForm::BitBtn4Click);
    connect(DBGridEh1, &FooterGrid::doubleClicked, this, &NoteEntryForm::DBGridEh1DblClick);
    connect(lines_, &NoteLinesModel::edited, this, &NoteEntryForm::linesChanged);

    // Enter chain, then the tab order: header, buttons, signatures, grid.
    for (const HeaderField& f : description_.fields)
        chainEnter(fields_.value(f.name), f.enterTo);
    chainEnter(cxTextEdit3, u"cxTextEdit4"_s);
    chainEnter(cxTextEdit4, u"cxTextEdit5"_s);
    chainEnter(cxTextEdit5, description_.secondSignerEnterTo);
    // Fields marked tabLast come after the grid instead of with the header, so Tab reaches them at
    // the very end.
    QList<QWidget*> order;
    for (const HeaderField& f : description_.fields)
        if (!f.tabLast)
            order << fields_.value(f.name);
    order << BitBtn1 << BitBtn2 << BitBtn3 << BitBtn4 << cxTextEdit3 << cxTextEdit4 << cxTextEdit5
          << DBGridEh1->view();
    for (const HeaderField& f : description_.fields)
        if (f.tabLast)
            order << fields_.value(f.name);
    // Qt links the tab order pair by pair: for A, B, C the calls are (A, B) and (B, C).
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order.at(i - 1), order.at(i));

    // The main window's popup menu serves here too.
    setContextMenuPolicy(Qt::ActionsContextMenu);
    addActions(context.popupActions());
    // Runs last, as it fills controls made above.
    start();
}

// A field takes two grid columns, its label at col and its control at col + 1. The number at 0
// thus fills 0 and 1, and the date follows at 2.
void NoteEntryForm::placeInHeader(QWidget* widget, const QString& caption, int row, int col)
{
    auto* label = new QLabel(caption, body());
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    headerGrid_->addWidget(label, row, col);
    headerGrid_->addWidget(widget, row, col + 1);
}

void NoteEntryForm::buildHeader()
{
    const auto place = [this](QWidget* widget, const QString& caption, int row, int col) {
        placeInHeader(widget, caption, row, col);
    };
    cxTextEdit1 = new TextEdit(body());
    cxTextEdit1->setObjectName(u"cxTextEdit1"_s);
    cxTextEdit1->setMaxLength(12);
    cxTextEdit1->setReadOnly(true);
    // Click focus alone keeps the number, and the date below, out of the Tab round.
    cxTextEdit1->setFocusPolicy(Qt::ClickFocus);
    place(cxTextEdit1, description_.numberCaption, 0, 0);
    cxDateEdit1 = new DateEdit(body());
    cxDateEdit1->setObjectName(u"cxDateEdit1"_s);
    cxDateEdit1->setFocusPolicy(Qt::ClickFocus);
    // The dates a note may carry; the posting service refuses any other.
    cxDateEdit1->setDateRange(kFirstNoteDate, kLastNoteDate);
    place(cxDateEdit1, u"日期:"_s, 0, 2);

    for (const HeaderField& f : description_.fields) {
        // Typing stops where the stored column ends, so nothing typed is cut at saving.
        const int bytes = Schema::instance().textWidth(type().headerTable, StoredColumn(type(), f));
        QWidget* widget = nullptr;
        // A field with choices becomes a combo, for which textField gives null. Code that goes
        // through textField, such as clearHeader and checkHeader, therefore passes it over, and
        // its choice stays for the next note.
        if (!f.choices.isEmpty()) {
            auto* combo = new ComboEdit(body());
            combo->addItems(f.choices);
            combo->lineEdit()->setMaxLength(f.maxLength);
            if (bytes > 0)
                combo->setMaxBytes(bytes);
            combo->setCurrentText(f.initial);
            widget = combo;
        } else {
            auto* edit = new TextEdit(body());
            if (f.maxLength > 0)
                edit->setMaxLength(f.maxLength);
            // A field saved trimmed takes blanks around its text: it is
            // measured when saved, not cut while typed.
            if (bytes > 0 && !f.trimmed)
                edit->setMaxBytes(bytes);
            edit->setReadOnly(f.readOnly);
            // The lambda holds a reference into description_.fields, so that list must not be
            // changed or copied elsewhere while the window lives.
            if (f.picker != HeaderPicker::None)
                connect(edit, &TextEdit::doubleClicked, this, [this, &f] { openHeaderPicker(f); });
            widget = edit;
        }
        widget->setObjectName(f.name);
        widget->setToolTip(f.toolTip);
        place(widget, f.caption, f.row, f.col);
        fields_.insert(f.name, widget);
    }
}

void NoteEntryForm::buildGrid()
{
    DBGridEh1->setObjectName(u"DBGridEh1"_s);
    DBGridEh1->setModel(lines_);
    // Remark and Barcode share one switch: barcodeColumn shows and opens one and hides the other.
    // Stock shows when the description gives it a title, and Cost is a hidden column.
    const struct {
        int column;
        QString title;
        int width;
        QString format;
        bool editable;
        bool visible;
    } columns[] = {
        {NoteLinesModel::Item, u"物品编号"_s, 72, {}, false, true},
        {NoteLinesModel::Name, u"物品名称"_s, 170, {}, false, true},
        {NoteLinesModel::Packing, u"规格"_s, 90, {}, false, true},
        {NoteLinesModel::Unit, u"单位"_s, 44, {}, false, true},
        {NoteLinesModel::Quantity, description_.quantityTitle, 80, u"##0.000"_s, true, true},
        {NoteLinesModel::Price, u"单价"_s, 90, u"##0.000000"_s, description_.priceEditable, true},
        {NoteLinesModel::Amount, u"金额合计"_s, 90, u"##0.00"_s, false, true},
        {NoteLinesModel::Stock, description_.stockTitle, 80, description_.stockFormat, false,
         !description_.stockTitle.isEmpty()},
        {NoteLinesModel::Remark, u"备注"_s, 120, {}, !description_.barcodeColumn, !description_.barcodeColumn},
        {NoteLinesModel::Cost, u"成本单价"_s, 0, u"##0.000000"_s, false, false},
        {NoteLinesModel::Barcode, u"条形码"_s, 120, {}, description_.barcodeColumn, description_.barcodeColumn},
    };
    QSet<int> editable;
    for (const auto& c : columns) {
        DBGridEh1->setColumn(c.column, c.title, c.width, c.format, c.editable, c.visible);
        if (c.editable)
            editable.insert(c.column);
    }
    // The model gets the editable set as well as the grid; lockSaved later gives it an empty set
    // to end typing in the lines.
    lines_->setEditableColumns(editable);
    lines_->setPaintOverStock(description_.paintOverStock);
    DBGridEh1->setFooterText(NoteLinesModel::Item, u"总 计"_s);
    DBGridEh1->setFooterSum(NoteLinesModel::Quantity, u"##0.000"_s);
    DBGridEh1->setFooterSum(NoteLinesModel::Amount, u"##0.00"_s);
    DBGridEh1->setColumnMaxBytes(NoteLinesModel::Remark, Schema::instance().textWidth(type().lineTable, u"备注"_s));
    if (description_.barcodeColumn)
        DBGridEh1->setColumnMaxBytes(NoteLinesModel::Barcode,
                                     Schema::instance().textWidth(type().lineTable, u"条形码"_s));
    // Delete in the grid removes the current line, as 删除一行 does.
    DBGridEh1->view()->installEventFilter(this);
    DBGridEh1->setFrozenColumns(2);
    DBGridEh1->view()->setSelectionBehavior(QAbstractItemView::SelectRows);
    // A double-click anywhere on the grid picks items; typing edits a cell.
    DBGridEh1->view()->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed);
}

void NoteEntryForm::buildSignatures()
{
    auto* signatures = new QHBoxLayout;
    // Adds a label and its edit to the row in call order, so the order of the three calls below is
    // the order on screen.
    const auto signer = [&](const QString& name, const QString& caption, bool readOnly) {
        signatures->addWidget(new QLabel(caption, body()));
        auto* e = new TextEdit(body());
        e->setObjectName(name);
        e->setMaxBytes(8);
        e->setReadOnly(readOnly);
        signatures->addWidget(e);
        return e;
    };
    cxTextEdit3 = signer(u"cxTextEdit3"_s, u"制单人:"_s, !description_.makerTyped);
    cxTextEdit4 = signer(u"cxTextEdit4"_s, u"经办人:"_s, false);
    cxTextEdit5 = signer(u"cxTextEdit5"_s, description_.secondSigner, false);
    signatures->addStretch(1);
    BitBtn1 = new QPushButton(u"保存"_s, body());
    BitBtn2 = new QPushButton(u"删除一行"_s, body());
    BitBtn3 = new QPushButton(u"打印"_s, body());
    BitBtn4 = new QPushButton(u"退出"_s, body());
    int n = 1;
    // Numbers the buttons in array order, which makes 保存 BitBtn1. control() finds a button by this
    // name when an Enter target names it.
    for (QPushButton* b : {BitBtn1, BitBtn2, BitBtn3, BitBtn4}) {
        b->setObjectName(u"BitBtn%1"_s.arg(n++));
        b->setAutoDefault(false);
        signatures->addWidget(b);
    }
    // Relies on the constructor having given the body a QVBoxLayout; as the grid is already in it,
    // the row lands below.
    static_cast<QVBoxLayout*>(body()->layout())->addLayout(signatures);

    BitBtn2->setVisible(description_.deleteLineButton);
    // 经办人 picks from the journal's handlers; the second signer too unless the window has its own list.
    connect(cxTextEdit4, &TextEdit::doubleClicked, this, [this] {
        TListWordToFindInLibForm picker(this->context(), this);
        picker.onChosen = [this](const QString& name) { cxTextEdit4->setText(name); };
        this->context().opener().exec(picker);
    });
    connect(cxTextEdit5, &TextEdit::doubleClicked, this, &NoteEntryForm::pickSecondSigner);
}

void NoteEntryForm::pickSecondSigner()
{
    TListWordToFindInLibForm picker(context(), this);
    picker.onChosen = [this](const QString& name) { cxTextEdit5->setText(name); };
    context().opener().exec(picker);
}

// Gives null for a name without a field and for a field built as a combo.
TextEdit* NoteEntryForm::textField(const QString& name) const { return qobject_cast<TextEdit*>(fields_.value(name)); }

ComboEdit* NoteEntryForm::comboField(const QString& name) const { return qobject_cast<ComboEdit*>(fields_.value(name)); }

QWidget* NoteEntryForm::control(const QString& name) const
{
    // The grid's name stands for its inner view, which is the widget that takes the keyboard.
    // Other names are looked up among the window's children at any depth.
    if (name == DBGridEh1->objectName())
        return DBGridEh1->view();
    return findChild<QWidget*>(name);
}

void NoteEntryForm::chainEnter(QWidget* from, const QString& to)
{
    if (to.isEmpty() || !from)
        return;
    // The target is looked up when Enter is pressed, so it may be created after the link is made.
    // A name that matches nothing leaves the focus where it is.
    const auto go = [this, to] {
        if (QWidget* next = control(to))
            next->setFocus();
    };
    if (auto* edit = qobject_cast<TextEdit*>(from))
        connect(edit, &TextEdit::enterPressed, this, go);
    else if (auto* combo = qobject_cast<ComboEdit*>(from))
        connect(combo, &ComboEdit::enterPressed, this, go);
}

void NoteEntryForm::openHeaderPicker(const HeaderField& field)
{
    // The choice is applied once the pick list has closed, so that what
    // follows from it (a question, a refusal) shows over this window.
    std::optional<QString> chosen;
    const auto keep = [&chosen](const QString& value) { chosen = value; };
    switch (field.picker) {
    case HeaderPicker::None:
        return;
    case HeaderPicker::Supplier: {
        TListDeptInfoToInLibForm picker(context(), this);
        picker.onChosen = keep;
        context().opener().exec(picker);
        break;
    }
    case HeaderPicker::Unit: {
        TListDeptInfoForm picker(context(), this);
        if (!field.pickerHeading.isEmpty())
            picker.setHeading(field.pickerHeading);
        picker.onChosen = keep;
        context().opener().exec(picker);
        break;
    }
    case HeaderPicker::Warehouse: {
        TListBoxToOutLibForm picker(context(), this);
        picker.onChosen = keep;
        context().opener().exec(picker);
        break;
    }
    case HeaderPicker::Summary: {
        TListBinessNoteForm picker(context(), this);
        picker.onChosen = keep;
        context().opener().exec(picker);
        break;
    }
    case HeaderPicker::Own:
        chosen = pickOwn(field);
        break;
    }
    // Closing a pick list without choosing leaves this empty, and the field keeps its text.
    if (chosen)
        answer(field, *chosen);
}

void NoteEntryForm::answer(const HeaderField& field, const QString& value)
{
    TextEdit* edit = textField(field.name);
    if (!edit)
        return;
    // Lines picked from this warehouse's stock do not belong to another one.
    const bool linesFromHere = description_.lines == LineSource::Stock && field.name == description_.linesFrom;
    // Picking the same warehouse again keeps the lines. With three lines from warehouse A and B
    // chosen, a refusal leaves A and the three lines; consent removes them, and linesChanged then
    // marks the empty note as having nothing to save.
    if (linesFromHere && lines_->count() > 0 && value != edit->text()) {
        if (!context().messages().confirm(kEmptyLinesForWarehouse))
            return;
        lines_->clearLines();
        linesChanged();
    }
    edit->setText(value);
    if (QWidget* next = control(field.focusAfterPick))
        next->setFocus();
    // Comes last, so that it finds the new text in the field and the focus already moved.
    picked(field);
}

void NoteEntryForm::start()
{
    // Saving starts switched off; the item pickers and setLines call enableSave when lines arrive.
    BitBtn1->setEnabled(false);
    cxTextEdit3->setText(context().operatorName());
    cxDateEdit1->setDate(context().clock().today());
    if (description_.makesNumber)
        makeNumber();
    // The run state belongs to the context, not to this window, so it may still hold false from an
    // earlier window with the same object name.
    setSavedFlag(true);
    clearHeader();
    lines_->clearLines();
    BitBtn3->setEnabled(!description_.printAfterSaveOnly);
    CentreWindow(*this);
}

void NoteEntryForm::makeNumber()
{
    const NoteType& t = type();
    NoteNumberMaker& maker = context().noteNumbers();
    // A failure is shown as a warning and does not stop the window. If the number comes out empty,
    // checkHeader refuses the save.
    if (Status s = maker.MakeNoteNumber(t.prefix, t.headerTable, t.numberColumn); !s)
        context().messages().warning(s);
    cxTextEdit1->setText(maker.NewNoteNumber());
}

// Without an entry in the run state the note counts as saved, so leaving asks nothing.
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

void NoteEntryForm::appendPickedLine(const PickedLine& line)
{
    const int row = lines_->append(line);
    // The quantity cell of the new line becomes current, ready for its figure to be typed.
    DBGridEh1->view()->setCurrentIndex(lines_->index(row, NoteLinesModel::Quantity));
    linesChanged();
}

void NoteEntryForm::setLines(const std::vector<PickedLine>& lines)
{
    // Replaces the lines instead of adding to them. With two lines the flag ends as unsaved; with
    // an empty list it ends as saved, although enableSave has run.
    lines_->clearLines();
    for (const PickedLine& line : lines)
        lines_->append(line);
    enableSave();
    if (lines_->count() > 0)
        DBGridEh1->view()->setCurrentIndex(lines_->index(0, NoteLinesModel::Quantity));
    linesChanged();
}

void NoteEntryForm::DBGridEh1DblClick()
{
    // A saved and locked note takes no more lines, and a window whose lines are loaded has no
    // picker to open.
    if (!locked_ && description_.lines != LineSource::Loaded)
        openLinePicker();
}

bool NoteEntryForm::eventFilter(QObject* watched, QEvent* event)
{
    // Delete follows the state of the 删除一行 button: where the button is hidden, or disabled by
    // lockSaved, the key goes on to the base class. Returning true keeps the view from handling it
    // a second time.
    if (watched == DBGridEh1->view() && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete && BitBtn2->isVisible() && BitBtn2->isEnabled()) {
        BitBtn2Click();
        return true;
    }
    // Insert asks for lines as a double-click on the grid does (F4 too, in the grid itself).
    if (watched == DBGridEh1->view() && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Insert &&
        static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier) {
        // Reached by a plain Insert; with Ctrl or Shift held the key passes on, so those
        // combinations keep their usual meaning.
        DBGridEh1DblClick();
        return true;
    }
    return ModalForm::eventFilter(watched, event);
}

void NoteEntryForm::openLinePicker()
{
    QString warehouse;
    // When the description names a source field, it must be a text field of this window, and it
    // must be filled before a picker opens. Without one, the warehouse stays empty.
    if (!description_.linesFrom.isEmpty()) {
        TextEdit* from = textField(description_.linesFrom);
        warehouse = from->text();
        if (warehouse.isEmpty()) {
            context().messages().warning(description_.noWarehouse);
            from->setFocus();
            return;
        }
    }
    if (description_.lines == LineSource::Stock) {
        TEnterProduceToOutLibForm2 picker(context(), this);
        picker.ModeWord = description_.lineMode;
        picker.receiver = this;
        picker.setWarehouse(warehouse);
        context().opener().exec(picker);
    } else {
        // Mode word and receiver are set before exec, because the picker ignores a pick while
        // either is missing. It stays open after a pick, so appendPickedLine may run several times
        // before exec returns.
        TPub_ListMaterialForm picker(context(), this);
        picker.ModeWord = description_.lineMode;
        picker.receiver = this;
        context().opener().exec(picker);
    }
}

void NoteEntryForm::BitBtn2Click()
{
    if (lines_->count() == 0)
        return;
    // With no current cell the view reports row -1, which qMax turns into 0: the first line is
    // then removed.
    const int row = qMax(0, DBGridEh1->view()->currentIndex().row());
    lines_->removeLine(row);
    linesChanged();
}

// Stops at the first line that LineRefusal rejects. Saving calls it ahead of checkHeader, so
// trouble in a line is reported before trouble in the header.
bool NoteEntryForm::checkLines()
{
    const NoteType& t = type();
    for (int row = 0; row < lines_->count(); ++row) {
        const NoteLinesModel::Line& l = lines_->line(row);
        // The stock the line was picked with; a line that has none counts as 0, as the grid paints it.
        const QString refusal = LineRefusal(t, {l.item, l.quantity, l.price, l.stock.value_or(0.0)});
        if (!refusal.isEmpty()) {
            context().messages().plain(refusal);
            DBGridEh1->view()->setCurrentIndex(lines_->index(0, NoteLinesModel::Quantity));
            return false;
        }
    }
    return true;
}

bool NoteEntryForm::checkHeader()
{
    if (cxTextEdit1->text().isEmpty()) {
        context().messages().plain(u"请选择或填上对应的单据编号再进行保存!"_s);
        cxTextEdit1->setFocus();
        return false;
    }
    // Finds the first required field left empty, but does not report it yet, so that the loop
    // below can keep to the order of the fields.
    const HeaderField* missing = FirstMissingField(description_, [this](const HeaderField& f) {
        const TextEdit* edit = textField(f.name);
        return edit ? edit->text() : QString();
    });
    // Fields are judged in description order, whether too long or missing. If the second is too
    // long and the fourth is empty, the message is about the second.
    for (const HeaderField& f : description_.fields) {
        TextEdit* edit = textField(f.name);
        if (!edit)
            continue;
        const int bytes = Schema::instance().textWidth(type().headerTable, StoredColumn(type(), f));
        // Measured in GBK bytes, where a Chinese character takes two: with a limit of 20, eleven
        // such characters make 22 and are refused. Blanks around the text do not count, as
        // header() trims them too.
        if (f.trimmed && bytes > 0 && GbkWidth(edit->text().trimmed()) > bytes) {
            QString caption = f.caption;
            // The caption ends in a colon on screen, which would read badly inside the message.
            caption.remove(u':');
            context().messages().plain(u"%1太长,最多%2个字节,请修改后再保存!"_s.arg(caption).arg(bytes));
            edit->setFocus();
            return false;
        }
        // Compares addresses, so missing must point into description_.fields; when nothing is
        // missing it matches no field.
        if (&f != missing)
            continue;
        context().messages().plain(f.required);
        edit->setFocus();
        return false;
    }
    // The window's own checks run once the common ones have passed.
    return checkOwn();
}

QDate NoteEntryForm::noteDate() const
{
    const QDate typed = cxDateEdit1->date();
    // An empty or invalid date falls back to today by the context's clock, so the header gets a
    // usable date.
    return typed.isValid() ? typed : context().clock().today();
}

NoteHeader NoteEntryForm::header() const
{
    NoteHeader h;
    h.date = noteDate();
    for (const HeaderField& f : description_.fields) {
        const QWidget* w = fields_.value(f.name);
        // The casts are unchecked and rest on the same test of choices that buildHeader used to
        // make the widget; the two must stay in step.
        QString text = !f.choices.isEmpty() ? static_cast<const ComboEdit*>(w)->currentText()
                                            : static_cast<const TextEdit*>(w)->text();
        if (f.trimmed)
            text = text.trimmed();
        SetHeaderValue(h, f, text);
    }
    h.handler = cxTextEdit4->text();
    h.maker = cxTextEdit3->text();
    h.secondSigner = cxTextEdit5->text();
    // The header's totals are the footer's, with its 3 and 2 decimals.
    h.quantityTotal = DBGridEh1->footerValue(NoteLinesModel::Quantity);
    h.amountTotal = DBGridEh1->footerValue(NoteLinesModel::Amount);
    // Called after the fields, signers and totals are filled in, so it can read or replace them.
    completeHeader(h);
    return h;
}

void NoteEntryForm::clearHeader()
{
    // Text fields alone are emptied; combos, the date, the number and the maker keep their values,
    // and callers set those they want renewed.
    for (const HeaderField& f : description_.fields)
        if (TextEdit* edit = textField(f.name))
            edit->clear();
    cxTextEdit4->clear();
    cxTextEdit5->clear();
}

Result<QString> NoteEntryForm::postNote(const NoteHeader& header, QString* tried)
{
    NotePoster poster(context().db(), context().clock());
    return poster.post(postingKind(), header, lines_->noteLines(), context().operatorName(), tried);
}

// Closes the ways to change the lines by hand: locked_ stops the line picker, the empty set stops
// typing, and the disabled 删除一行 also silences the Delete key.
void NoteEntryForm::lockSaved()
{
    locked_ = true;
    lines_->setEditableColumns({});
    // Stays enabled when there is a savedAgain text, so that pressing it again can show that
    // message.
    BitBtn1->setEnabled(!description_.savedAgain.isEmpty());
    BitBtn2->setEnabled(false);
    BitBtn3->setEnabled(true);
}

void NoteEntryForm::BitBtn1Click()
{
    if (locked_) {
        if (!description_.savedAgain.isEmpty())
            context().messages().plain(description_.savedAgain);
        return;
    }
    // Ends any editing in the grid; a figure the grid refused stops the save.
    if (QWidget* summary = findChild<QWidget*>(u"cxTextEdit6"_s))
        summary->setFocus();
    else
        BitBtn1->setFocus();
    if (static_cast<GridView*>(DBGridEh1->view())->holdsRefusedEditor())
        return;
    // Without lines checkLines would loop zero times and pass, so an empty line is added to give
    // LineRefusal something to judge.
    if (lines_->count() == 0)
        lines_->appendEmpty();
    if (!checkLines() || !checkHeader())
        return;

    // Taken before posting and kept: the totals remembered below are the ones that were posted,
    // not read again from the footer.
    const NoteHeader h = header();
    QString tried;
    auto saved = postNote(h, &tried);
    // Filled in on failure too, so the field shows the number of the attempt when the error
    // message appears.
    if (!tried.isEmpty())
        cxTextEdit1->setText(tried);  // the number the save was made under
    if (!saved) {
        // Nothing was written; the window keeps what was typed.
        if (saved.status().is(Refusal::OverStock))
            context().messages().plain(saved.status());
        else
            context().messages().failure(saved.status());
        return;
    }
    // The number that was posted may differ from the one proposed, so both the field and the run
    // state take the returned one.
    cxTextEdit1->setText(*saved);
    QVariantHash& state = context().runState(objectName());
    state[kLastNumber] = *saved;
    state[kLastQuantity] = h.quantityTotal;
    state[kLastAmount] = h.amountTotal;

    // A locking window ends here with its note still on screen; the steps below serve windows that
    // go straight on to another note.
    if (description_.lockAfterSave) {
        setSavedFlag(true);
        lockSaved();
        context().messages().plain(description_.savedMessage);
        return;
    }
    // Ready for the next note.
    cxDateEdit1->setDate(context().clock().today());
    setSavedFlag(true);
    // Overwrites the saved number in the field; it lives on in the run state, from which
    // BitBtn3Click can still print that note.
    makeNumber();
    lines_->clearLines();
    clearHeader();
    if (description_.makerAfterSave)
        cxTextEdit3->setText(context().operatorName());
    // Runs when number, lines and header are ready for the new note, but before the focus moves to
    // the first field.
    startedNext();
    if (!description_.fields.empty())
        fields_.value(description_.fields.front().name)->setFocus();
    // Switched off after the focus has moved on, since Qt takes the focus away from a button that
    // is disabled. It stays off until lines arrive again.
    BitBtn1->setEnabled(false);
}

void NoteEntryForm::BitBtn3Click()
{
    // A window that keeps its saved note prints only that one.
    if (lastSavedNumber().isEmpty() || (description_.printChecksSaved && !savedFlag()) ||
        (description_.lockAfterSave && !locked_)) {
        context().messages().plain(kNothingSaved);
        return;
    }
    // Prints by the remembered number and amount, not from the grid, so lines typed since the last
    // save do not appear.
    OpenNotePrintPreview(context(), type().layout, lastSavedNumber(), lastSavedAmount(), this);
}

void NoteEntryForm::BitBtn4Click()
{
    // The question comes up when the window asks at all and the flag says unsaved; a no keeps it
    // open. It closes with done(), because reject() leads back here and would call itself without
    // end.
    if (!description_.quitAsks || savedFlag() || context().messages().confirm(u"数据还没有保存,真的要退出吗？"_s))
        done(QDialog::Rejected);
}

// QDialog sends Escape to reject(), so that way out asks the same question as 退出.
void NoteEntryForm::reject() { BitBtn4Click(); }

}  // namespace kestrova
