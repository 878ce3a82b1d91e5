#include "engine/web/BrowserLoop.h"

#include <emscripten.h>

#include <cstdlib>
#include <memory>

#include "engine/Application.h"
#include "engine/web/BrowserClock.h"
#include "engine/web/BrowserPage.h"

namespace zel {

namespace {

// A pass for every frame the game draws (Application::STEPS_PER_FRAME physics
// steps each): a loop at the rate the page shows frames costs a headless
// Chromium about 8 % of a core even while it draws nothing; a timer at this
// rate, under 2 %.
const int kPassesPerSecond = 25;

std::unique_ptr<BrowserClock> gameClock;
bool held = false;
bool pictureShown = false;

void TellFirstPicture() {
    if (pictureShown || Application::GetInstance()->GetDrawnFrames() == 0) return;
    pictureShown = true;
    BrowserPage::FirstPictureShown();
}

} // namespace

void BrowserLoop::Run() {
    // The page's tests can have it held from the start (Module.startHeld).
    held = held || EM_ASM_INT(return Module.startHeld ? 1 : 0;) != 0;
    // Made here, after the loop's timer was reset on SDL's clock.
    gameClock = std::make_unique<BrowserClock>();
    Timer::UseClock(gameClock.get());
    // 1: Run does not return.
    emscripten_set_main_loop(Pass, kPassesPerSecond, 1);
}

void BrowserLoop::Pass() {
    Application* app = Application::GetInstance();
    if (!app->IsRunning()) {
        emscripten_cancel_main_loop();
        app->GetWindow()->Close();
        BrowserPage::GameEnded();
        return;
    }
    // Browsers show a pad only once one of its buttons was pressed on the page.
    if (BrowserPage::PadArrived()) app->GetGamepad().OpenNew();
    if (held) return;
    app->RunPass();
    TellFirstPicture();
}

void BrowserLoop::Hold() { held = true; }

void BrowserLoop::RunSteps(int steps) {
    if (!held) return;
    Application* app = Application::GetInstance();
    for (int step = 0; step < steps && app->IsRunning(); ++step) app->PhysicsStep();
    app->Draw();
    TellFirstPicture();
}

} // namespace zel

// What the page's tests call (Module.ccall).
extern "C" {
EMSCRIPTEN_KEEPALIVE void dockvolt_hold() { zel::BrowserLoop::Hold(); }
EMSCRIPTEN_KEEPALIVE void dockvolt_steps(int steps) { zel::BrowserLoop::RunSteps(steps); }
EMSCRIPTEN_KEEPALIVE int dockvolt_physics_steps() {
    return static_cast<int>(zel::Application::GetInstance()->GetPhysicsSteps());
}
EMSCRIPTEN_KEEPALIVE void dockvolt_seed(int seed) { std::srand(static_cast<unsigned>(seed)); }
}
