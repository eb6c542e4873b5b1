/*
 * Runs the main window: menus, function panels and popup actions are built from shared command
 * tables, and their commands go through runCommand(), which opens a window or starts a built-in
 * task. The constructor takes over the database connection and ties the context and the database
 * home to it. Login() then puts the operator's name in the status bar and restores the remembered
 * layout. Backup, restore and exit work on that same connection. Closing the window ends in
 * closeEvent(), which saves the layout and calls shutdown() to close the database and, for a file
 * database, make the final copy.
 */
#include "app/MainForm.h"

#include "app/Artwork.h"
#include "store/DatabaseFiles.h"
#include "app/HelpForms.h"
#include "app/HelpViewer.h"
#include "app/LoginForm.h"
#include "app/WindowRegistry.h"
#include "store/Database.h"
#include "ui/FileChoice.h"
#include "ui/MessageService.h"
#include "ui/ProgressDialog.h"
#include "ui/WindowOpener.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QStandardPaths>
#include <QStatusBar>
#include <QVBoxLayout>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace kestrova {

TMainForm::TMainForm(std::unique_ptr<Database> db, const QString& startDirectory, const Clock& clock,
                     MessageService& messages, WindowOpener& opener, QWidget* parent)
    : QMainWindow(parent), db_(std::move(db))
{
    // The parameter db has been moved from, so everything here must use db_. Context and home
    // share this one connection; members are destroyed in reverse order of declaration, so both go
    // before db_ does.
    context_ = std::make_unique<AppContext>(*db_, clock, messages, opener);
    home_ = std::make_unique<DatabaseHome>(startDirectory, *db_);
    context_->setDatabaseHome(home_.get());
    // statusPanels_[2] stays null until buildStatusBar() has run, so this callback must not be
    // fired before then.
    context_->setAccountSetDisplay([this](const QString& name) { statusPanels_[2]->setText(name); });
    context_->setWindowMaker([this](const QString& windowClass, QWidget* parent) -> std::unique_ptr<QDialog> {
        const WindowFactory* factory = FindWindowFactory(windowClass);
        return factory ? (*factory)(*context_, parent) : nullptr;
    });
    setObjectName(u"MainForm"_s);
    setWindowTitle(u"Kestrova 2011 高级网络版"_s);
    QFont font(SongFamily());
    font.setPointSize(9);
    setFont(font);
    // Menus come first: buildMenus() fills popupActions_, which the client area attaches to its
    // pages. Built the other way round, the pages would get an empty list and no context menu
    // entries.
    buildMenus();
    buildClientArea();
    buildStatusBar();
    // 820 by 600 at the start; larger when the operator makes it so.
    setMinimumSize(820, 600);
    resize(820, 600);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

TMainForm::~TMainForm() = default;

void TMainForm::MakeNoteNumber(const QString& prefix, const QString& table, const QString& column)
{
    if (Status s = context_->noteNumbers().MakeNoteNumber(prefix, table, column); !s)
        context_->messages().failure(s);
}

// Decides both whether a control is enabled and whether runCommand() goes on. A command that opens
// a window is available only when a factory is found for its window class; the built-in actions
// need no such lookup.
bool TMainForm::isAvailable(const Command& command)
{
    switch (command.action) {
    case CommandAction::OpenWindow:
        return FindWindowFactory(command.windowClass) != nullptr;
    case CommandAction::Exit:
    case CommandAction::Calculator:
    case CommandAction::Manual:
    case CommandAction::Backup:
    case CommandAction::Restore:
        return true;
    }
    return false;
}

QAction* TMainForm::commandAction(const Command& command, QObject* owner)
{
    const QString caption = command.menuCaption.isEmpty() ? command.panelCaption : command.menuCaption;
    auto* action = new QAction(CommandIcon(caption, PanelAccent(command.panel)), caption, owner);
    action->setEnabled(isAvailable(command));
    // The lambda holds a reference, not a copy, so the Command object must stay in place for as
    // long as the action exists.
    connect(action, &QAction::triggered, this, [this, &command] { runCommand(command); });
    return action;
}

void TMainForm::buildMenus()
{
    QMenuBar* bar = menuBar();
    for (const MenuDef& def : MenuLayout()) {
        QMenu* menu = bar->addMenu(def.title);
        menu->setObjectName(u"menu:"_s + def.title);
        for (const QString& item : def.items) {
            if (item == u"-"_s) {
                menu->addSeparator();
                continue;
            }
            // Each layout entry other than "-" must have a command under the same title, since the
            // pointer is dereferenced below. Rename a caption in both tables together.
            const Command* command = FindMenuCommand(def.title, item);
            Q_ASSERT(command);
            QAction* action = commandAction(*command, menu);
            action->setObjectName(u"menu:"_s + def.title + u'/' + item);
            menu->addAction(action);
        }
    }
    // Project budgets: present, never reachable.
    QMenu* budgets = bar->addMenu(u"工程预算"_s);
    budgets->setObjectName(u"menu:工程预算"_s);
    budgets->menuAction()->setVisible(false);
    budgets->setEnabled(false);

    // The outer loop runs over the popup layout so that the actions come out in its order, not in
    // that of the command table.
    for (const QString& caption : PopupLayout()) {
        for (const Command& command : Commands()) {
            if (command.popup && command.menuCaption == caption) {
                QAction* action = commandAction(command, this);
                action->setObjectName(u"popup:"_s + caption);
                popupActions_ << action;
            }
        }
    }
    context_->setPopupActions(popupActions_);
}

QWidget* TMainForm::buildPanel(const PanelDef& panel)
{
    auto* page = new QWidget;
    page->setObjectName(panel.name);
    page->setAutoFillBackground(true);
    // The #name selector limits the white background to the page itself; a rule without it would
    // reach the buttons inside as well.
    page->setStyleSheet(u"QWidget#%1 { background: white; }"_s.arg(panel.name));
    page->setContextMenuPolicy(Qt::ActionsContextMenu);
    page->addActions(popupActions_);
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(28, 24, 28, 24);
    grid->setHorizontalSpacing(26);
    grid->setVerticalSpacing(22);
    QFont calligraphy(CalligraphyFamily());
    calligraphy.setPixelSize(21);
    const QColor accent = PanelAccent(panel.name);
    int index = 0;
    for (const Command& command : Commands()) {
        if (command.panel != panel.name || command.panelCaption.isEmpty())
            continue;
        auto* button = new QToolButton(page);
        button->setObjectName(command.panelCaption);
        button->setText(command.panelCaption);
        button->setIcon(CommandIcon(command.panelCaption, accent));
        button->setIconSize(QSize(40, 40));
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setAutoRaise(true);
        button->setFixedSize(121, 78);
        // 21-pixel calligraphy; a long caption gets a smaller size rather than being cut.
        QFont fitted = calligraphy;
        // Starts at 21 and drops a pixel at a time until the caption fits 113 of the button's 121
        // pixels or the size is 12. A caption that first fits at 18 takes three steps; one too
        // wide even at 12 stays at 12.
        while (fitted.pixelSize() > 12 && QFontMetrics(fitted).horizontalAdvance(command.panelCaption) > 113)
            fitted.setPixelSize(fitted.pixelSize() - 1);
        button->setFont(fitted);
        button->setCursor(Qt::PointingHandCursor);
        button->setEnabled(isAvailable(command));
        button->setStyleSheet(u"QToolButton { color: %1; border: 1px solid transparent; border-radius: 6px; }"
                              u"QToolButton:hover { background: %2; border-color: %3; }"
                              u"QToolButton:disabled { color: #b0b6bf; }"_s.arg(
                                  accent.darker(140).name(), accent.lighter(185).name(), accent.lighter(140).name()));
        connect(button, &QToolButton::clicked, this, [this, &command] { runCommand(command); });
        // Four buttons to a row: the sixth one placed has index 5 and goes to row 1, column 1.
        grid->addWidget(button, index / 4, index % 4, Qt::AlignLeft | Qt::AlignTop);
        ++index;
    }
    grid->setRowStretch(grid->rowCount(), 1);
    grid->setColumnStretch(4, 1);
    return page;
}

void TMainForm::buildClientArea()
{
    auto* central = new QWidget(this);
    central->setObjectName(u"client"_s);
    central->setContextMenuPolicy(Qt::ActionsContextMenu);
    central->addActions(popupActions_);
    auto* outer = new QVBoxLayout(central);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    banner_ = new QLabel(central);
    banner_->setObjectName(u"Banner"_s);
    banner_->setFixedHeight(60);
    banner_->setPixmap(BannerPicture(820, 60));
    outer->addWidget(banner_);

    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    outer->addLayout(row, 1);

    auto* column = new QWidget(central);
    column->setObjectName(u"fcButtonGroup1"_s);
    column->setFixedWidth(120);
    column->setStyleSheet(
        u"QWidget#fcButtonGroup1 { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #dfe8f3, stop:1 #c9d8ea); }"
        u"QToolButton { border: 1px solid #9fb4cc; border-radius: 18px; margin: 3px 8px; color: #1f3d63;"
        u" background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #ffffff, stop:1 #dbe5f1); }"
        u"QToolButton:hover { background: #eef4fb; }"
        u"QToolButton:checked { color: white; border-color: #1f4f86;"
        u" background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #3f7fc4, stop:1 #1f4f86); }"_s);
    auto* buttons = new QVBoxLayout(column);
    buttons->setContentsMargins(0, 4, 0, 4);
    buttons->setSpacing(0);
    leftButtons_ = new QButtonGroup(this);
    leftButtons_->setExclusive(true);
    QFont leftFont(SongFamily());
    leftFont.setPixelSize(15);
    QStringList captions;
    for (const PanelDef& p : Panels())
        captions << p.leftButton;
    captions << u"退出系统"_s;
    for (int i = 0; i < captions.size(); ++i) {
        auto* b = new QToolButton(column);
        b->setObjectName(u"fcShapeBtn%1"_s.arg(i + 1));
        b->setText(captions.at(i));
        b->setFont(leftFont);
        b->setCheckable(true);
        b->setFixedSize(120, i % 2 ? 47 : 46);
        b->setCursor(Qt::PointingHandCursor);
        leftButtons_->addButton(b, i);
        buttons->addWidget(b);
    }
    buttons->addStretch(1);
    // A button's id is its index in captions, so the ids below Panels().size() stand for the
    // panels in order and the one after them is the exit button. With seven panels, ids 0 to 6
    // show a panel and 7 exits.
    connect(leftButtons_, &QButtonGroup::idClicked, this, [this](int id) {
        if (id < static_cast<int>(Panels().size()))
            showPanel(Panels()[static_cast<size_t>(id)].name);
        else
            exitWithBackupPrompt();
    });
    row->addWidget(column);

    stack_ = new QStackedWidget(central);
    // The start picture is page 0, so it shows until a panel is chosen, and currentPanel() returns
    // "StartPicture" until then.
    auto* start = new QLabel(stack_);
    start->setObjectName(u"StartPicture"_s);
    start->setPixmap(StartPicture(700, 490));
    start->setAlignment(Qt::AlignCenter);
    start->setContextMenuPolicy(Qt::ActionsContextMenu);
    start->addActions(popupActions_);
    stack_->addWidget(start);
    for (const PanelDef& p : Panels())
        stack_->addWidget(buildPanel(p));
    row->addWidget(stack_, 1);
    setCentralWidget(central);
}

void TMainForm::buildStatusBar()
{
    QStatusBar* bar = statusBar();
    bar->setObjectName(u"fcStatusBar1"_s);
    bar->setSizeGripEnabled(false);
    const int widths[4] = {50, 70, 100, 50};
    // Panel 1 stays empty until Login() fills in the operator's name; the text of panel 2 is
    // replaced through the account set callback given to the context.
    const QString texts[4] = {u"操作员"_s, QString(), u"本机仓库帐套"_s, u"就绪"_s};
    for (int i = 0; i < 4; ++i) {
        statusPanels_[i] = new QLabel(texts[i], bar);
        statusPanels_[i]->setObjectName(u"StatusPanel%1"_s.arg(i));
        statusPanels_[i]->setAlignment(Qt::AlignCenter);
        statusPanels_[i]->setFixedWidth(widths[i]);
        statusPanels_[i]->setFrameShape(QFrame::StyledPanel);
        bar->addWidget(statusPanels_[i]);
    }
}

// Finds the page by its object name, which buildPanel() took from the panel definition. An unknown
// name leaves the current page showing.
void TMainForm::showPanel(const QString& name)
{
    for (int i = 0; i < stack_->count(); ++i)
        if (stack_->widget(i)->objectName() == name)
            stack_->setCurrentIndex(i);
}

QString TMainForm::currentPanel() const { return stack_->currentWidget()->objectName(); }

bool TMainForm::Login()
{
    TLoginForm login(*context_, this);
    if (context_->opener().exec(login) != QDialog::Accepted)
        return false;
    statusPanels_[1]->setText(context_->operatorName());
    operatorLoggedIn();
    return true;
}

void TMainForm::operatorLoggedIn()
{
    // The operator must be set first, since the layout restored next is the one remembered for
    // that operator.
    memory_.setOperator(context_->operatorName());
    memory_.restoreMainWindow(*this, AvailableScreenAreas());
    memory_.watchWindows();
}

void TMainForm::runCommand(const Command& command)
{
    // Checked here too, because runCommand() is public and the factory pointer is dereferenced
    // below without another test.
    if (!isAvailable(command))
        return;
    if (!command.adminMessage.isEmpty() && !RequireAdministrator(command.adminMessage))
        return;
    switch (command.action) {
    case CommandAction::OpenWindow: {
        std::unique_ptr<QDialog> window = (*FindWindowFactory(command.windowClass))(*context_, this);
        context_->opener().exec(*window);
        break;
    }
    case CommandAction::Exit:
        close();
        break;
    case CommandAction::Calculator:
        startCalculator();
        break;
    case CommandAction::Manual:
        showManual();
        break;
    case CommandAction::Backup:
        backupDatabase();
        break;
    case CommandAction::Restore:
        restoreDatabase();
        break;
    }
}

// Starts the first of these programs that is found on the PATH; with none of them installed the
// command does nothing.
void TMainForm::startCalculator()
{
    for (const QString& name : {u"gnome-calculator"_s, u"kcalc"_s, u"mate-calc"_s, u"galculator"_s, u"xcalc"_s}) {
        const QString program = QStandardPaths::findExecutable(name);
        if (!program.isEmpty()) {
            context_->opener().startDetached(program, {});
            return;
        }
    }
}

void TMainForm::showManual()
{
    OpenHelpPage(*context_, home_->StartDirectory, u"index.html"_s, u"使用说明"_s, this);
}

// Cancelling the question skips only the backup: the window is closed either way, and also after a
// failed copy, once the warning has been shown.
void TMainForm::exitWithBackupPrompt()
{
    if (context_->messages().okCancel(u"确认要备份数据库吗？"_s)) {
        // Read before close(), as the copy below needs them after the connection has been closed.
        // A server database is dumped, a file database is copied.
        const std::optional<PgSettings> server = db_->server();
        const QString file = db_->filePath();
        db_->close();
        const QString target = ExitBackupPath(home_->StartDirectory, context_->clock().today(), server.has_value());
        // A damaged file is not copied over the day's earlier exit backup.
        const Status copied = server ? DumpServerDatabase(*server, target) : CopyDatabaseFile(file, target);
        if (!copied) {
            context_->messages().warning(u"数据库备份失败,以前的备份没有改变!\n"_s +
                                         MessageService::shownText(copied));
        }
    }
    close();
}

void TMainForm::backupDatabase()
{
    auto written = home_->backup(context_->clock().today(), ProgressDialogFor(this, u"正在备份数据库..."_s, true));
    if (!written) {
        if (written.status().wasStopped())
            return;
        // A damaged database is not backed up over the earlier copies; other
        // failures keep the system's words, with their cause when known.
        if (written.status().cause == Cause::Damaged) {
            qWarning().noquote() << "backup:" << written.status().logged();
            context_->messages().warning(u"数据库文件已损坏,没有备份,以前的备份没有改变!请用数据恢复换回一个完好的备份."_s);
            return;
        }
        qWarning().noquote() << "backup:" << written.status().logged();
        context_->messages().warning(WithCause(u"数据库备份失败,请检查【DataBackup】目录是否可以写入!"_s, written.status()));
        return;
    }
    context_->messages().plain(u"数据库备份完毕,它存在于安装盘的【DataBackup】目录下"_s);
}

// The order is safety copy, choice of file, check, replacement. Each early return goes through
// reopenDatabase(), because a file database has been closed by then and the program keeps running.
// The safety copy is made before the file is chosen, so it remains even when the choice is
// cancelled.
void TMainForm::restoreDatabase()
{
    MessageService& messages = context_->messages();
    const bool server = home_->onServer();
    // A database file is about to be copied and replaced, so this program must not hold it open
    // meanwhile; a server connection is not closed here.
    if (!server)
        db_->close();
    auto safety =
        home_->safetyCopy(context_->clock().now(), ProgressDialogFor(this, u"正在备份恢复前的数据库..."_s, false));
    if (!safety) {
        qWarning().noquote() << "restore:" << safety.status().logged();
        messages.plain(WithCause(u"文件不存在,请检查文件安装目录下的.\\Data\\LibDB.mdb是否存在!"_s, safety.status()));
        reopenDatabase();
        return;
    }
    if (safety->damaged)
        messages.plain(u"数据库文件已损坏,恢复前它的副本存为【%1】在【DataBackup】目录下"_s.arg(
            QFileInfo(safety->file).fileName()));
    else
        messages.plain(u"数据库恢复前的最后备份完毕,文件名为【LibDB最后备份.mdb】在【DataBackup】目录下"_s);
    const QString file =
        ChooseExistingFile(*context_, this, server ? u"数据库备份文件 (*.dump)"_s : u"数据库备份文件 (*.mdb)"_s,
                           home_->StartDirectory);
    if (file.isEmpty()) {
        reopenDatabase();
        return;
    }
    // Tested before anything is replaced, so that an unusable file leads to no more than a message
    // and a reopened database.
    if (Status usable = home_->checkRestorable(file); !usable) {
        messages.warning(u"所选文件不能恢复,数据库没有改变: "_s + MessageService::shownText(usable));
        reopenDatabase();
        return;
    }
    const Status restored =
        home_->restore(file, context_->clock().now(), ProgressDialogFor(this, u"正在恢复数据库..."_s, true));
    if (!restored) {
        qWarning().noquote() << "restore:" << restored.logged();
        if (!restored.wasStopped())
            messages.plain(WithCause(u"文件不存在,请检查文件是否存在!"_s, restored));
        reopenDatabase();
        return;
    }
    messages.plain(u"数据库恢复完毕，退出后请重新运行一次软件！"_s);
    // Must be set before close(), which runs closeEvent() and with it shutdown() before returning;
    // shutdown() reads the flag to skip its copy. The database is not reopened on this path
    // because the program is ending.
    endedByRestore_ = true;
    close();
}

void TMainForm::reopenDatabase()
{
    if (Status s = home_->reopen(); !s)
        context_->messages().failure(s);
}

void TMainForm::shutdown()
{
    if (shutDown_)
        return;
    shutDown_ = true;
    // False only for a server database without a file path; with neither a path nor a server it
    // still counts as a file.
    const bool file = !db_->filePath().isEmpty() || !db_->server();
    db_->close();
    if (!file || endedByRestore_)
        return;  // a server database has no file to copy; a restored file stays as it is
    // Runs after close(), so the file is no longer in use by this program when it is copied. Every
    // failure goes to stderr, but only damage is shown to the user. As the two messages tell, a
    // flag of 0 means saving to LibDB0.mdb, and any other value means putting the saved local
    // account set back.
    if (Status s = ShutdownCopy(home_->StartDirectory, home_->AccountSetFlag); !s) {
        std::fprintf(stderr, "kestrova: %s\n", s.message.toLocal8Bit().constData());
        // A damaged file is not copied over the saved account set; the
        // user must know before the next start.
        if (s.cause == Cause::Damaged)
            context_->messages().warning(home_->AccountSetFlag == 0
                                             ? u"数据库文件已损坏,没有复制到【LibDB0.mdb】,保存的帐套没有改变!"_s
                                             : u"保存的本机帐套【LibDB0.mdb】已损坏,没有换回本机帐套!"_s);
    }
}

void TMainForm::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    // The banner runs across the whole width of a window made larger.
    const int width = qMax(820, centralWidget()->width());
    // Redrawn only when the width differs, so a change of height alone costs no new picture. The
    // picture's logical width can be fractional on scaled screens, hence the rounding before the
    // comparison.
    if (qRound(banner_->pixmap().deviceIndependentSize().width()) != width)
        banner_->setPixmap(BannerPicture(width, 60));
}

// The layout is saved before shutdown() starts closing things. The event is accepted whatever
// shutdown() met, so a failed copy does not keep the window open.
void TMainForm::closeEvent(QCloseEvent* event)
{
    memory_.saveMainWindow(*this);
    shutdown();
    event->accept();
}

}  // namespace kestrova
