// Frames drawn cheaply (only the regions that changed) must show exactly what
// a full redraw of the same frame shows.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/EventManager.h"
#include "engine/Image.h"
#include "engine/ResourceManager.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "devtools/Playtester.h"
#include "tests/ScoreFolder.h"
#include "tests/support/EventQueue.h"
#include "devtools/Harness.h"
#include "devtools/ScreenCheck.h"

namespace {

// ---- The window's list of a frame, with a small fixture ----

struct Placed {
    int picture;  // 0 keyed dots, 1 alpha strip, 2 a crate
    int x, y;
};

// The pictures are drawn in list order, later ones over earlier ones, so the order is part of what
// a frame shows.
struct Frame {
    int clear;  // the fill's blue
    std::vector<Placed> pictures;
};

class FrameListTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Harness::OpenWindow());
        window = zel::Application::GetInstance()->GetWindow();
        ASSERT_TRUE(dots.LoadFromFile("tests/data/images/keyed.png", false));
        ASSERT_TRUE(strip.LoadFromFile("tests/data/images/alpha.png", true));
        ASSERT_TRUE(crate.LoadFromFile("media/crate-red.png", false));
    }

    void Show(const Frame& frame) {
        // The order must match the numbers explained at Placed::picture, which index this array.
        zel::Image* pictures[] = {&dots, &strip, &crate};
        window->Clear(0, 0, static_cast<unsigned char>(frame.clear));
        for (const Placed& placed : frame.pictures) {
            // The sprite is gone before Display runs, so whatever the window remembers of a Draw
            // must not depend on it. The images belong to the fixture and outlast the frame.
            zel::Sprite sprite(*pictures[placed.picture]);
            sprite.SetPosition(static_cast<float>(placed.x), static_cast<float>(placed.y));
            window->Draw(sprite);
        }
        window->Display();
    }

    // Adds up the regions one by one, so a pixel lying in two of them counts twice.
    int ChangedArea() {
        int area = 0;
        for (const SDL_Rect& region : window->GetChangedRegions()) area += region.w * region.h;
        return area;
    }

    zel::RenderWindow* window = nullptr;
    zel::Image dots, strip, crate;
};

TEST_F(FrameListTest, OnlyWhatChangedIsRedrawnAndTheScreenEqualsAFullRedraw) {
    struct Case {
        const char* name;
        Frame before;
        Frame after;
        // The upper bound proves the redraw was cheap, the lower one that it happened at all. Zero
        // here also means that no new frame may be presented.
        int mostArea;  // of the regions redrawn
        int leastArea;
    };
    const Frame still = {40, {{2, 100, 100}, {0, 10, 10}, {1, 200, 50}}};
    const int crateArea = crate.GetWidth() * crate.GetHeight();
    // A moved crate must be cleared at its old place and drawn at its new one, so up to three
    // crate areas are allowed. Dots that appear or vanish must cost exactly 8 pixels. Swapping two
    // overlapping pictures moves neither, yet their overlap looks different and has to be redrawn.
    // A new fill touches all 320 x 240 pixels.
    const Case cases[] = {
        {"the same frame again draws nothing", still, still, 0, 0},
        {"a picture moved", still, {40, {{2, 103, 101}, {0, 10, 10}, {1, 200, 50}}}, 3 * crateArea, 1},
        {"a picture appeared", still, {40, {{2, 100, 100}, {0, 10, 10}, {1, 200, 50}, {0, 300, 200}}}, 8, 8},
        {"a picture vanished", still, {40, {{2, 100, 100}, {1, 200, 50}}}, 8, 8},
        {"a picture changed", still, {40, {{2, 100, 100}, {1, 10, 10}, {1, 200, 50}}}, 8, 4},
        {"two overlapping pictures swapped order", {40, {{2, 100, 100}, {0, 102, 102}}},
         {40, {{0, 102, 102}, {2, 100, 100}}}, crateArea, 8},
        {"the fill changed", still, {80, still.pictures}, 320 * 240, 320 * 240},
    };
    for (const Case& c : cases) {
        // Makes the first frame a full redraw, so no case depends on what the one before it left
        // on the screen.
        window->Invalidate();
        Show(c.before);
        // Read after the first frame, so that the difference below counts only the second.
        long presented = window->GetPresentedFrames();
        Show(c.after);
        EXPECT_EQ(ScreenCheck::ScreenAgainstFullRedraw(), "") << c.name;
        EXPECT_LE(ChangedArea(), c.mostArea) << c.name;
        EXPECT_GE(ChangedArea(), c.leastArea) << c.name;
        EXPECT_EQ(window->GetPresentedFrames() - presented, c.mostArea > 0 ? 1 : 0) << c.name;
    }
}

