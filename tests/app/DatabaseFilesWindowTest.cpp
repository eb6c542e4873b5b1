// The account-set window, 数据备份 and 数据恢复 as the user reaches them:
// panel buttons and menu items clicked, the window's radio buttons and
// buttons clicked, the open-file dialog answered with a file.

#include "app/MainForm.h"
#include "app/AccountSetWindow.h"
#include "store/Alias.h"
#include "store/Database.h"
#include "store/DatabaseFiles.h"
#include "store/Operators.h"
#include "store/Wharnel.h"
#include "support/Fixtures.h"
#include "support/UiDoubles.h"

#include <QFileDialog>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kestrova {
namespace {

// The main window over the working file of its own start directory.
class DatabaseFiles : public ::testing::Test {
protected:
    // Builds the main window over a new working file with two operators and installs the opener's
    // answer, which plays the user for every window opened. An open-file dialog is answered with
    // fileToChoose, or cancelled when that is empty; the account-set window is shown and handed to
    // inSets, and its own result is passed back; anything else is rejected. Tests therefore set
    // fileToChoose and inSets before the click that opens a window, usually through useSets().
    void SetUp() override
    {
        WharnelOpening opening = OpenWharnel(home.path());
        ASSERT_TRUE(opening.ok()) << opening.error.toStdString();
        ASSERT_TRUE(AddOperator(*opening.db, {u"0001"_s, u"张三"_s, u"1"_s, u"操作员"_s}, u"管理员"_s, clock.now()));
        form = std::make_unique<TMainForm>(std::move(opening.db), home.path(), clock, messages, opener);
        form->show();
        logInAs(u"管理员"_s);
        opener.answer = [this](QDialog& window) {
            if (auto* files = qobject_cast<QFileDialog*>(&window)) {
                if (fileToChoose.isEmpty())
                    return int(QDialog::Rejected);
                files->selectFile(fileToChoose);
                return int(QDialog::Accepted);
            }
            if (auto* sets = qobject_cast<TSelectLibForm*>(&window)) {
                // Shown without a modal loop, so that the mouse clicks made by inSets reach
                // visible buttons.
                window.show();
                inSets(*sets);
                return window.result();
            }
            return int(QDialog::Rejected);
        };
    }
    // Skips the login window and sets both places that carry the name, the context and the status
    // bar, so that the two agree.
    void logInAs(const QString& name)
    {
        form->context().setOperatorName(name);
        form->statusPanel(1)->setText(name);
    }
    Database& db() { return form->context().db(); }
    QString working() const { return home.file(u"Data/LibDB.mdb"_s); }
    // The saved copy of the local set: it is written when the account-set window is used and again
    // at a normal shutdown.
    QString localSet() const { return home.file(u"Data/LibDB0.mdb"_s); }
    qlonglong operators() { return test::CountRows(db(), u"操作员信息表"_s); }

