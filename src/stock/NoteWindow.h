#pragma once
// A note window as data: what the note entry frame builds for one note
// type. The header fields with their captions, places, limits, pick lists,
// Enter chain and save checks; the signature row; the grid's columns; where
// lines come from. `NoteEntryForm` builds the window from it; a window
// class adds only the rules that are really its own.

#include "stock/NoteTypes.h"

#include <QSize>
#include <QString>
#include <QStringList>
#include <vector>

namespace kestrova {

// The pick list a double-click on a header field opens.
enum class HeaderPicker {
    None,
    Supplier,   // the supplier picker (交货单位)
    Unit,       // the unit picker, departments and suppliers
    Warehouse,  // the warehouse picker
    Summary,    // the common-summary list
    Own,        // a pick list of the window class's own (`NoteEntryForm::pickOwn`)
};

// What a header field holds for the posting service.
enum class FieldRole {
    Warehouse,    // the note's warehouse (a transfer's source)
    Destination,  // a transfer's destination
    Partner,      // the note type's partner column
    Summary,      // 摘要
    Column,       // a header column of its own (`HeaderField::column`)
};

struct HeaderField {
    QString name;     // object name
    QString caption;
    int row = 0;      // row and column pair in the header grid
    int col = 0;
    int maxLength = 0;    // characters; typing also stops at the stored column's GBK width
    bool readOnly = false;
    FieldRole role = FieldRole::Column;
    QString column;   // with FieldRole::Column
    QStringList choices;  // non-empty: a combo box with free typing
    QString initial;      // a combo's text at opening; a combo keeps its text over saves
    HeaderPicker picker = HeaderPicker::None;
    QString pickerHeading;    // the unit picker's heading
    QString focusAfterPick;   // the control focused after a choice; empty: none
    QString enterTo;          // the control Enter moves to; empty: none
    QString required;         // the refusal when empty at saving; empty: not required
    QString toolTip;
    bool trimmed = false;     // saved without surrounding blanks
    bool tabLast = false;     // reached by Tab after the grid, not before the buttons
};

// Where the lines of a note come from.
enum class LineSource {
    ItemMaster,  // the item master picker
    Stock,       // the stock item picker over one warehouse's stock
    Loaded,      // read by the window from elsewhere; no picker
};

struct NoteWindow {
    QString windowClass;
    NoteKind kind;
    QString title;          // the title label; empty: the note type's name
    QString numberCaption;  // "入库单编号:"
    QString hint;           // status bar
    QSize client;
    std::vector<HeaderField> fields;  // in tab order; required fields are checked in this order

    // Signature row.
    QString secondSigner;        // caption of the second signer
    bool makerTyped = false;     // 制单人 may be typed over
    bool makerAfterSave = false; // a save puts the operator's name back into 制单人
    QString secondSignerEnterTo; // Enter in the second signer moves there; empty: none

    // Grid.
    QString quantityTitle;
    bool priceEditable = false;
    QString stockTitle;          // empty: the stock column is hidden
    QString stockFormat;
    bool paintOverStock = false; // a line above its stock quantity is red

    // Lines.
    LineSource lines = LineSource::ItemMaster;
    QString lineMode;            // mode word of the item picker
    QString linesFrom;           // the warehouse field that must be filled before picking; empty: none
    QString noWarehouse;         // the message when it is empty

    // 打印 refuses while typed lines are not saved (it always refuses before the first save of the run).
    bool printChecksSaved = true;

    // Goods lines (delivery notes): the 条形码 column shown and typed, 备注 hidden.
    bool barcodeColumn = false;
    bool deleteLineButton = true;   // 删除一行 shown
    bool makesNumber = true;        // a number is made at opening
    bool quitAsks = true;           // 退出 asks while typed lines are not saved
    // After a save the window keeps the note, read-only, instead of starting
    // the next one: 保存 and 删除一行 off, 打印 on, this message shown.
    bool lockAfterSave = false;
    QString savedMessage;
    QString savedAgain;             // 保存 of a locked window shows this; empty: 保存 is off
    bool printAfterSaveOnly = false;  // 打印 is off until the save
};

}  // namespace kestrova
