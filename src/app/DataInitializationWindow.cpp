/*
 * Lets the user empty chosen groups of tables from a small dialog. The constructor lays out the
 * check boxes, a note and a hidden busy bar, and ties the items box to the stock box. A click on
 * the start button turns the checked boxes into a list of groups, asks for confirmation and hands
 * the list to InitializeData with the operator name and the current time. The check boxes are the
 * only state read between clicks, so a cancelled or failed run can be repeated without choosing
 * again.
 */
#include "app/DataInitializationWindow.h"

#include "admin/DataInitialization.h"
#include "ui/AppContext.h"
#include "ui/MessageService.h"
#include "ui/ProgressDialog.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kestrova {

TInitDataForm::TInitDataForm(AppContext& context, QWidget* parent)
    : ModalForm(context, u"TInitDataForm"_s, u"数据初始化"_s, QSize(338, 209), Frame::HeadingAndStatus, parent)
{
    setHeading(u"数据初始化"_s);
    setHint(u"选择要清除的数据，然后按开始初始化。"_s);
    auto* layout = new QVBoxLayout(body());
    layout->setContentsMargins(6, 4, 6, 4);
    layout->setSpacing(4);
    auto* top = new QHBoxLayout;

    GroupBox1 = new QGroupBox(u"清除选项"_s, body());
    GroupBox1->setObjectName(u"GroupBox1"_s);
    auto* boxes = new QVBoxLayout(GroupBox1);
    boxes->setContentsMargins(6, 2, 6, 2);
    boxes->setSpacing(0);
    const auto box = [&](const char* name, const QString& caption) {
        auto* b = new QCheckBox(caption, GroupBox1);
        b->setObjectName(QString::fromLatin1(name));
        boxes->addWidget(b);
        return b;
    };
    CheckBox1 = box("CheckBox1", u"库存物品"_s);
    CheckBox2 = box("CheckBox2", u"物品资料"_s);
    CheckBox3 = box("CheckBox3", u"所有账单资料"_s);
    CheckBox4 = box("CheckBox4", u"仓库仓位资料"_s);
    CheckBox5 = box("CheckBox5", u"其他资料"_s);
    CheckBox2->setToolTip(u"清除物品资料时，库存物品同时清除"_s);
    top->addWidget(GroupBox1);

    auto* right = new QVBoxLayout;
    Label1 = new QLabel(u"初始化前请先进行数据备份；如果误清除了数据，请立即用数据恢复恢复备份的数据。"
                        u"清除物品资料时，库存物品同时清除。"_s,
                        body());
    Label1->setObjectName(u"Label1"_s);
    Label1->setWordWrap(true);
    right->addWidget(Label1, 1);
    Animate1 = new QProgressBar(body());
    Animate1->setObjectName(u"Animate1"_s);
    Animate1->setRange(0, 0);  // busy
    Animate1->setTextVisible(false);
    Animate1->setFixedHeight(12);
    // The bar stays hidden until a run begins; BitBtn1Click shows it and hides it again.
    Animate1->hide();
    right->addWidget(Animate1);
    top->addLayout(right, 1);
    layout->addLayout(top, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    BitBtn1 = new QPushButton(u"开始初始化"_s, body());
    BitBtn2 = new QPushButton(u"退出"_s, body());
    BitBtn1->setObjectName(u"BitBtn1"_s);
    BitBtn2->setObjectName(u"BitBtn2"_s);
    for (QPushButton* b : {BitBtn1, BitBtn2}) {
        // Push buttons in a QDialog are auto-default unless told otherwise, so without this Enter
        // could press the start button.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);

    // Emptying the items empties the stock rows: the box says so while it is checked.
    connect(CheckBox2, &QCheckBox::toggled, this, [this](bool on) {
        // Checking the items box forces the stock box on. Unchecking it later only enables the
        // stock box again, which keeps its check mark until the user removes it.
        if (on)
            CheckBox1->setChecked(true);
        CheckBox1->setEnabled(!on);
    });
    connect(BitBtn1, &QPushButton::clicked, this, &TInitDataForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    CentreWindow(*this);
}

// 开始初始化: the chosen groups, after a confirmation; the window stays open.
void TInitDataForm::BitBtn1Click()
{
    QList<ClearGroup> groups;
    // The groups are gathered in the order of this table, not in the order of the clicks. With
    // only the items box clicked, the stock box is checked too, so the list becomes Stock, Items.
    const std::pair<QCheckBox*, ClearGroup> choices[] = {{CheckBox1, ClearGroup::Stock},
                                                         {CheckBox2, ClearGroup::Items},
                                                         {CheckBox3, ClearGroup::Notes},
                                                         {CheckBox4, ClearGroup::Warehouses},
                                                         {CheckBox5, ClearGroup::Others}};
    for (const auto& [box, group] : choices)
        if (box->isChecked())
            groups << group;
    MessageService& messages = context().messages();
    if (groups.isEmpty()) {
        messages.warning(kNothingToClearMessage);
        return;
    }
    if (!messages.okCancel(u"确认要初始化数据吗？"_s, kWarningCaption))
        return;
    Animate1->show();
    // InitializeData is called from this same thread, so pending events are handled first to give
    // the bar a chance to be painted.
    QApplication::processEvents();
    const Status s = InitializeData(context().db(), groups, context().operatorName(), context().clock().now(),
                                    ProgressDialogFor(this, u"正在清除数据，请稍候…"_s, false));
    // The bar is hidden before the status is looked at, so success and failure both leave the
    // window ready for another run.
    Animate1->hide();
    if (!s) {
        messages.failure(s);
        return;
    }
    messages.information(u"数据清空成功!"_s);
}

}  // namespace kestrova
