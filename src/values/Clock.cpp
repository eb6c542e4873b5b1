/*
 * Reads the system's local time through one shared clock.
 */
#include "values/Clock.h"

namespace kestrova {

QDateTime Clock::now() const { return QDateTime::currentDateTime(); }

const Clock& Clock::system()
{
    static const Clock clock;
    return clock;
}

}  // namespace kestrova
