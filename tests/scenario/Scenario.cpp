/*
 * Drives the main window through real input events while the dialogs it opens are answered from a
 * table of functions. SetUp wires the opener's callbacks to that table, so a dialog's object name
 * selects the function run on it, and a dialog with no entry is rejected unseen. Tests must
 * therefore register their plays before the click that opens the window. The helpers either
 * register such a play or click through buttons and menus, failing the test when a target is
 * missing or disabled.
 */
#include "Scenario.h"

#include "ui/FileChoice.h"
#include "ui/widgets/FooterGrid.h"
#include "ui/widgets/GridView.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

using namespace Qt::StringLiterals;

namespace kestrova::test {

void Scenario::SetUp()
{
    data_ = std::make_unique<SchemaDatabase>(GetParam());
    // Taken before the next statements move the database into the form, which leaves data_->db
    // empty; db() relies on this pointer while the form lives.
    db_ = data_->db.get();
    QDir(home_.path()).mkpath(u"Data"_s);
    form_ = std::make_unique<TMainForm>(std::move(data_->db), home_.path(), clock, messages_, opener_);
    // Export save dialogs keep their proposed name, in a folder of the test's own,
    // unless the test plays them.
    opener_.saveAs = [this](const QString& proposed) {
        // Looked up at each call, so a play registered after SetUp still counts.
        return plays_.contains(kSaveDialogName) ? QString() : saved_.file(proposed);
    };
    opener_.answer = [this](QDialog& window) {
        const auto it = plays_.constFind(window.objectName());
        if (it == plays_.cend())
            return int(QDialog::Rejected);
        // As a window manager does: the new window becomes active, and the
        // one under it again when it closes.
        QWidget* under = QApplication::activeWindow();
        window.show();
        window.activateWindow();
        QApplication::setActiveWindow(&window);
        QApplication::processEvents();
        (*it)(window);
        window.hide();
        // When a play opens a further window, this restores the outer one, so the rest of its
        // keystrokes land there.
        if (under) {
            QApplication::setActiveWindow(under);
            QApplication::processEvents();
        }
        // hide() stores no result, so this is what accepting or rejecting the dialog during the
        // play left behind.
        return window.result();
    };
    form_->show();
    QApplication::setActiveWindow(form_.get());
}

void Scenario::TearDown()
{
    // The main window owns the connection; the scratch database goes after it.
    form_.reset();
    data_.reset();
}

void Scenario::logIn(const QString& code, const QString& password)
{
    // Captured by value because the function stays in plays_ after logIn returns.
    play(u"TLoginForm"_s, [code, password](QDialog& login) {
        auto* edit1 = user::Find<QLineEdit>(login, u"Edit1"_s);
        auto* edit2 = user::Find<QLineEdit>(login, u"Edit2"_s);
        user::Click(edit1);
        edit1->selectAll();
        user::Type(code);
        user::Key(Qt::Key_Tab);
        edit2->selectAll();
        user::Type(password);
        user::Click(user::Find<QAbstractButton>(login, u"BitBtn1"_s));
    });
    ASSERT_TRUE(form_->Login()) << messages_.texts().join(u" | "_s).toStdString();
}

void Scenario::pickRow(const QString& windowClass, int row, int column)
{
    play(windowClass, [row, column](QDialog& window) {
        auto* grid = user::Find<FooterGrid>(window, u"DBGridEh1"_s);
        // A failure here leaves only the play, not the test body. Rows count from 0: row 2 needs
        // at least three.
        ASSERT_GT(grid->model()->rowCount(), row);
        user::DoubleClickCell(grid->view(), row, column);
    });
}

void Scenario::choose(const QString& leftButton, const QString& panelButton)
{
    const auto button = [this](const QString& caption) -> QAbstractButton* {
        // Hidden buttons with the same caption are passed over.
        for (QAbstractButton* b : form_->findChildren<QAbstractButton*>())
            if (b->text() == caption && b->isVisible())
                return b;
        return nullptr;
    };
    QAbstractButton* left = button(leftButton);
    ASSERT_NE(left, nullptr) << leftButton.toStdString();
    QTest::mouseClick(left, Qt::LeftButton);
    // Searched only after the first click, since that click can change which buttons are visible.
    QAbstractButton* command = button(panelButton);
    ASSERT_NE(command, nullptr) << panelButton.toStdString();
    ASSERT_TRUE(command->isEnabled()) << panelButton.toStdString();
    QTest::mouseClick(command, Qt::LeftButton);
}

void Scenario::chooseMenu(const QString& menu, const QString& item)
{
    QMenuBar* bar = form_->menuBar();
    for (QAction* top : bar->actions()) {
        if (top->text() != menu || !top->menu())
            continue;
        QMenu* popup = top->menu();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(top).center());
        ASSERT_TRUE(QTest::qWaitFor([popup] { return popup->isVisible(); }, 2000)) << menu.toStdString();
        for (QAction* a : popup->actions())
            if (a->text() == item) {
                ASSERT_TRUE(a->isEnabled()) << item.toStdString();
                QTest::mouseClick(popup, Qt::LeftButton, {}, popup->actionGeometry(a).center());
                return;
            }
        // Without a match the popup is closed and the search goes on, reaching the failure below
        // once no menu of that title has the item.
        popup->hide();
    }
    ADD_FAILURE() << "no menu item " << menu.toStdString() << " / " << item.toStdString();
}


}  // namespace kestrova::test
