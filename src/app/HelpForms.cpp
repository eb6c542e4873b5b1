/*
 * Builds the help topic list, the about window and the contact window, and opens help pages. A
 * topic's position in the list decides everything about it: its button's name, its place in the
 * grid and the page file it opens. A click on a topic button goes through OpenHelpPage, which
 * checks that the page exists before it creates a viewer. The other two windows build their labels
 * in a loop and afterwards pick one out by its index in the layout, so the order in which widgets
 * are added matters there.
 */
#include "app/HelpForms.h"

#include "app/Artwork.h"
#include "app/HelpViewer.h"
#include "ui/AppContext.h"
#include "ui/MessageService.h"
#include "ui/WindowOpener.h"

#include <QDir>
#include <QEvent>
#include <QGridLayout>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kestrova {

const QStringList& HelpTopics()
{
    // The order is the link to the pages: the first topic opens topic01.html and the last, the
    // 32nd, topic32.html. An entry inserted in the middle shifts the page of each topic after it.
    static const QStringList topics{
        u"仓库设置"_s,   u"仓位设置"_s,   u"物品类别设置"_s, u"物品设置"_s,   u"摘要设置"_s,   u"品牌设置"_s,
        u"供应商设置"_s, u"部门设置"_s,   u"入库单"_s,       u"出库单"_s,     u"出库退回单"_s, u"入库退出单"_s,
        u"调拨单"_s,     u"业务查询"_s,   u"委外出库单"_s,   u"委外入库单"_s, u"委外公司管理"_s, u"委外查询"_s,
        u"委外统计"_s,   u"帐单统计"_s,   u"库存分析"_s,     u"部门统计"_s,   u"经办人统计"_s, u"物品统计"_s,
        u"供应商统计"_s, u"仓库盘点"_s,   u"仓库月结"_s,     u"仓库情况"_s,   u"系统功能"_s,   u"帮助系统"_s,
        u"直拨单"_s,     u"盘盈盘损单"_s};
    return topics;
}

// The number is padded to two digits with zeros, so 7 gives topic07.html and 12 gives
// topic12.html.
QString HelpTopicPage(int n) { return u"topic%1.html"_s.arg(n, 2, 10, QChar(u'0')); }

bool OpenHelpPage(AppContext& context, const QString& startDirectory, const QString& page, const QString& title,
                  QWidget* owner)
{
    // Asking first means the user gets a message naming the page instead of an empty viewer.
    if (!HelpViewer::pageExists(startDirectory, page)) {
        context.messages().warning(u"帮助文件%1不存在!"_s.arg(page));
        return false;
    }
    // The viewer is a local object, destroyed when this function returns, so nothing may hold on
    // to it after exec.
    HelpViewer viewer(startDirectory, page, title, owner);
    context.opener().exec(viewer);
    return true;
}

TListHelpForm::TListHelpForm(AppContext& context, QWidget* parent)
    : ModalForm(context, u"TListHelpForm"_s, u"帮助文件列表"_s, QSize(688, 454), Frame::HeadingAndStatus, parent)
{
    setHeading(u"帮助文件列表"_s);
    setHint(u"点击要查看的帮助主题。"_s);
    auto* layout = new QVBoxLayout(body());
    auto* grid = new QGridLayout;
    grid->setSpacing(6);
    // Topics are counted from 1, as in the page names and button names; the list itself is indexed
    // from 0.
    for (int n = 1; n <= HelpTopics().size(); ++n) {
        const QString topic = HelpTopics().at(n - 1);
        auto* b = new QPushButton(topic, body());
        b->setObjectName(u"SpeedButton%1"_s.arg(n));
        b->setFlat(true);
        b->setMinimumHeight(34);
        b->setAutoDefault(false);
        // n and topic are captured by value because both are gone by the time of a click. The
        // explicit this-> reaches the form's accessor, since the constructor's parameter has the
        // same name.
        connect(b, &QPushButton::clicked, this, [this, n, topic] {
            // The Help folder is looked up under the directory that is current at the click, not
            // the one at construction.
            OpenHelpPage(this->context(), QDir::currentPath(), HelpTopicPage(n), topic, this);
        });
        // Four buttons to a row, filled from the left: topic 6 lands in row 1, column 1, and topic
        // 32 in row 7, column 3, both counted from 0.
        grid->addWidget(b, (n - 1) / 4, (n - 1) % 4);
        topics.push_back(b);
    }
    layout->addLayout(grid, 1);
    BitBtn1 = new QPushButton(u"退出"_s, body());
    BitBtn1->setObjectName(u"BitBtn1"_s);
    BitBtn1->setAutoDefault(false);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
    layout->addWidget(BitBtn1, 0, Qt::AlignRight);
    CentreWindow(*this);
}

