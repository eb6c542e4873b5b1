#pragma once
// The frame every statistics window runs in: 执行统计 reads the statement
// into the grid with its footer sums and keeps what the printout states of
// that run (its days and criteria, `Heading`); 打印 lays out the rows shown
// under that heading in the preview, 导出 writes the grid; both refuse, in
// the window's own words, before a first run. The criteria above the grid
// are each window's own.

#include "lists/QueryModel.h"
#include "preview/ReportPreviewWindow.h"
#include "ui/AppContext.h"
#include "ui/MessageService.h"
#include "ui/QueryFooter.h"
#include "ui/SpreadsheetExport.h"
#include "ui/widgets/FooterGrid.h"

#include <functional>
#include <optional>
#include <utility>

namespace kestrova {

struct StatisticWords {
    QString printFirst;      // 打印 before a run
    QString exportFirst;     // 导出 before a run
    QString nothingToPrint;  // 打印 of a run without rows; empty: printed all the same
    bool asWarning = false;  // the warning box, else the plain one
};

template <class Heading>
class ShownStatistic {
public:
    using LayOut = std::function<PageModel(QList<QVariantMap> rows, Heading heading, const QString& company)>;

    ShownStatistic(AppContext& context, QueryModel& model, FooterGrid& grid, FooterSums sums, StatisticWords words)
        : context_(context), model_(model), grid_(grid), sums_(std::move(sums)), words_(std::move(words))
    {
    }

    // Runs the statistic; what it ran for is kept when it ran.
    void run(const ListQuery& rows, const QString& order, Heading heading)
    {
        shown_.reset();
        if (RunWithSums(context_, model_, grid_, sums_, rows, order))
            shown_ = std::move(heading);
    }

    // What the last run was for; none before the first.
    const std::optional<Heading>& shown() const { return shown_; }

    void print(const QString& documentName, QWidget* owner, const LayOut& layOut)
    {
        if (!shown_)
            return tell(words_.printFirst);
        if (!words_.nothingToPrint.isEmpty() && model_.rowCount() == 0)
            return tell(words_.nothingToPrint);
        PreviewShownRows(context_, model_, documentName, owner,
                         [&](QList<QVariantMap> rows, const QString& company) {
                             return layOut(std::move(rows), *shown_, company);
                         });
    }

    void exportGrid()
    {
        if (!shown_)
            return tell(words_.exportFirst);
        ExportGridToSpreadsheet(*grid_.view(), context_);
    }

private:
    void tell(const QString& words)
    {
        if (words_.asWarning)
            context_.messages().warning(words);
        else
            context_.messages().plain(words);
    }

    AppContext& context_;
    QueryModel& model_;
    FooterGrid& grid_;
    FooterSums sums_;
    StatisticWords words_;
    std::optional<Heading> shown_;
};

}  // namespace kestrova
