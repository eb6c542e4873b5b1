#pragma once
// The handler picker: every 经办人 that occurs in the business journal.

#include "ui/PickList.h"

namespace kestrova {

class TListWordToFindInLibForm : public PickList {
    Q_OBJECT
public:
    explicit TListWordToFindInLibForm(AppContext& context, QWidget* parent = nullptr);
    // The same list under another window class (the stock-out query's handler picker).
    TListWordToFindInLibForm(AppContext& context, const QString& objectName, QWidget* parent);
};

}  // namespace kestrova
