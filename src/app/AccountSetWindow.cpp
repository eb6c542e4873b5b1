/*
 * Switches the working database between the local account set and a network set. BitBtn1Click
 * picks a loader by the radio buttons; the loader closes the database for the switch, loads the
 * set, shows its name in the context and opens the database again. One Status runs through these
 * steps, so a failure skips the loading that follows but not the reopening. chooseNetworkSet asks
 * for the source, either a file or, on a server, a database picked in TSelectServerSetForm.
 */
#include "app/AccountSetWindow.h"

#include "store/DatabaseHome.h"
#include "ui/AppContext.h"
#include "ui/FileChoice.h"
#include "ui/MessageService.h"
#include "ui/ProgressDialog.h"
#include "ui/WindowOpener.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kestrova {

namespace {

const QString kLocalName = u"本机仓库账套"_s;
const QString kNetworkName = u"网络仓库账套"_s;

// The databases of the server to choose a network set from.
class TSelectServerSetForm : public QDialog {
public:
    TSelectServerSetForm(const QStringList& databases, QWidget* parent) : QDialog(parent)
    {
        setObjectName(u"TSelectServerSetForm"_s);
        setWindowTitle(kNetworkName);
        auto* layout = new QVBoxLayout(this);
        list = new QListWidget(this);
        list->setObjectName(u"ListBox1"_s);
        list->addItems(databases);
        layout->addWidget(list);
        auto* buttons = new QDialogButtonBox(this);
        buttons->addButton(u"确定"_s, QDialogButtonBox::AcceptRole);
        buttons->addButton(u"退出"_s, QDialogButtonBox::RejectRole);
        layout->addWidget(buttons);
        // 确定 does nothing while no database is selected, so the dialog stays open until there is a
        // choice or a cancel.
        connect(buttons, &QDialogButtonBox::accepted, this, [this] {
            if (list->currentItem())
                accept();
        });
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
        // A double click lands on an item, so this path needs no test for a selection.
        connect(list, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
        resize(300, 360);
    }
    QListWidget* list;
};

}  // namespace

TSelectLibForm::TSelectLibForm(AppContext& context, QWidget* parent)
    : ModalForm(context, u"TSelectLibForm"_s, u"仓库账套选择"_s, QSize(449, 342), Frame::HeadingAndStatus, parent)
{
    setHeading(u"仓库账套选择"_s);
    setHint(u"请选择不同的仓库账套, 然后按确定！"_s);

    auto* layout = new QVBoxLayout(body());
    layout->setContentsMargins(60, 20, 60, 16);
    auto* group = new QGroupBox(body());
    auto* choices = new QVBoxLayout(group);
    RadioButton1 = new QRadioButton(kLocalName, group);
    RadioButton1->setObjectName(u"RadioButton1"_s);
    // One button is checked from the start and the two exclude each other, so BitBtn1Click can
    // take "not the local set" to mean the network set.
    RadioButton1->setChecked(true);
    RadioButton2 = new QRadioButton(kNetworkName, group);
    RadioButton2->setObjectName(u"RadioButton2"_s);
    choices->addWidget(RadioButton1);
    choices->addWidget(RadioButton2);
    layout->addWidget(group);
    layout->addStretch(1);

    BitBtn1 = new QPushButton(u"确定"_s, body());
    BitBtn1->setObjectName(u"BitBtn1"_s);
    BitBtn2 = new QPushButton(u"退出"_s, body());
    BitBtn2->setObjectName(u"BitBtn2"_s);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* b : {BitBtn1, BitBtn2}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    buttons->addStretch(1);
    layout->addLayout(buttons);

    connect(BitBtn1, &QPushButton::clicked, this, &TSelectLibForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    CentreWindow(*this);
}

void TSelectLibForm::BitBtn1Click()
{
    if (RadioButton1->isChecked())
        loadLocalSet();
    else
        loadNetworkSet();
    // The window closes after either loader, also when the load failed or the choice of a network
    // set was cancelled.
    accept();
}

void TSelectLibForm::loadLocalSet()
{
    DatabaseHome& home = *context().databaseHome();
    Status loaded = home.closeForSwitch();
    // Loading is tried only once the close has succeeded; otherwise the Status of the close is the
    // one reported below.
    if (loaded)
        loaded = home.loadLocalSet();
    if (loaded)
        context().showAccountSet(kLocalName);
    else
        qWarning().noquote() << "account set:" << loaded.logged();
    // Needed on success and on failure alike, since the database was closed above for the switch.
    reopen();
    context().messages().warning(loaded ? u"本机仓库账套联接完毕."_s
                                        : WithCause(u"本机仓库账套未能联接上, 请检查清楚!"_s, loaded));
}

void TSelectLibForm::loadNetworkSet()
{
    DatabaseHome& home = *context().databaseHome();
    Status loaded = home.closeForSwitch();
    if (loaded) {
        // The source is asked for after the close, so even a cancelled choice has to reopen the
        // database before returning. It does so without a result message, and the name shown for
        // the account set stays as it was.
        const QString chosen = chooseNetworkSet();
        if (chosen.isEmpty()) {
            reopen();
            return;
        }
        loaded = home.loadNetworkSet(chosen);
    }
    if (loaded)
        context().showAccountSet(kNetworkName);
    else
        qWarning().noquote() << "account set:" << loaded.logged();
    reopen();
    context().messages().warning(loaded ? u"网络仓库账套联接完毕."_s
                                        : WithCause(u"网络仓库账套未能联接上, 请检查清楚!"_s, loaded));
}

QString TSelectLibForm::chooseNetworkSet()
{
    DatabaseHome& home = *context().databaseHome();
    // Without a server the set is a file, and the dialog starts in the home's StartDirectory.
    if (!home.onServer())
        return ChooseExistingFile(context(), this, u"数据库文件 (*.mdb)"_s, home.StartDirectory);
    auto databases = home.serverDatabases();
    if (!databases) {
        // The failure is told here; the empty result then makes loadNetworkSet treat it as a
        // cancel, so no second message about the load follows.
        context().messages().failure(databases.status());
        return {};
    }
    TSelectServerSetForm list(*databases, this);
    // The current item is tested again before it is dereferenced, whichever way the dialog was
    // accepted.
    if (context().opener().exec(list) != QDialog::Accepted || !list.list->currentItem())
        return {};
    return list.list->currentItem()->text();
}

// Reports its own failure, separately from the load: after a load that went well but a reopening
// that did not, the user sees both messages.
void TSelectLibForm::reopen()
{
    if (Status s = context().databaseHome()->reopen(); !s)
        context().messages().failure(s);
}

}  // namespace kestrova