    // Clicks a button of the 系统功能 panel.
    void clickSystemButton(const QString& caption)
    {
        // The page has to be in front before one of its buttons can be clicked.
        form->showPanel(u"Sys"_s);
        auto* page = form->findChild<QWidget*>(u"Sys"_s);
        for (QToolButton* b : page->findChildren<QToolButton*>())
            if (b->text() == caption) {
                QTest::mouseClick(b, Qt::LeftButton);
                return;
            }
        ADD_FAILURE() << "no button " << caption.toStdString();
    }
    // Opens the main menu group and clicks its item.
    void clickMenuItem(const QString& group, const QString& item)
    {
        for (QAction* top : form->menuBar()->actions()) {
            if (top->text() != group || !top->menu())
                continue;
            QMenu* menu = top->menu();
            // The menu must be open for its items to have a geometry and for a click at that place
            // to choose one.
            menu->popup(form->mapToGlobal(QPoint(0, 0)));
            for (QAction* a : menu->actions())
                if (a->text() == item) {
                    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
                    return;
                }
        }
        ADD_FAILURE() << "no menu item " << item.toStdString();
    }
    // Opens the account-set window from its panel button; `play` is the user in it.
    void useSets(std::function<void(TSelectLibForm&)> play, const QString& file = {})
    {
        // Both values are stored first because the click below runs the whole window before it
        // returns. Leaving out the file clears one left from an earlier call, which makes the file
        // dialog cancel.
        inSets = std::move(play);
        fileToChoose = file;
        clickSystemButton(u"仓库账套选择"_s);
    }
    // A click on the button's circle, as the user aims at it.
    static void chooseLocal(TSelectLibForm& w)
    {
        QTest::mouseClick(w.RadioButton1, Qt::LeftButton, {}, QPoint(8, w.RadioButton1->height() / 2));
        QTest::mouseClick(w.BitBtn1, Qt::LeftButton);
    }
    static void chooseNetwork(TSelectLibForm& w)
    {
        QTest::mouseClick(w.RadioButton2, Qt::LeftButton, {}, QPoint(8, w.RadioButton2->height() / 2));
        QTest::mouseClick(w.BitBtn1, Qt::LeftButton);
    }
    // A database file of this program with one more operator, as a network set.
    QString makeNetworkSet(const QString& operatorName)
    {
        const QString path = home.file(u"net/总部账套.mdb"_s);
        QDir().mkpath(home.file(u"net"_s));
        // The set is built in a directory of its own that goes away with this function; the copy
        // written to path remains.
        test::TempDir other;
        WharnelOpening opening = OpenWharnel(other.path());
        EXPECT_TRUE(opening.ok());
        EXPECT_TRUE(AddOperator(*opening.db, {u"0009"_s, operatorName, u"1"_s, u"操作员"_s}, u"管理员"_s, clock.now()));
        EXPECT_TRUE(BackupSqliteFile(opening.db->filePath(), path));
        return path;
    }