// Frames composed without being shown add up: the next present shows them
// all, once.
TEST_F(FrameListTest, APresentShowsEveryFrameComposedSinceTheLast) {
    Frame still = {40, {{2, 100, 100}}};
    Show(still);
    long presented = window->GetPresentedFrames();
    // The crate goes from 100 over 110 to 120 with nothing presented in between. The one present
    // that follows must clear it at 100, where the screen still shows it, and draw it at 120.
    for (int x : {110, 120}) {
        window->Clear(0, 0, 40);
        zel::Sprite sprite(crate);
        sprite.SetPosition(static_cast<float>(x), 100.0f);
        window->Draw(sprite);
        window->Compose();
    }
    EXPECT_EQ(window->GetPresentedFrames(), presented);
    EXPECT_TRUE(window->Present());
    EXPECT_EQ(window->GetPresentedFrames(), presented + 1);
    // The present before used up all that was waiting, so this one reports false and the count
    // stands still.
    EXPECT_FALSE(window->Present());
    EXPECT_EQ(window->GetPresentedFrames(), presented + 1);
    EXPECT_EQ(ScreenCheck::ScreenAgainstFullRedraw(), "");
}

TEST_F(FrameListTest, AfterInvalidateTheWholeScreenIsRedrawn) {
    Frame still = {40, {{2, 100, 100}}};
    Show(still);
    // Blackens the screen without the window's knowledge. Showing the same frame again would
    // normally draw nothing, so without the Invalidate below the black would stay.
    SDL_FillRect(window->GetScreen(), nullptr, 0);  // as a new screen would be
    window->Invalidate();
    Show(still);
    EXPECT_EQ(ScreenCheck::ScreenAgainstFullRedraw(), "");
    EXPECT_EQ(ChangedArea(), 320 * 240);
}

// ---- The scenes, driven through their inputs ----

// Runs the real loop stages: each step is followed by a frame, and every
// frame must equal a full redraw.
class DrivenSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Harness::OpenWindow());
        zel::ResourceManager::GetInstance();
        app = zel::Application::GetInstance();
        // Keys still held or events still queued from an earlier test would otherwise act on this
        // one's scenes.
        Harness::ResetInput();
        EventQueue::Drain();
    }
    void TearDown() override {
        Harness::ResetInput();
        EventQueue::Drain();
        // The application is a single instance shared by the tests, and the plus key pressed in
        // one of them works on its volume.
        app->SetVolume(40);
    }

    // Stops at the first frame that differs and keeps its message. As failure then stays set,
    // later calls do nothing, and a test can drive its whole script and check failure once at the
    // end. The frame number runs on across calls, starting from 0 in each test.
    void Frames(int steps) {
        for (int i = 0; i < steps && failure.empty(); ++i) {
            Harness::RunSteps(1);
            Harness::DrawFrame();
            std::string difference = ScreenCheck::ScreenAgainstFullRedraw();
            if (!difference.empty())
                failure = "frame " + std::to_string(frames) + " of " + app->GetCurrentScene()->GetName() + ": " +
                          difference;
            ++frames;
        }
    }
    // The frames after the release matter as much as those before: a scene has to see the key up,
    // or two taps of the same key in a row would look like one long press.
    void Tap(SDLKey key, int held = 3, int after = 10) {
        Harness::PressKey(key);
        Frames(held);
        Harness::ReleaseKey(key);
        Frames(after);
    }
    void TapTouch(int x, int y) {
        Harness::Touch(x, y);
        Frames(3);
        Harness::ReleaseTouch();
        Frames(10);
    }

    zel::Application* app = nullptr;
    std::string failure;
    int frames = 0;
};

