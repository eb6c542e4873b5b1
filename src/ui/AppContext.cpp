/*
 * Holds what the windows of a run share and adds two services on top: making windows by class name
 * and checking for an administrator.
 */
#include "ui/AppContext.h"

#include "store/Operators.h"
#include "ui/MessageService.h"
#include "ui/WindowOpener.h"

namespace kestrova {

// The four services are kept as references, so they must outlive this object.
AppContext::AppContext(Database& db, const Clock& clock, MessageService& messages, WindowOpener& opener)
    : db_(db), clock_(clock), messages_(messages), opener_(opener), noteNumbers_(db, clock)
{
}

std::unique_ptr<QDialog> AppContext::makeWindow(const QString& windowClass, QWidget* parent) const
{
    // Null means either that no maker has been set or that the maker returned none.
    return windowMaker_ ? windowMaker_(windowClass, parent) : nullptr;
}

bool AppContext::openWindowModal(const QString& windowClass, QWidget* parent) const
{
    std::unique_ptr<QDialog> window = makeWindow(windowClass, parent);
    if (!window)
        return false;
    opener_.exec(*window);
    return true;
}

bool AppContext::RequireAdministrator(const QString& message) const
{
    // A failed lookup also denies access, but shows the read failure instead of the caller's
    // message.
    auto administrator = IsAdministrator(db_, operatorName_);
    if (!administrator) {
        messages_.failure(administrator.status());
        return false;
    }
    if (!*administrator) {
        messages_.warning(message);
        return false;
    }
    return true;
}

}  // namespace kestrova
