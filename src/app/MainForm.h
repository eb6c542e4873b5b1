#pragma once
// The main window: owns the run's database connection, the command menus
// and function panels, the login at start and the copies at shutdown.

#include "app/Commands.h"
#include "store/DatabaseHome.h"
#include "ui/AppContext.h"
#include "ui/WindowMemory.h"

#include <QButtonGroup>
#include <QLabel>
#include <QMainWindow>
#include <QStackedWidget>
#include <QToolButton>
#include <memory>

namespace kestrova {

class Database;
class MessageService;
class WindowOpener;

class TMainForm : public QMainWindow {
    Q_OBJECT
public:
    TMainForm(std::unique_ptr<Database> db, const QString& startDirectory, const Clock& clock,
              MessageService& messages, WindowOpener& opener, QWidget* parent = nullptr);
    ~TMainForm() override;

    AppContext& context() { return *context_; }

    // Run-wide values: StartDirectory, AccountSetFlag, RestoreCounter.
    DatabaseHome& home() { return *home_; }
    const QString& NewNoteNumber() const { return context_->noteNumbers().NewNoteNumber(); }
    void MakeNoteNumber(const QString& prefix, const QString& table, const QString& column);
    bool RequireAdministrator(const QString& message) { return context_->RequireAdministrator(message); }

    // Shows the login window; true once an operator has logged in. The
    // window then takes the size and place the operator left it at (when
    // that fits the screens), and the grids their widths.
    bool Login();
    // After a login: the operator's remembered window and grids.
    void operatorLoggedIn();
    WindowMemory& windowMemory() { return memory_; }

    // What a menu item or panel button runs.
    void runCommand(const Command& command);
    static bool isAvailable(const Command& command);

    // Shows one function panel (by object name) in the client area.
    void showPanel(const QString& name);
    QString currentPanel() const;

    // The left button "退出系统": offers a backup, then closes.
    void exitWithBackupPrompt();

    // 数据备份 and 数据恢复.
    void backupDatabase();
    void restoreDatabase();

    QLabel* statusPanel(int index) const { return statusPanels_[index]; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildMenus();
    void buildClientArea();
    void buildStatusBar();
    QWidget* buildPanel(const PanelDef& panel);
    QAction* commandAction(const Command& command, QObject* owner);
    void shutdown();
    void startCalculator();
    void showManual();
    void reopenDatabase();

    std::unique_ptr<Database> db_;
    std::unique_ptr<AppContext> context_;
    std::unique_ptr<DatabaseHome> home_;
    QLabel* banner_ = nullptr;
    QStackedWidget* stack_ = nullptr;
    QButtonGroup* leftButtons_ = nullptr;
    QLabel* statusPanels_[4] = {};
    QList<QAction*> popupActions_;
    bool shutDown_ = false;
    bool endedByRestore_ = false;  // the restored file stays: no shutdown copy
    WindowMemory memory_;
};

}  // namespace kestrova
