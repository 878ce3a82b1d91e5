/*
 * Ticks adds the page time shown since construction to the SDL count taken then; the wait in Delay
 * is SDL's own.
 */
#include "engine/web/BrowserClock.h"

#include <SDL.h>

#include "engine/web/BrowserPage.h"

namespace zel {

BrowserClock::BrowserClock() : startTicks(SDL_GetTicks()), shownAtStart(BrowserPage::ShownMilliseconds()) {}

uint32_t BrowserClock::Ticks() {
    return startTicks + static_cast<uint32_t>(BrowserPage::ShownMilliseconds() - shownAtStart);
}

void BrowserClock::Delay(uint32_t milliseconds) { SDL_Delay(milliseconds); }

} // namespace zel
