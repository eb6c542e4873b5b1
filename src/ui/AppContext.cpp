#include "ui/AppContext.h"

#include "store/Operators.h"
#include "ui/MessageService.h"

namespace kestrova {

AppContext::AppContext(Database& db, const Clock& clock, MessageService& messages, WindowOpener& opener)
    : db_(db), clock_(clock), messages_(messages), opener_(opener), noteNumbers_(db, clock)
{
}

bool AppContext::RequireAdministrator(const QString& message) const
{
    auto administrator = IsAdministrator(db_, operatorName_);
    if (!administrator) {
        messages_.error(administrator.message());
        return false;
    }
    if (!*administrator) {
        messages_.warning(message);
        return false;
    }
    return true;
}

}  // namespace kestrova
