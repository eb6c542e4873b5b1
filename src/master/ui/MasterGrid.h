#pragma once
// The editable master-data grid built from a description: 新增 takes the
// next code and opens a row for its name, 保存 adds the new row (a name is
// required) and posts the changes of stored rows, 删除 deletes the current
// row (administrators, after a question), changes of a stored row are
// posted when the cursor leaves it where the description says so.
// Warehouses, departments and suppliers are such descriptions.

#include "lists/ListQuery.h"
#include "master/MasterData.h"
#include "store/Database.h"
#include "ui/GridForm.h"
#include "values/Status.h"

#include <QSet>
#include <functional>
#include <vector>

namespace kestrova {



// A row of the grid: a column's text by name.
using GridRow = std::function<QString(const QString& column)>;

struct MasterGridDescription {
    QString objectName;  // the registered window class
    QString title;
    QSize client;
    QString heading;
    QString hint;
    QString table;        // where the rows are stored
    QStringList columns;  // the grid's columns, in the order it shows them
    struct Shown {
        QString column;
        QString title;
        int width;
        bool editable;
    };
    std::vector<Shown> shown;
    int frozenColumns = 0;
    bool enterLeavesGrid = false;  // Enter on the grid goes to 新增
    QString codeColumn;           // numbered by 新增
    QString nameColumn;           // required, trimmed
    QStringList editable;         // columns of stored rows edited in the grid
    bool nameStays = false;       // only a new row takes a name
    std::vector<std::pair<QString, QVariant>> newRowValues;  // what a new row holds besides its code
    bool postOnLeave = true;      // changes of a stored row kept when the cursor leaves it
    bool lastRowAfterSave = false;
    // The system's words.
    QString nameMissing;
    QString deleteQuestion;
    QString saved;
    bool savedAsInformation = false;  // else the plain box
    QString nothingToDelete;          // empty: a delete without a row says nothing
    // What the grid reads and writes.
    std::function<ListQuery()> query;
    std::function<Result<QString>(Database&)> nextCode;
    std::function<Status(Database&, const GridRow&, const Actor&)> add;
    std::function<Status(Database&, const GridRow&)> update;
    std::function<Status(Database&, const GridRow&, const Actor&)> remove;
    std::function<Status(Database&)> beforeClose;  // none: the window just closes
};

class MasterGrid : public GridForm {
    Q_OBJECT
public:
    MasterGrid(AppContext& context, MasterGridDescription description, QWidget* parent = nullptr);

    QPushButton* BitBtn1;  // 新增
    QPushButton* BitBtn2;  // 保存
    QPushButton* BitBtn3;  // 删除
    QPushButton* BitBtn4;  // 关闭窗口

    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void BitBtn4Click();
    // Posts the changes of a stored row.
    bool postRow(int row);

private:
    void reload();
    GridRow rowOf(int row) const;

    MasterGridDescription description_;
    QSet<QString> changed_;  // codes of stored rows changed in the grid
};

// The master-data grids, registered by their window class.
MasterGridDescription WarehouseGrid();
MasterGridDescription DepartmentGrid();
MasterGridDescription SupplierGrid();
std::vector<MasterGridDescription> MasterGrids();

}  // namespace kestrova
