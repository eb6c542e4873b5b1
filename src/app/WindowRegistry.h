#pragma once
// The windows that exist, by class name. A command of the main window is
// enabled exactly when its window is registered here.

#include <QDialog>
#include <QString>
#include <functional>
#include <memory>

namespace kestrova {

class AppContext;

using WindowFactory = std::function<std::unique_ptr<QDialog>(AppContext& context, QWidget* parent)>;

const WindowFactory* FindWindowFactory(const QString& windowClass);

}  // namespace kestrova