TEST_F(DrivenSceneTest, EveryFrontEndSceneThroughItsInputs) {
    app->SetScene("splash");
    Frames(5);
    Tap(SDLK_RETURN);
    EXPECT_EQ(app->GetCurrentScene()->GetName(), "menu");
    // The highlight moves, a touch selects and slides off, the volume bar
    // shows and fades, the frame rate shows while Backspace is held.
    for (SDLKey key : {SDLK_DOWN, SDLK_DOWN, SDLK_UP, SDLK_DOWN}) Tap(key);
    Harness::Touch(50, 90);
    Frames(3);
    Harness::MoveTouch(50, 200);
    Frames(3);
    Harness::MoveTouch(300, 200);
    Frames(3);
    Harness::ReleaseTouch();
    Frames(3);
    Harness::PressKey(SDLK_PLUS);
    Frames(20);
    Harness::ReleaseKey(SDLK_PLUS);
    Frames(140);
    Harness::PressKey(SDLK_BACKSPACE);
    Frames(120);
    Harness::ReleaseKey(SDLK_BACKSPACE);
    Frames(3);
    // How to play: forward, back, forward to the end and the black screen.
    app->SetScene("howtoplay");
    Frames(3);
    for (SDLKey key : {SDLK_RIGHT, SDLK_LEFT, SDLK_RIGHT, SDLK_RIGHT, SDLK_RIGHT, SDLK_RIGHT}) Tap(key);
    Frames(30);
    // Once a frame has differed, Frames takes no more steps and the scene may never get here. If
    // this check and the last one both fail, look at the message in failure first.
    EXPECT_EQ(app->GetCurrentScene()->GetName(), "menu");
    // The credits scroll.
    app->SetScene("credits");
    Frames(400);
    EXPECT_EQ(failure, "");
}

TEST_F(DrivenSceneTest, HighscoreTableAndItsKeyboard) {
    ScoreFolder folder;
    // Pushed after SetUp has drained the queue, which would have thrown it away, and before the
    // scene is set, so the score is already waiting when the scene starts.
    zel::EventManager::GetInstance()->PushEvent(zel::RECEIVER_HIGHSCORE, zel::GameEvent::HighscoreEvent(99999));
    app->SetScene("highscore");
    Frames(80);  // the keyboard slides up
    for (SDLKey key : {SDLK_RIGHT, SDLK_LCTRL, SDLK_DOWN, SDLK_LCTRL, SDLK_LEFT, SDLK_LCTRL, SDLK_LALT}) Tap(key);
    TapTouch(40, 150);
    Frames(20);
    app->SetScene("splash");
    EXPECT_EQ(failure, "");
}

// ---- Levels as the playtest bot plays them ----

TEST_F(DrivenSceneTest, LevelsPlayedByTheBot) {
    for (int level : {1, 15}) {
        Playtester bot;
        // The bot steps the level itself, so drawing and comparing hang on its callback instead of
        // on Frames. The callback refers to the loop's level and the fixture's failure, and the
        // bot holding it ends with each turn of the loop.
        bot.afterStep = [&](int step) {
            // After a difference the comparing stops but the bot plays on, so whether the level
            // can be cleared is still tested. A failure in the first level also switches off the
            // comparing in the second.
            if (!failure.empty()) return;
            Harness::DrawFrame();
            std::string difference = ScreenCheck::ScreenAgainstFullRedraw();
            if (!difference.empty())
                failure = "level " + std::to_string(level) + ", step " + std::to_string(step) + ": " + difference;
        };
        Playtester::Result result = bot.Play("levels/", level, 1, 60000);
        EXPECT_TRUE(result.cleared) << level;
    }
    EXPECT_EQ(failure, "");
}

} // namespace
