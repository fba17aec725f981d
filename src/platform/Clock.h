#pragma once
#include <QDateTime>

// The time of day as the program sees it. Windows ask Clock::now() instead of
// the system so that a test can say "it is 14:07".
class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime currentDateTime() const = 0;

    static QDateTime now();
    // Installs a replacement (not owned); nullptr restores the system clock.
    static void install(Clock* clock);
};