TAbortSoftForm::TAbortSoftForm(AppContext& context, QWidget* parent)
    : ModalForm(context, u"TAbortSoftForm"_s, u"关于软件"_s, QSize(487, 365), Frame::HeadingAndStatus, parent)
{
    setHeading(u"关于软件"_s);
    setHint(u"本软件的版本和版权信息，按退出关闭。"_s);
    auto* layout = new QVBoxLayout(body());
    auto* picture = new QLabel(body());
    picture->setObjectName(u"Image1"_s);
    picture->setPixmap(StartPicture(440, 150, StartHint::Left));
    picture->setAlignment(Qt::AlignCenter);
    layout->addWidget(picture);
    const QStringList lines{u"Kestrova 仓库管理系统 2011 高级网络版"_s,
                            u"本软件由 Kestrova 软件工作室开发并拥有全部版权。"_s,
                            u"本软件受著作权法保护。未经许可, 不得复制、修改或分发本软件的全部或部分。"_s};
    int n = 1;
    for (const QString& text : lines) {
        auto* label = new QLabel(text, body());
        label->setObjectName(u"Label%1"_s.arg(n++));
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignCenter);
        layout->addWidget(label);
    }
    // Item 0 of the layout is the picture, so item 1 is the first text line, the product name. A
    // widget added above it would take the larger bold font instead.
    QFont title = layout->itemAt(1)->widget()->font();
    title.setPointSize(title.pointSize() + 3);
    title.setBold(true);
    layout->itemAt(1)->widget()->setFont(title);
    BitBtn1 = new QPushButton(u"退出"_s, body());
    BitBtn1->setObjectName(u"BitBtn1"_s);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
    layout->addWidget(BitBtn1, 0, Qt::AlignRight);
    CentreWindow(*this);
}

TLinkMessageForm::TLinkMessageForm(AppContext& context, QWidget* parent)
    : ModalForm(context, u"TLinkMessageForm"_s, u"联系方式"_s, QSize(316, 210), Frame::HeadingAndStatus, parent)
{
    setHeading(u"联系方式"_s);
    setHint(u"点击网址可以打开本公司的网站。"_s);
    auto* layout = new QVBoxLayout(body());
    const QStringList lines{u"服务电话: 010-12345678  传真: 010-12345679"_s, u"电子邮件: service@kestrova.example"_s,
                            u"通信地址: 北京市海淀区学院路 1 号"_s, u"网址: "_s + kWebAddress};
    // Numbering from 2 names the four lines Label2 to Label5, so the last one, the web address,
    // matches the member Label5.
    int n = 2;
    for (const QString& text : lines) {
        auto* label = new QLabel(text, body());
        label->setObjectName(u"Label%1"_s.arg(n++));
        layout->addWidget(label);
    }
    // The layout holds only the four labels at this point, so index 3 is the address line and the
    // cast to QLabel holds. Adding or reordering lines means adjusting this index.
    Label5 = static_cast<QLabel*>(layout->itemAt(3)->widget());
    Label5->setCursor(Qt::PointingHandCursor);
    // QLabel has no clicked signal, so the form watches the label's events in eventFilter instead.
    Label5->installEventFilter(this);
    BitBtn1 = new QPushButton(u"退出"_s, body());
    BitBtn1->setObjectName(u"BitBtn1"_s);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
    layout->addWidget(BitBtn1, 0, Qt::AlignRight);
    CentreWindow(*this);
}

// The web address: blue while the mouse is over it; a click opens it.
bool TLinkMessageForm::eventFilter(QObject* watched, QEvent* event)
{
    // Other watched objects fall through to the base class unchanged.
    if (watched == Label5) {
        if (event->type() == QEvent::Enter)
            Label5->setStyleSheet(u"color: blue;"_s);
        else if (event->type() == QEvent::Leave)
            Label5->setStyleSheet(u"color: black;"_s);
        else if (event->type() == QEvent::MouseButtonRelease)
            context().opener().openDocument(kWebAddress);
    }
    // The label's own events are passed on too: the colours and the click are extras, and the base
    // class decides whether the event goes further.
    return ModalForm::eventFilter(watched, event);
}

}  // namespace kestrova
