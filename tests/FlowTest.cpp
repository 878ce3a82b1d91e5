/*
 * Plays one scripted session through the application by keys and touches: splash, menu, help
 * pages, score table, a short game, name entry and credits. Each part starts from the scene the
 * previous one left, so the scene checks are ASSERTs; input sent to the wrong scene would make
 * later results meaningless.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/Application.h"
#include "engine/EventManager.h"
#include "engine/ResourceManager.h"
#include "game/SceneGame.h"
#include "scenes/SceneHighscore.h"
#include "tests/ScoreFolder.h"
#include "tests/support/EventQueue.h"
#include "devtools/Harness.h"
#include "ui/Keyboard.h"

namespace {

std::string Current() { return zel::Application::GetInstance()->GetCurrentScene()->GetName(); }

void Taps(std::initializer_list<SDLKey> keys) {
    for (SDLKey key : keys) Harness::TapKey(key);
}

// One whole run through the real loop stages with scripted input, from the
// splash screen to the press that ends the program.
TEST(FlowTest, FromTheSplashThroughAGameAndTheTableToTheEnd) {
    ASSERT_TRUE(Harness::OpenWindow());
    zel::ResourceManager::GetInstance();
    zel::Application* app = zel::Application::GetInstance();
    // The application and its event queues are shared by the whole test program, so leftovers from
    // an earlier test could act on the splash screen.
    Harness::ResetInput();
    EventQueue::Drain();
    srand(7);
    ScoreFolder folder;
    // A table whose lowest entry a game quit at once (0 points) still beats.
    ScoreFolder::UseFixture("cold.dkv");

    app->Start();
    Harness::RunSteps(5);
    ASSERT_EQ(Current(), "splash");
    Harness::TapKey(SDLK_SPACE);
    ASSERT_EQ(Current(), "menu");

    // The number of Down presses picks the entry, counted afresh on each visit to the menu: one
    // for "Play", two for this page, four for "Quit".
    Taps({SDLK_DOWN, SDLK_DOWN, SDLK_RETURN});
    ASSERT_EQ(Current(), "howtoplay");
    Taps({SDLK_RIGHT, SDLK_RIGHT, SDLK_RIGHT, SDLK_RIGHT});
    Harness::RunSteps(30);
    ASSERT_EQ(Current(), "menu");

    Harness::TapTouch(60, 170); // "Highscore"
    ASSERT_EQ(Current(), "highscore");
    // Opened from the menu there is no new score to name, so no keyboard; after a game there has
    // to be one.
    EXPECT_EQ(highscore->GetKeyboard(), nullptr);
    Harness::TapKey(SDLK_ESCAPE);
    ASSERT_EQ(Current(), "menu");

    Taps({SDLK_DOWN, SDLK_LCTRL}); // "Play"
    ASSERT_EQ(Current(), "game");
    Harness::RunSteps(200);
    Taps({SDLK_ESCAPE, SDLK_LALT}); // pause, then quit
    Harness::RunSteps(60);
    ASSERT_EQ(Current(), "highscore");
    Keyboard* keyboard = highscore->GetKeyboard();
    ASSERT_NE(keyboard, nullptr);
    Harness::RunSteps(40);
    Harness::DrawFrame();
    // The taps below use fixed screen positions, so the keyboard must have all but reached its
    // resting place first.
    EXPECT_LT(keyboard->GetOffsetY(), 1.0f);

    Harness::TapTouch(222 + 5, 120 + 5); // I
    Harness::TapTouch(207 + 5, 150 + 5); // J
    Harness::TapTouch(237 + 5, 210 + 5); // return
    EXPECT_EQ(ScoreFolder::ReadFile("highscores.dkv"), "500=Ann\n0=IJ\n-10=Cold\n");

    Harness::RunSteps(50);
    Harness::TapTouch(160, 120);
    ASSERT_EQ(Current(), "menu");

    Taps({SDLK_DOWN, SDLK_DOWN, SDLK_DOWN, SDLK_DOWN, SDLK_RETURN}); // "Quit"
    ASSERT_EQ(Current(), "credits");
    Harness::RunSteps(300);
    Harness::DrawFrame();
    // The credits do not end the program by themselves, even after 300 steps; the key press does.
    EXPECT_TRUE(app->IsRunning());
    Harness::TapKey(SDLK_SPACE);
    EXPECT_FALSE(app->IsRunning());
}

} // namespace
