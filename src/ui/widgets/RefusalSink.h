#pragma once
// Where a widget that refuses what was typed (a number editor left with no
// figure its cell takes) tells the user why: the window it lies in, found
// up its parents. Windows show the text through their message service.

#include <QString>

class QWidget;

namespace kestrova {

class RefusalSink {
public:
    virtual ~RefusalSink() = default;
    virtual void showRefusal(const QString& text) = 0;
};

// Shows the refusal through the first window up the parents of `widget`
// that takes refusals; a beep when there is none.
void ShowRefusal(QWidget* widget, const QString& text);

}  // namespace kestrova
