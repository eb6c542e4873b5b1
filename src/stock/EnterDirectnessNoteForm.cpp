/*
 * Builds the entry window for a direct issue to a receiving unit. DirectIssueWindow describes the
 * header and the lines, and the constructor passes it to NoteEntryForm and keeps pointers to the
 * three header fields.
 */
#include "stock/EnterDirectnessNoteForm.h"

using namespace Qt::StringLiterals;

namespace kestrova {

NoteWindow DirectIssueWindow()
{
    // There is no warehouse field here, so linesFrom and noWarehouse stay at their defaults and
    // the lines come from the item master. Only the reason, cxTextEdit7, carries a required
    // message.
    return {
        .windowClass = u"TEnterDirectnessNoteForm"_s,
        .kind = NoteKind::DirectIssue,
        .numberCaption = u"直拨单编号:"_s,
        .hint = u"双击选择领用单位，在表中双击选择要直拨的物品。"_s,
        .client = QSize(800, 540),
        .fields =
            {
                {.name = u"cxTextEdit2"_s, .caption = u"领用单位:"_s, .row = 1, .col = 0, .maxLength = 100,
                 .role = FieldRole::Partner, .picker = HeaderPicker::Unit, .pickerHeading = u"领用单位清单"_s,
                 .focusAfterPick = u"cxTextEdit2"_s, .enterTo = u"cxTextEdit6"_s},
                {.name = u"cxTextEdit6"_s, .caption = u"摘  要:"_s, .row = 1, .col = 2, .maxLength = 100,
                 .role = FieldRole::Summary, .picker = HeaderPicker::Summary, .focusAfterPick = u"cxTextEdit6"_s,
                 .enterTo = u"cxTextEdit7"_s},
                {.name = u"cxTextEdit7"_s, .caption = u"直拨原因:"_s, .row = 2, .col = 0, .maxLength = 100,
                 .column = u"直拨原因"_s, .enterTo = u"DBGridEh1"_s, .required = u"请输入直拨原因,再进行保存!"_s},
            },
        .secondSigner = u"审核人:"_s,
        .quantityTitle = u"数量"_s,
        .priceEditable = true,
        .lines = LineSource::ItemMaster,
        .lineMode = u"直拨单录入"_s,
        .printChecksSaved = false,
    };
}

// The base class is constructed before the members, so the window description is already in place
// when textField looks up each name.
TEnterDirectnessNoteForm::TEnterDirectnessNoteForm(AppContext& context, QWidget* parent)
    : NoteEntryForm(context, DirectIssueWindow(), parent),
      cxTextEdit2(textField(u"cxTextEdit2"_s)),
      cxTextEdit6(textField(u"cxTextEdit6"_s)),
      cxTextEdit7(textField(u"cxTextEdit7"_s))
{
}

}  // namespace kestrova
