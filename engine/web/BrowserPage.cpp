/*
 * Reaches the page through inline JavaScript; a hook the page left out of Module is skipped or
 * answered with a default, so the game runs without it.
 */
#include "engine/web/BrowserPage.h"

#include <emscripten.h>

namespace zel {

void BrowserPage::FirstPictureShown() {
    EM_ASM(Module.firstPictureAt = performance.now(); if (Module.onFirstPicture) Module.onFirstPicture(););
}

void BrowserPage::GameEnded() { EM_ASM(if (Module.onGameEnd) Module.onGameEnd();); }

bool BrowserPage::ToggleFullScreen() {
    return EM_ASM_INT(return Module.toggleFullScreen ? Module.toggleFullScreen() : 0;) != 0;
}

bool BrowserPage::PadArrived() { return EM_ASM_INT(return Module.takePadArrival ? Module.takePadArrival() : 0;) != 0; }

// Without the page's hook hidden time counts too, as performance.now() runs on.
double BrowserPage::ShownMilliseconds() {
    return EM_ASM_DOUBLE(return Module.shownTime ? Module.shownTime() : performance.now(););
}

bool BrowserPage::IsFullScreen() { return EM_ASM_INT(return document.fullscreenElement ? 1 : 0;) != 0; }

} // namespace zel