    test::TempDir home;
    FixedClock clock{QDateTime(QDate(2011, 5, 3), QTime(17, 45))};
    test::RecordingMessages messages;
    test::RecordingOpener opener;
    std::unique_ptr<TMainForm> form;
    // Empty means that the user cancels the open-file dialog.
    QString fileToChoose;
    std::function<void(TSelectLibForm&)> inSets;
};

TEST_F(DatabaseFiles, TheAccountSetWindowAsItOpens)
{
    // Built directly rather than through the opener, since only its initial state is read.
    TSelectLibForm window(form->context(), form.get());
    EXPECT_EQ(window.heading(), u"仓库账套选择"_s);
    EXPECT_EQ(window.hint(), u"请选择不同的仓库账套, 然后按确定！"_s);
    EXPECT_EQ(window.RadioButton1->text(), u"本机仓库账套"_s);
    EXPECT_EQ(window.RadioButton2->text(), u"网络仓库账套"_s);
    EXPECT_TRUE(window.RadioButton1->isChecked());
    EXPECT_EQ(window.BitBtn1->text(), u"确定"_s);
    EXPECT_EQ(window.BitBtn2->text(), u"退出"_s);
}

// Local → network with work done → local: the saved local set is as it was
// before the switch, and it is the working file again.
TEST_F(DatabaseFiles, WorkOnANetworkSetLeavesTheLocalSetUnchanged)
{
    // The network set holds 王五 and not 张三, so the operator names tell which set is connected.
    const QString network = makeNetworkSet(u"王五"_s);
    useSets(chooseNetwork, network);
    EXPECT_EQ(opener.windows, (QStringList{u"TSelectLibForm"_s, u"OpenDialog1"_s}));
    EXPECT_EQ(messages.last(), u"网络仓库账套联接完毕."_s);
    EXPECT_EQ(messages.shown.last().caption, u"提示信息"_s);
    EXPECT_EQ(messages.shown.last().icon, QMessageBox::Warning);
    EXPECT_EQ(form->statusPanel(2)->text(), u"网络仓库账套"_s);
    // The flag is 1 for the network set and 0 for the local one.
    EXPECT_EQ(form->home().AccountSetFlag, 1);
    // Read after the switch, this is the reference for all later comparisons of the local set.
    const QByteArray savedLocal = test::FileBytes(localSet());
    ASSERT_FALSE(savedLocal.isEmpty());
    EXPECT_EQ(test::CountRows(db(), u"操作员信息表"_s, u"操作员姓名 = ?"_s, {u"王五"_s}), 1);

    ASSERT_TRUE(AddOperator(db(), {u"0010"_s, u"赵六"_s, u"1"_s, u"操作员"_s}, u"管理员"_s, clock.now()));
    // The new operator went into the connected set, so the saved local copy must not have moved by
    // a byte.
    EXPECT_EQ(test::FileBytes(localSet()), savedLocal);

    useSets(chooseLocal);
    EXPECT_EQ(messages.last(), u"本机仓库账套联接完毕."_s);
    EXPECT_EQ(form->statusPanel(2)->text(), u"本机仓库账套"_s);
    EXPECT_EQ(form->home().AccountSetFlag, 0);
    EXPECT_EQ(test::FileBytes(localSet()), savedLocal);
    // Switching back makes the working file a byte-for-byte copy of the saved local set, which
    // drops the work done on the network set from it.
    EXPECT_EQ(test::FileBytes(working()), savedLocal);
    EXPECT_EQ(test::CountRows(db(), u"操作员信息表"_s, u"操作员姓名 IN (?, ?)"_s, {u"王五"_s, u"赵六"_s}), 0);
    EXPECT_EQ(test::CountRows(db(), u"操作员信息表"_s, u"操作员姓名 = ?"_s, {u"张三"_s}), 1);
    EXPECT_EQ(test::CountRows(db(), u"操作员信息表"_s, u"操作员姓名 = ?"_s, {u"王五"_s}), 0);
}

TEST_F(DatabaseFiles, ANetworkSetThatIsNotOursIsRefusedAndNothingChanges)
{
    QDir().mkpath(home.file(u"net"_s));
    QFile text(home.file(u"net/readme.mdb"_s));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a database");
    text.close();
    // Taken before the attempt, so that the comparison below shows the working file was left
    // alone.
    const QByteArray before = test::FileBytes(working());

    useSets(chooseNetwork, home.file(u"net/readme.mdb"_s));
    EXPECT_EQ(messages.last(), u"网络仓库账套未能联接上, 请检查清楚!\n数据库文件已损坏"_s);
    // The text set at start is written with 帐, the one set after a switch with 账, so this also
    // shows that the panel was not rewritten.
    EXPECT_EQ(form->statusPanel(2)->text(), u"本机仓库帐套"_s);
    EXPECT_EQ(form->home().AccountSetFlag, 0);
    EXPECT_EQ(test::FileBytes(working()), before);
    // Counting goes through the live connection, so it fails if the refused switch left the
    // database closed.
    EXPECT_EQ(operators(), 2) << "the connection is open again";
}

TEST_F(DatabaseFiles, CancellingTheFileDialogKeepsTheLocalSetAndSavesIt)
{
    // No file is given, so the open-file dialog is answered with a cancel.
    useSets(chooseNetwork);
    EXPECT_EQ(opener.windows, (QStringList{u"TSelectLibForm"_s, u"OpenDialog1"_s}));
    EXPECT_TRUE(messages.shown.isEmpty());
    EXPECT_EQ(form->home().AccountSetFlag, 0);
    // The local set was saved although no network set was chosen.
    EXPECT_EQ(test::FileBytes(localSet()), test::FileBytes(working()));
    EXPECT_EQ(operators(), 2);
}

TEST_F(DatabaseFiles, TheBackupButtonWritesTheDatedCopyForEveryOperator)
{
    // An ordinary operator may make a backup, while the restore test below expects the same
    // operator to be refused.
    logInAs(u"张三"_s);
    clickSystemButton(u"数据备份"_s);
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.last(), u"数据库备份完毕,它存在于安装盘的【DataBackup】目录下"_s);
    // The date in the name comes from the fixed clock: LibDB0, then 2011-05-03, then 备份.
    const QString backup = home.file(u"DataBackup/LibDB02011-05-03备份.mdb"_s);
    ASSERT_TRUE(QFile::exists(backup));
    auto copy = Database::openSqliteReadOnly(backup);
    ASSERT_TRUE(copy);
    EXPECT_EQ(test::CountRows(**copy, u"操作员信息表"_s), 2);
    EXPECT_EQ(operators(), 2) << "the program goes on";
}

