#pragma once

#include <cstdint>

namespace zel {

// The loop's clock: seconds since construction or the last Reset, to the millisecond.
class Timer {
public:
    Timer();
    virtual ~Timer();

    void Reset();
    float GetElapsedTime();

private:
    uint32_t startTicks;
};

} // namespace zel
