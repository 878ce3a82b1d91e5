/*
 * Checks when the splash scene asks for the menu and that it draws text in its corner. A simulated
 * key or touch goes through the application's event processing and publishing, then a single step
 * of the splash, after which the request is looked up. The fixture makes the splash the current
 * scene before a test starts, and the drawing test compares pixels with and without the texts.
 */
#include "scenes/Scenesplash.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/Application.h"
#include "engine/EventManager.h"
#include "engine/ResourceManager.h"
#include "engine/Sprite.h"
#include "tests/support/EventQueue.h"
#include "devtools/Harness.h"
#include "tests/support/SceneTest.h"

namespace {

// Runs the splash's own step with the given key held and reports whether it
// asked the application for the menu.
class SceneSplashTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        app->SetScene("splash");
    }

    // Feeds the input, publishes it, steps the splash alone.
    bool AsksForMenuAfter(void (*input)()) {
        input();
        app->ProcessSystemEvents();
        app->PublishInput();
        splash->Step();
        bool asked = AskedFor("menu");
        // The answer is taken first, then the input is cleared: a key still held would reach the
        // next case of the loop, and "arrow" must not pass for "touch".
        Harness::ResetInput();
        return asked;
    }
};

TEST_F(SceneSplashTest, WaitsWithoutInput) {
    // Stepping the splash directly leaves the application out, so a request sent in any of these
    // steps should still be queued for the check.
    for (int i = 0; i < 500; ++i) splash->Step();
    EXPECT_FALSE(zel::EventManager::GetInstance()->HasEvent(zel::RECEIVER_APPLICATION));
    EXPECT_EQ(app->GetCurrentScene(), splash);
}

TEST_F(SceneSplashTest, GoesOnForTheSixActionButtonsAndTouchOnly) {
    struct Case {
        const char* name;
        void (*input)();
        bool goesOn;
    };
    const Case cases[] = {
        {"escape", [] { Harness::PressKey(SDLK_ESCAPE); }, true},
        {"return", [] { Harness::PressKey(SDLK_RETURN); }, true},
        {"left control", [] { Harness::PressKey(SDLK_LCTRL); }, true},
        {"left shift", [] { Harness::PressKey(SDLK_LSHIFT); }, true},
        {"space", [] { Harness::PressKey(SDLK_SPACE); }, true},
        {"left alt", [] { Harness::PressKey(SDLK_LALT); }, true},
        {"touch", [] { Harness::Touch(160, 120); }, true},
        {"arrow", [] { Harness::PressKey(SDLK_UP); }, false},
        {"backspace", [] { Harness::PressKey(SDLK_BACKSPACE); }, false},
        {"tab", [] { Harness::PressKey(SDLK_TAB); }, false},
        {"right control", [] { Harness::PressKey(SDLK_RCTRL); }, false},
    };
    for (const Case& c : cases) EXPECT_EQ(AsksForMenuAfter(c.input), c.goesOn) << c.name;
}

TEST_F(SceneSplashTest, DrawsTheVersionInTheBottomRightCorner) {
    auto corner = [] {
        std::vector<int> pixels;
        for (int y = 222; y < 240; ++y)
            for (int x = 270; x < 320; ++x) {
                Harness::Color c = Harness::PixelAt(x, y);
                pixels.push_back(c.r << 16 | c.g << 8 | c.b);
            }
        return pixels;
    };
    Harness::DrawFrame();
    std::vector<int> withTexts = corner();
    zel::Sprite background(zel::ResourceManager::GetInstance()->GetImage("splash"));
    // The bare picture covers the finished frame, texts included, so a difference in the corner
    // comes from what was drawn over the picture.
    app->GetWindow()->Draw(background);
    EXPECT_NE(corner(), withTexts);
}

} // namespace
