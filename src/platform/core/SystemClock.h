#pragma once

#include "Clock.h"

namespace platform {

// The machine's wall clock, the one Date::now() reads unless another clock is installed.
class SystemClock final : public Clock {
public:
    double now() const override { return secondsSinceReferenceDate(); }
    static double secondsSinceReferenceDate();
};

} // namespace platform
