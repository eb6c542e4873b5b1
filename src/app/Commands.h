#pragma once
// The command table of the main window: every function, with its panel
// button, its menu item and what it does. The menus and the function
// panels are both built from it.

#include <QString>
#include <QStringList>
#include <vector>

namespace kestrova {

enum class CommandAction {
    OpenWindow,  // create the window class, show it modally
    Exit,        // close the main window (shutdown copies, no backup prompt)
    Backup,      // backup of the working database
    Restore,     // restore of a backup
    Calculator,  // start the desktop's calculator
    Manual,      // show the user manual
};

struct Command {
    QString panel;         // function panel of the button, or empty
    QString panelCaption;  // caption of the panel button, or empty
    QString menu;          // main-menu group
    QString menuCaption;   // caption of the menu item, or empty
    bool popup = false;    // also in the popup menu
    QString adminMessage;  // RequireAdministrator runs first with this message, unless empty
    CommandAction action = CommandAction::OpenWindow;
    QString windowClass;   // for OpenWindow
};

const std::vector<Command>& Commands();

struct PanelDef {
    QString name;        // object name of the panel
    QString leftButton;  // caption of its button in the left column
    QString menu;        // its main-menu group
};

// The nine function panels in the order of the left button column.
const std::vector<PanelDef>& Panels();

// Main-menu groups in their order, each with its item captions in order;
// "-" stands for a rule.
struct MenuDef {
    QString title;
    QStringList items;
};
const std::vector<MenuDef>& MenuLayout();

// The popup menu's items in order.
const QStringList& PopupLayout();

// The command behind a menu item of a group, or null.
const Command* FindMenuCommand(const QString& menu, const QString& caption);

}  // namespace kestrova
