#include "app/WindowRegistry.h"

#include "app/ChangePasswordForm.h"
#include "app/EnterUserForm.h"
#include "master/InitLibBoxInfoForm.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace kestrova {

namespace {

template <class Window>
WindowFactory make()
{
    return [](AppContext& context, QWidget* parent) { return std::make_unique<Window>(context, parent); };
}

const QHash<QString, WindowFactory>& registry()
{
    static const QHash<QString, WindowFactory> windows{
        {u"TEnterUserForm"_s, make<TEnterUserForm>()},
        {u"TChangePasswordForm"_s, make<TChangePasswordForm>()},
        {u"TInitLibBoxInfoForm"_s, make<TInitLibBoxInfoForm>()},
    };
    return windows;
}

}  // namespace

const WindowFactory* FindWindowFactory(const QString& windowClass)
{
    const auto& windows = registry();
    const auto it = windows.constFind(windowClass);
    return it == windows.constEnd() ? nullptr : &*it;
}

}  // namespace kestrova
