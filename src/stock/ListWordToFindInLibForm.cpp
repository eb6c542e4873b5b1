#include "stock/ListWordToFindInLibForm.h"

#include "stock/Handlers.h"
#include "store/Database.h"
#include "ui/AppContext.h"
#include "ui/MessageService.h"
#include "ui/PickTarget.h"

using namespace Qt::StringLiterals;

namespace kestrova {

namespace {

FieldTargets buildTargets()
{
    FieldTargets t;
    const struct {
        const char* prefix;
        const char* window;
    } notes[] = {
        {"入库单录入", "TEnterInLibNoteForm"},        {"出库单录入", "TEnterOutLibNoteForm"},
        {"调拨单录入", "TEnterAttemperNoteForm"},     {"直拨单录入", "TEnterDirectnessNoteForm"},
        {"入库退出单录入", "TEnterExitNoteForm"},     {"出库退回单录入", "TEnterUntreadNoteForm"},
        {"盘点单录入", "TEnterPanDianNoteForm"},      {"委外入库单录入", "TEnterWWInLibNoteForm"},
        {"委外出库单录入", "TEnterWWOutNoteForm"},    {"送货单录入", "TEnterFahuoNoteForm"},
        {"发货出库单", "TEnterDoFanHuoNoteForm"},
    };
    for (const auto& n : notes) {
        const QString prefix = QString::fromUtf8(n.prefix);
        const QString window = QString::fromUtf8(n.window);
        t.insert(prefix + u"_经办人"_s, {window, u"cxTextEdit4"_s, {}});
        t.insert(prefix + u"_审核人"_s, {window, u"cxTextEdit5"_s, {}});
    }
    t.insert(u"送货单查询_经办人"_s, {u"TFindFahuoNoteForm"_s, u"cxTextEdit2"_s, {}});
    t.insert(u"送货单查询修改_经办人"_s, {u"TListFahuoNoteEditForm"_s, u"cxTextEdit2"_s, {}});
    t.insert(u"送货单修改_经办人"_s, {u"TEditFahuoNoteForm"_s, u"cxTextEdit4"_s, {}});
    t.insert(u"发货处理_经办人"_s, {u"TListFaHuoNoteToDOForm"_s, u"cxTextEdit2"_s, {}});
    return t;
}

const FieldTargets& targets()
{
    static const FieldTargets t = buildTargets();
    return t;
}

}  // namespace

TListWordToFindInLibForm::TListWordToFindInLibForm(AppContext& context, QWidget* parent)
    : GridForm(context, u"TListWordToFindInLibForm"_s, u"经办人列表"_s, QSize(240, 360), {u"经办人"_s}, parent)
{
    setHeading(u"经办人列表"_s);
    setHint(u"双击选择经办人"_s);
    showColumn(u"经办人"_s, u"经办人"_s, 180);
    BitBtn1 = addButton(u"BitBtn1"_s, u"退出"_s);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
    connect(grid(), &FooterGrid::pickDoubleClicked, this, [this] { DBGridEh1DblClick(); });
    auto handlers = JournalHandlers(context.db());
    if (!handlers) {
        context.messages().failure(handlers.status());
    } else {
        for (const QString& name : *handlers)
            model()->markStored(model()->appendNew({{u"经办人"_s, name}}));
    }
    if (model()->rowCount() > 0)
        setCurrentRow(0);
    CentreWindow(*this);
}

void TListWordToFindInLibForm::DBGridEh1DblClick()
{
    if (model()->rowCount() == 0)
        return;
    if (DeliverToField(context(), targets(), ModeWord, model()->text(currentRow(), u"经办人"_s)))
        accept();
}

}  // namespace kestrova
