/*
 * Clock::now() asks the installed clock, which is the system clock until a test installs its own;
 * install(nullptr) restores it.
 */
#include "platform/Clock.h"

namespace {
class SystemClock final : public Clock {
public:
    QDateTime currentDateTime() const override { return QDateTime::currentDateTime(); }
};

SystemClock systemClock;
Clock* installed = &systemClock;
} // namespace

QDateTime Clock::now()
{
    return installed->currentDateTime();
}

void Clock::install(Clock* clock)
{
    installed = clock ? clock : &systemClock;
}