// Two restores in one run: the first cancelled at the file dialog, the
// second refused a text file, the third done; then the program ends
// without the shutdown copy.
TEST_F(DatabaseFiles, RestoresNumberTheirSafetyCopiesAndTheLastEndsTheProgram)
{
    clickSystemButton(u"数据备份"_s);
    const QString backup = home.file(u"DataBackup/LibDB02011-05-03备份.mdb"_s);
    // Added after the backup, so the count tells the two states apart: 3 operators now, 2 in the
    // backup.
    ASSERT_TRUE(AddOperator(db(), {u"0002"_s, u"李四"_s, u"1"_s, u"操作员"_s}, u"管理员"_s, clock.now()));
    messages.shown.clear();

    logInAs(u"张三"_s);
    clickMenuItem(u"系统功能"_s, u"数据恢复"_s);
    EXPECT_EQ(messages.texts(), QStringList{u"只有管理员才能进行此操作!!"_s});
    // The refusal comes before any safety copy is made.
    EXPECT_FALSE(QFile::exists(home.file(u"DataBackup/LibDB最后备份1.mdb"_s)));
    logInAs(u"管理员"_s);
    messages.shown.clear();

    // fileToChoose is still empty, so this restore is cancelled at the dialog, after the safety
    // copy has been written.
    clickMenuItem(u"系统功能"_s, u"数据恢复"_s);
    EXPECT_EQ(messages.texts(),
              QStringList{u"数据库恢复前的最后备份完毕,文件名为【LibDB最后备份.mdb】在【DataBackup】目录下"_s});
    EXPECT_TRUE(QFile::exists(home.file(u"DataBackup/LibDB最后备份1.mdb"_s)));
    EXPECT_EQ(operators(), 3) << "cancelled: the connection is open again";

    QFile text(home.file(u"notes.mdb"_s));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a database");
    text.close();
    const QByteArray before = test::FileBytes(working());
    fileToChoose = home.file(u"notes.mdb"_s);
    messages.shown.clear();
    clickMenuItem(u"系统功能"_s, u"数据恢复"_s);
    // The cancelled attempt used up number 1, so this copy is number 2.
    EXPECT_TRUE(QFile::exists(home.file(u"DataBackup/LibDB最后备份2.mdb"_s)));
    // The notice about the safety copy comes first, then the refusal.
    ASSERT_EQ(messages.shown.size(), 2);
    EXPECT_TRUE(messages.last().startsWith(u"所选文件不能恢复,数据库没有改变"_s)) << messages.last().toStdString();
    EXPECT_EQ(test::FileBytes(working()), before);
    EXPECT_EQ(operators(), 3);
    EXPECT_TRUE(form->isVisible());

    // The valid file comes last because a completed restore closes the program.
    fileToChoose = backup;
    messages.shown.clear();
    clickMenuItem(u"系统功能"_s, u"数据恢复"_s);
    EXPECT_TRUE(QFile::exists(home.file(u"DataBackup/LibDB最后备份3.mdb"_s)));
    EXPECT_EQ(messages.last(), u"数据库恢复完毕，退出后请重新运行一次软件！"_s);
    EXPECT_FALSE(form->isVisible()) << "the program ends";
    EXPECT_FALSE(QFile::exists(localSet())) << "no shutdown copy after a restore";
    // The main window has closed, so the restored file is opened separately instead of through
    // db().
    auto restored = Database::openSqliteReadOnly(working());
    ASSERT_TRUE(restored);
    // Two operators again: 李四, added after the backup, is gone.
    EXPECT_EQ(test::CountRows(**restored, u"操作员信息表"_s), 2);
}

}  // namespace
}  // namespace kestrova
