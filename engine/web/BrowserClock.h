#pragma once

#include <cstdint>

#include "engine/Timer.h"

namespace zel {

// The game's clock in a web browser: it stands still while the page is
// hidden. A hidden page's timers are slowed to about one a second, and the
// loop would catch up each second of steps at once, unseen by the player;
// with this clock the game simply goes on where it was when the page is
// shown again. It starts at SDL's count of the moment it is made, so a
// timer that read SDL's clock before reads on without a jump.
class BrowserClock : public Clock {
public:
    BrowserClock();
    uint32_t Ticks() override;
    void Delay(uint32_t milliseconds) override;

private:
    uint32_t startTicks;
    double shownAtStart;
};

} // namespace zel
