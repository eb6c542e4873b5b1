#pragma once
// The note query windows as data: a date range and the criteria of one
// note type, a read-only grid of the matching headers with footer sums
// over the whole result, and 执行查询 / 打印 / 退出查询. A double-click on a
// row opens the note's view; 打印 prints the current row's note.

#include "stock/NoteTypes.h"
#include "lists/Criteria.h"
#include "ui/ModalForm.h"
#include "lists/PickTarget.h"
#include "ui/widgets/Editors.h"

#include <QPushButton>
#include <functional>
#include <vector>

namespace kestrova {

class FooterGrid;
class QueryModel;

enum class QueryPicker { None, Unit, Warehouse, Handler, Own };

class AppContext;
// A pick list of the window's own: opened over `owner`, the choice handed to `answer`.
using OwnPicker = std::function<void(AppContext& context, QWidget* owner, const PickAnswer& answer)>;
enum class QueryMatch { Contains, Exact };

struct QueryCriterion {
    QString name;      // object name
    QString caption;
    int maxLength = 0;
    QString column;    // the header column it is matched with
    QueryMatch match = QueryMatch::Exact;
    QStringList choices;     // non-empty: a combo box with free typing
    QueryPicker picker = QueryPicker::None;
    QString pickerHeading;   // the unit picker's heading
    bool f1Opens = false;    // F1 opens the picker as a double-click does
    QString clears;          // entering this edit clears that one
    QString pickerClears;    // opening the picker first clears that one
    QString notFound;        // the message when a search with this criterion finds nothing
    OwnPicker ownPicker;     // with QueryPicker::Own
};

struct QueryColumn {
    QString column;
    QString title;           // empty: the column's name
    int width = 90;
    QString format;
    QString footerFormat;    // empty: no sum
    bool centred = false;
};

struct QueryWindow {
    QString windowClass;
    NoteKind kind;
    QString heading;
    std::vector<QueryCriterion> criteria;
    QString order;             // the order of a search without criteria (and of the opening)
    QString orderWithCriterion;  // empty: the same
    bool openingShowsAll = false;  // the opening lists every note, whatever its date
    bool notFoundAlways = false;   // a search without criteria that finds nothing says so too
    std::vector<QueryColumn> columns;
    QString footerText;        // the first column's footer
    int frozen = 0;
    bool enterMovesFocus = false;
    bool f1ListsLines = false;     // F1 in the grid lists every line of the note type
    QString selectColumns = QStringLiteral("*");  // the header columns read
    bool notFoundClearsFirst = true;  // a search that finds nothing empties the first criterion
};

class NoteQueryForm : public ModalForm {
    Q_OBJECT
public:
    NoteQueryForm(AppContext& context, const QueryWindow& description, QWidget* parent = nullptr);

    DateEdit* cxDateEdit1;  // 开始时间
    DateEdit* cxDateEdit2;  // 结束时间
    FooterGrid* DBGridEh1;
    QPushButton* BitBtn1;   // 执行查询
    QPushButton* BitBtn2;   // 打印
    QPushButton* BitBtn3;   // 退出查询

    QueryModel* model() const { return model_; }
    // A criterion's edit (a text edit or the line edit of a combo box).
    QLineEdit* criterion(const QString& name) const;

    void BitBtn1Click();
    void BitBtn2Click();
    // Every line of the note type, read-only (the stock-take's F1).
    void showAllLines();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void run(const Criteria& criteria, const QString& order);
    void showFooter();
    void openPicker(const QueryCriterion& c);
    QString numberAt(int row) const;

    QueryWindow description_;
    QueryModel* model_;
    QHash<QString, QWidget*> edits_;
};

// The descriptions of the seven note query windows.
QueryWindow StockInQueryWindow();
QueryWindow StockOutQueryWindow();
QueryWindow TransferQueryWindow();
QueryWindow DirectIssueQueryWindow();
QueryWindow ReturnToSupplierQueryWindow();
QueryWindow ReturnToStockQueryWindow();
QueryWindow StockTakeQueryWindow();

template <QueryWindow (*Describe)()>
class NoteQueryWindow : public NoteQueryForm {
public:
    explicit NoteQueryWindow(AppContext& context, QWidget* parent = nullptr) : NoteQueryForm(context, Describe(), parent) {}
};

}  // namespace kestrova
