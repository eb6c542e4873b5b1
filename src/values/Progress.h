#pragma once
// How long work reports how far it is: called now and then with the part
// done and the whole (0 when the whole is not known); returning false asks
// the work to stop, which it does where stopping is safe.

#include "values/Status.h"

#include <QtGlobal>
#include <functional>

namespace kestrova {

using Progress = std::function<bool(qint64 done, qint64 total)>;

// Reports to `progress` when there is one; true (go on) otherwise.
inline bool Report(const Progress& progress, qint64 done, qint64 total)
{
    return !progress || progress(done, total);
}

}  // namespace kestrova
