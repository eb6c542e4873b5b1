/*
 * Builds the read-only window of one note from the description of its type. The constructor reads
 * the header first, places its values above and below the grid, sets up the line columns and then
 * loads the lines. header_ is the state that later steps depend on: when it is empty, the values
 * are blank, no lines are read and printing does nothing. OpenNoteDetail makes the window and runs
 * it modally.
 */
#include "preview/NoteDetailForm.h"

#include "preview/NotePrintPreview.h"
#include "stock/NoteRead.h"
#include "stock/NoteViews.h"
#include "values/StoredDate.h"
#include "ui/AppContext.h"
#include "ui/MessageService.h"
#include "ui/WindowOpener.h"

#include <QGridLayout>
#include <QLabel>

using namespace Qt::StringLiterals;

namespace kestrova {

namespace {

// A stored value as the view shows it: dates by their day.
QString display(const QVariant& value)
{
    const QDateTime moment = FromStored(value);
    // FromStored alone does not decide: the text must also look like a year followed by a dash.
    // "2024-03-05 00:00:00" is cut to its day, while "12.5" is too short and stays as it is. The
    // length test comes first so that at(4) is within the text.
    if (moment.isValid() && value.toString().size() >= 10 && value.toString().at(4) == u'-')
        return ShortDate(moment.date());
    return value.toString();
}

QStringList lineColumnsOf(const NoteType& type)
{
    // This order fixes the positions used for the footer: quantity is column 4 and amount is
    // column 6.
    const LineColumns& c = type.lineColumns;
    return {c.item, c.name, c.packing, c.unit, c.quantity, c.unitPrice, c.amount, u"备注"_s};
}

}  // namespace

// The base class is built before kind_ and number_, so its arguments must use the parameter
// `kind`.
NoteDetailForm::NoteDetailForm(AppContext& context, NoteKind kind, const QString& number, QWidget* parent)
    : GridForm(context, NoteTypeOf(kind).detailView, QString::fromUtf8(NoteTypeOf(kind).view().title), QSize(760, 520),
               lineColumnsOf(NoteTypeOf(kind)), parent),
      kind_(kind),
      number_(number)
{
    // No title-bar buttons: the way out is 退出.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    const NoteView& view = NoteTypeOf(kind).view();
    const NoteType& type = NoteTypeOf(kind);
    setHeading(QString::fromUtf8(view.title));
    setHint(u"按打印打印本单，按退出关闭。"_s);

    auto header = ReadNoteHeader(context.db(), type, number);
    if (!header)
        context.messages().failure(header.status());
    else
        header_ = *header;

    auto* title = new QLabel(QString::fromUtf8(view.title), body());
    title->setObjectName(u"title"_s);
    QFont font(u"华文中宋"_s);
    font.setPointSize(20);
    font.setUnderline(true);
    title->setFont(font);
    title->setAlignment(Qt::AlignCenter);
    auto* pairs = new QGridLayout;
    // Lays the pairs out line by line, each taking two grid columns, caption then value. With
    // perLine 2, the pair with i = 3 goes to row 1, columns 2 and 3; with perLine 3, i = 4 goes to
    // row 1, columns 2 and 3 as well.
    const auto place = [&](QGridLayout* grid, const std::vector<NoteViewPair>& list, int perLine) {
        int i = 0;
        for (const NoteViewPair& p : list) {
            const QString label = QString::fromUtf8(p.label);
            auto* name = new QLabel(label, body());
            auto* value = new QLabel(display(header_.value(QString::fromUtf8(p.column))), body());
            QFont underlined = value->font();
            underlined.setUnderline(true);
            value->setFont(underlined);
            // A long value wraps in its own column instead of running into the next caption.
            value->setWordWrap(true);
            // The width of the text is ignored, so the stretch on the value columns shares out the
            // space and a long value cannot widen its own.
            value->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
            grid->setColumnStretch((i % perLine) * 2 + 1, 1);
            value->setObjectName(label);
            // Keyed by label for shown(): if a signature has the same label as a header pair, the
            // later one replaces it.
            shown_.insert(label, value->text());
            grid->addWidget(name, i / perLine, (i % perLine) * 2);
            grid->addWidget(value, i / perLine, (i % perLine) * 2 + 1);
            ++i;
        }
    };
    place(pairs, view.header, 2);
    bodyLayout()->insertWidget(0, title);
    bodyLayout()->insertLayout(1, pairs);
    auto* signatures = new QGridLayout;
    place(signatures, view.signatures, 3);
    // Inserted before the last item of the layout. The count is taken after the title and the
    // header pairs went in, so it includes them.
    bodyLayout()->insertLayout(bodyLayout()->count() - 1, signatures);

    const LineColumns& c = type.lineColumns;
    showColumn(c.item, c.item, 80);
    showColumn(c.name, c.name, 170);
    showColumn(c.packing, u"规格"_s, 90);
    showColumn(c.unit, u"单位"_s, 50);
    showColumn(c.quantity, QString::fromUtf8(view.quantityTitle), 80, u"##0.000"_s);
    showColumn(c.unitPrice, u"单价"_s, 90, QString::fromUtf8(view.priceFormat));
    showColumn(c.amount, u"金额合计"_s, 90, u"##0.00"_s);
    if (view.remarkColumn)
        showColumn(u"备注"_s, u"备注"_s, 120);
    // Must follow every showColumn call; a type without remarks loses its 备注 column here.
    hideOtherColumns();
    // This one kind uses its own sum formats in place of those in the view description.
    const bool outsourcingIssue = kind == NoteKind::OutsourcingIssue;
    grid()->setFooterText(0, QString::fromUtf8(view.footerText));
    grid()->setFooterSum(4, outsourcingIssue ? u"#,##0.000"_s : QString::fromUtf8(view.quantitySum));
    grid()->setFooterSum(6, outsourcingIssue ? u"#,##0.00"_s : QString::fromUtf8(view.amountSum));
    // Without a header there is no note to show, so its lines are not asked for.
    if (!header_.isEmpty())
        if (Status s = model()->load(context.db(), NoteLinesQuery(type, number)); !s)
            context.messages().failure(s);

    BitBtn1 = addButton(u"BitBtn1"_s, u"打印"_s);
    BitBtn2 = addButton(u"BitBtn2"_s, u"退出"_s);
    connect(BitBtn1, &QPushButton::clicked, this, &NoteDetailForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    CentreWindow(*this);
}

QString NoteDetailForm::shown(const QString& label) const { return shown_.value(label); }

// The note as stored: its number and its stored total; a note that no
// longer exists prints nothing.
void NoteDetailForm::BitBtn1Click()
{
    if (header_.isEmpty())
        return;
    const NoteType& type = NoteTypeOf(kind_);
    // The total comes from the stored header, not from the grid's footer sum; a missing or
    // non-numeric value gives 0.
    OpenNotePrintPreview(context(), type.layout, number_, header_.value(type.totalColumn).toDouble(), this);
}

void OpenNoteDetail(AppContext& context, NoteKind kind, const QString& number, QWidget* owner)
{
    // The window lives on the stack, which works because exec() returns only once it is closed.
    NoteDetailForm view(context, kind, number, owner);
    context.opener().exec(view);
}

}  // namespace kestrova
