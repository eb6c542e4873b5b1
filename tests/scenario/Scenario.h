#pragma once
// A user's session with the whole program: the main window over a fresh
// database of one engine, logged in through the login window, commands
// chosen with the mouse, and every window that opens played by a function
// of the test with real mouse and keyboard events.

#include "app/MainForm.h"
#include "support/UiDoubles.h"
#include "support/UserInput.h"

#include <QAbstractItemView>
#include <QDir>
#include <QLineEdit>
#include <QHash>
#include <QTableView>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

namespace kestrova {
class FooterGrid;
}

namespace kestrova::test {

class Scenario : public ::testing::TestWithParam<Engine> {
protected:
    void SetUp() override;
    void TearDown() override;

    Database& db() { return *db_; }
    TMainForm& mainForm() { return *form_; }

    // What the user does in a window of this class (object name) when it
    // opens; the window is shown and active by then. Windows without a
    // play are closed at once.
    void play(const QString& windowClass, std::function<void(QDialog&)> user) { plays_[windowClass] = std::move(user); }
    // Logs in as the operator through the login window.
    void logIn(const QString& code, const QString& password);
    // Clicks the left button, then the panel button of that caption.
    void choose(const QString& leftButton, const QString& panelButton);
    // Opens the main menu with a click on its title and clicks the item.
    void chooseMenu(const QString& menu, const QString& item);
    // When the pick list `windowClass` opens, row `row` of its grid
    // (DBGridEh1) is double-clicked in column `column`.
    void pickRow(const QString& windowClass, int row, int column = 0);

    // The windows opened, in order (object names).
    const QStringList& opened() const { return opener_.windows; }
    // The programs started, with their arguments.
    const QStringList& programs() const { return opener_.programs; }
    // The documents opened (spreadsheets, help pages).
    const QStringList& documents() const { return opener_.documents; }
    RecordingMessages& messages() { return messages_; }

    FixedClock clock{QDateTime(QDate(2011, 5, 3), QTime(9, 30))};

private:
    TempDir home_;
    TempDir saved_;  // where save dialogs not played save
    std::unique_ptr<SchemaDatabase> data_;
    Database* db_ = nullptr;
    RecordingMessages messages_;
    RecordingOpener opener_;
    std::unique_ptr<TMainForm> form_;
    QHash<QString, std::function<void(QDialog&)>> plays_;
};


}  // namespace kestrova::test

#define KESTROVA_SCENARIO_ON_EVERY_ENGINE(Suite)                                                \
    INSTANTIATE_TEST_SUITE_P(Engines, Suite, ::testing::ValuesIn(::kestrova::test::Engines()), \
                             ::kestrova::test::EngineParamName())
