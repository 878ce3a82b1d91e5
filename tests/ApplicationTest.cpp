/*
 * Drives the one application object with made-up SDL input and queued events, a step at a time,
 * and checks what scenes, volume, window and main loop make of it. Two probe scenes write their
 * calls to a shared log, so the order of a scene switch can be compared as a list of strings. The
 * volume bar is checked by reading pixels back over a flat scene. Application and probes live on
 * from test to test, so the fixtures put them into a known state first.
 */
#include "engine/Application.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/EventManager.h"
#include "devtools/Harness.h"
#include "tests/support/ProbeScene.h"

namespace {

using Log = std::vector<std::string>;

// This only queues the event; the application acts on it at the start of the next step, which is
// why the tests run a step before they look.
void PushToApplication(const zel::GameEvent& event) {
    zel::EventManager::GetInstance()->PushEvent(zel::RECEIVER_APPLICATION, event);
}

class ApplicationTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Harness::OpenWindow());
        Harness::ResetInput();
        app = zel::Application::GetInstance();
        app->SetScene("probe-a");
        // Cleared after SetScene, because that switch writes its own entries to the log.
        ProbeScene::Log().clear();
        a.steps = b.steps = 0;
        a.upSeen.clear();
        a.touchSeen.clear();
        // The hooks outlive the test that set them; one left behind would ask for a scene switch
        // in the middle of another test.
        a.onStep = nullptr;
        b.onInitialize = nullptr;
    }

    zel::Application* app = nullptr;
    // Static, so that both scenes exist under their names before the first SetUp asks for
    // "probe-a", and are not made again for each test.
    static ProbeScene a;
    static ProbeScene b;
};

ProbeScene ApplicationTest::a("probe-a");
ProbeScene ApplicationTest::b("probe-b");

TEST_F(ApplicationTest, ScenesSeeButtonsOneStepLateButTouchAtOnce) {
    Harness::PressKey(SDLK_UP);
    Harness::Touch(40, 50);
    Harness::RunSteps(2);
    Harness::ReleaseKey(SDLK_UP);
    Harness::ReleaseTouch();
    Harness::RunSteps(2);

    // The key goes down before step 1 and up before step 3, yet the scene sees it in steps 2 and
    // 3. The touch, sent at the same moments, is seen in steps 1 and 2.
    EXPECT_EQ(a.upSeen, (std::vector<bool>{false, true, true, false}));
    EXPECT_EQ(a.touchSeen, (std::vector<bool>{true, true, false, false}));
    // Lifting the finger leaves the pointer where it last was, so a scene can still tell where a
    // touch ended.
    EXPECT_FLOAT_EQ(app->GetWindow()->GetMouseX(), 40.0f);
    EXPECT_FLOAT_EQ(app->GetWindow()->GetMouseY(), 50.0f);
}

// Each poll is one physics step; its events reach SDL's queue together, the
// way a touch screen or a button mapper sends a quick tap.
TEST_F(ApplicationTest, APressInAPollIsHeldForThatStepEvenWhenReleasedInIt) {
    enum Input { DOWN, UP };
    struct Case {
        const char* name;
        std::vector<std::vector<Input>> polls;
        std::vector<bool> keySeen;    // scenes see keys one step late
        std::vector<bool> touchSeen;  // and the touch at once
    };
    // In every case keySeen is touchSeen moved one step later with a false in front. The empty
    // polls at the end give the late key time to show up and to go away again. A release and a new
    // press within one poll leave no gap: the input counts as held throughout.
    const Case cases[] = {
        {"press and release in one poll", {{DOWN, UP}, {}, {}}, {false, true, false}, {true, false, false}},
        {"two taps in one poll", {{DOWN, UP, DOWN, UP}, {}, {}}, {false, true, false}, {true, false, false}},
        {"held over polls", {{DOWN}, {}, {UP}, {}}, {false, true, true, false}, {true, true, false, false}},
        {"let go and pressed again in one poll", {{DOWN}, {UP, DOWN}, {UP}, {}},
         {false, true, true, false}, {true, true, false, false}},
        {"a tap right after a release", {{DOWN}, {UP}, {DOWN, UP}, {}, {}},
         {false, true, false, true, false}, {true, false, true, false, false}},
    };
    for (const Case& c : cases) {
        Harness::ResetInput();
        // This step flushes the key state that scenes get one step late, so nothing of the
        // previous case reaches the lists cleared below.
        Harness::RunSteps(1);
        a.upSeen.clear();
        a.touchSeen.clear();
        for (const std::vector<Input>& poll : c.polls) {
            for (Input input : poll) {
                if (input == DOWN) {
                    Harness::PressKey(SDLK_UP);
                    Harness::Touch(10, 10);
                } else {
                    Harness::ReleaseKey(SDLK_UP);
                    Harness::ReleaseTouch();
                }
            }
            Harness::RunSteps(1);
        }
        EXPECT_EQ(a.upSeen, c.keySeen) << c.name;
        EXPECT_EQ(a.touchSeen, c.touchSeen) << c.name;
    }
}

TEST_F(ApplicationTest, ButtonPressMovesNotThePointer) {
    Harness::MoveTouch(7, 9);
    Harness::RunSteps(1);
    // Built by hand so that the press carries a position of its own, 200, 100, unlike the last
    // movement. The pointer staying at 7, 9 shows that it follows movement events alone.
    SDL_Event press = {};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.type = SDL_MOUSEBUTTONDOWN;
    press.button.x = 200;
    press.button.y = 100;
    SDL_PushEvent(&press);
    Harness::RunSteps(1);
    EXPECT_TRUE(app->GetWindow()->IsMouseButtonDown());
    EXPECT_FLOAT_EQ(app->GetWindow()->GetMouseX(), 7.0f);
    EXPECT_FLOAT_EQ(app->GetWindow()->GetMouseY(), 9.0f);
}

TEST_F(ApplicationTest, KeysOutsideTheTableSetNoButton) {
    Harness::PressKey(SDLK_RCTRL);
    Harness::PressKey(SDLK_a);
    // Two steps, since a key that did count as a button would be seen only in the second.
    Harness::RunSteps(2);
    zel::RenderWindow* window = app->GetWindow();
    for (zel::Key::Code code : {zel::Key::LControl, zel::Key::Right, zel::Key::Up, zel::Key::Left,
                                zel::Key::Down, zel::Key::Space, zel::Key::LShift, zel::Key::LAlt,
                                zel::Key::Escape, zel::Key::Return, zel::Key::Backspace,
                                zel::Key::Tab})
        EXPECT_FALSE(window->IsKeyDown(code)) << code;
}

// The request is made in the first step, and the old scene is still drawn after it. The second
// step then ends the old scene, initializes the new one and steps it, so the new scene gets a step
// before its first draw.
TEST_F(ApplicationTest, SwitchAskedForInAStepHappensAtTheStartOfTheNext) {
    a.onStep = [](int step) {
        if (step == 1) PushToApplication(zel::GameEvent::ChangeSceneEvent("probe-b"));
    };
    Harness::RunSteps(1);
    Harness::DrawFrame();
    Harness::RunSteps(1);
    EXPECT_EQ(ProbeScene::Log(),
              (Log{"probe-a:step", "probe-a:draw", "probe-a:term", "probe-b:init", "probe-b:step"}));
    EXPECT_EQ(app->GetCurrentScene(), &b);
}

TEST_F(ApplicationTest, SceneSwitchRequestsAreCarriedOutInOrder) {
    struct Case {
        const char* name;
        std::vector<std::string> targets;
        Log expected;
        zel::Scene* current;
    };
    // Requests are not merged: two in one step run both switches in full, but only the final scene
    // is stepped. Asking for the current scene ends and initializes it again, while an unknown
    // name leaves the requests after it in force.
    const Case cases[] = {
        {"two switches in one step", {"probe-b", "probe-a"},
         {"probe-a:term", "probe-b:init", "probe-b:term", "probe-a:init", "probe-a:step"}, &a},
        {"unknown name is ignored", {"no-such-scene", "probe-b"},
         {"probe-a:term", "probe-b:init", "probe-b:step"}, &b},
        {"only an unknown name", {"no-such-scene"}, {"probe-a:step"}, &a},
        {"switch to the current scene", {"probe-a"},
         {"probe-a:term", "probe-a:init", "probe-a:step"}, &a},
    };
    for (const Case& c : cases) {
        // SetScene switches at once, without a step, so its log entries can be cleared before the
        // requests are queued.
        app->SetScene("probe-a");
        ProbeScene::Log().clear();
        for (const std::string& target : c.targets)
            PushToApplication(zel::GameEvent::ChangeSceneEvent(target));
        Harness::RunSteps(1);
        EXPECT_EQ(ProbeScene::Log(), c.expected) << c.name;
        EXPECT_EQ(app->GetCurrentScene(), c.current) << c.name;
    }
}

TEST_F(ApplicationTest, SetSceneWithAnUnknownNameChangesNothing) {
    app->SetScene("nobody");
    EXPECT_TRUE(ProbeScene::Log().empty());
    EXPECT_EQ(app->GetCurrentScene(), &a);
}

TEST_F(ApplicationTest, EventsMeantForScenesAreDroppedByTheApplication) {
    for (zel::GameEvent event : {zel::GameEvent::HighscoreEvent(5), zel::GameEvent::ChangeLevelEvent(2),
                                 zel::GameEvent::ChangeScoreEvent(9)})
        PushToApplication(event);
    Harness::RunSteps(1);
    // The queue must be empty afterwards: the events are taken out and dropped, not left to be met
    // again in each later step.
    EXPECT_FALSE(zel::EventManager::GetInstance()->HasEvent(zel::RECEIVER_APPLICATION));
    EXPECT_EQ(ProbeScene::Log(), (Log{"probe-a:step"}));
}

TEST_F(ApplicationTest, SceneInitializeCanAskForAnotherSwitchInTheSamePass) {
    // The new request arrives while the first is being carried out. It is still handled before any
    // scene is stepped, so "probe-b:step" never appears in the log.
    b.onInitialize = [] { PushToApplication(zel::GameEvent::ChangeSceneEvent("probe-a")); };
    PushToApplication(zel::GameEvent::ChangeSceneEvent("probe-b"));
    Harness::RunSteps(1);
    EXPECT_EQ(ProbeScene::Log(), (Log{"probe-a:term", "probe-b:init", "probe-b:term", "probe-a:init",
                                      "probe-a:step"}));
}

TEST_F(ApplicationTest, VolumeKeysMoveTheMasterVolumeWithinItsRange) {
    int start = app->GetVolume();
    Harness::PressKey(SDLK_PLUS);
    // A held volume key moves the volume by 1 per step, from the very first step: 5 steps give
    // exactly 5, without the delay that scenes see.
    Harness::RunSteps(5);
    EXPECT_EQ(app->GetVolume(), start + 5);
    EXPECT_EQ(Mix_Volume(-1, -1), start + 5);
    EXPECT_EQ(Mix_VolumeMusic(-1), start + 5);
    // More steps than the range needs, so the volume runs into its upper end of 128 and has to
    // stay there; the 300 steps down do the same at 0.
    Harness::RunSteps(200);
    EXPECT_EQ(app->GetVolume(), 128);
    Harness::ReleaseKey(SDLK_PLUS);
    Harness::PressKey(SDLK_KP_MINUS);
    Harness::RunSteps(300);
    EXPECT_EQ(app->GetVolume(), 0);
    EXPECT_EQ(Mix_VolumeMusic(-1), 0);
    Harness::ReleaseKey(SDLK_KP_MINUS);
    Harness::PressKey(SDLK_EQUALS);
    // From 0, as many steps as the starting volume lead back to it.
    Harness::RunSteps(start);
    Harness::ReleaseKey(SDLK_EQUALS);
    Harness::RunSteps(1);
    EXPECT_EQ(app->GetVolume(), start);

    // A quick tap of a volume key is one step's worth.
    Harness::PressKey(SDLK_KP_PLUS);
    Harness::ReleaseKey(SDLK_KP_PLUS);
    Harness::RunSteps(3);
    EXPECT_EQ(app->GetVolume(), start + 1);
    EXPECT_EQ(Mix_VolumeMusic(-1), start + 1);
}

TEST_F(ApplicationTest, FullScreenKeyTogglesOncePerPressAndIsNoButton) {
    zel::RenderWindow* window = app->GetWindow();
    ASSERT_FALSE(window->IsFullScreen());
    Harness::PressKey(SDLK_F11);
    Harness::RunSteps(5);
    // A second press without a release between must not toggle again, or the window would be back
    // to normal size here.
    Harness::PressKey(SDLK_F11);  // the key repeating while held
    Harness::RunSteps(5);
    EXPECT_TRUE(window->IsFullScreen());
    EXPECT_FALSE(window->IsKeyDown(static_cast<zel::Key::Code>(0xffff)));
    Harness::ReleaseKey(SDLK_F11);
    Harness::RunSteps(2);
    EXPECT_TRUE(window->IsFullScreen());
    Harness::PressKey(SDLK_F11);
    Harness::ReleaseKey(SDLK_F11);
    Harness::RunSteps(2);
    EXPECT_FALSE(window->IsFullScreen());
    // The surface that scenes draw on keeps its width through the toggles.
    EXPECT_EQ(window->GetScreen()->w, 320);

    // A window that was never opened has nothing to switch: the call reports false and the state
    // stays as it was.
    zel::RenderWindow closed;
    EXPECT_FALSE(closed.ToggleFullScreen());
    EXPECT_FALSE(closed.IsFullScreen());
}

// A scene that paints the whole screen one dark colour.
class FlatScene : public ProbeScene {
public:
    FlatScene() : ProbeScene("application-flat") {}
    // One colour everywhere lets a single pixel taken outside the bar stand for the whole
    // background.
    void Draw() override { zel::Application::GetInstance()->GetWindow()->Clear(0, 0, 96); }
};

class VolumeBarTest : public ApplicationTest {
protected:
    void SetUp() override {
        ApplicationTest::SetUp();
        // Made at the first use and kept from then on, so the scene exists once however many tests
        // run this SetUp.
        static FlatScene flat;
        app->SetScene("application-flat");
        // An earlier test may have left the bar on the screen. Waiting out its full stay and fade
        // makes sure that the background is sampled, and the test begun, without it.
        Harness::RunSteps(zel::VolumeBar::STAY_STEPS + zel::VolumeBar::FADE_STEPS);
        Harness::DrawFrame();
        background = Harness::PixelAt(0, 120);
    }
    // The volume belongs to the shared application. These tests leave it near an end of the range,
    // while the volume key test needs room for 5 steps up from wherever it starts.
    void TearDown() override { app->SetVolume(40); }

    static int BarLeft() { return (320 - zel::VolumeBar::WIDTH) / 2; }
    // The cyan pixels along the middle of the gauge.
    static int FilledPixels() {
        int y = zel::VolumeBar::TOP + zel::VolumeBar::GAUGE_Y + zel::VolumeBar::GAUGE_HEIGHT / 2;
        int filled = 0;
        for (int x = BarLeft(); x < BarLeft() + zel::VolumeBar::WIDTH; ++x) {
            Harness::Color c = Harness::PixelAt(x, y);
            // Limits instead of an exact colour: strong blue and green with little red counts as
            // filled, which the scene's dark blue does not.
            if (c.b > 200 && c.g > 150 && c.r < 140) ++filled;
        }
        return filled;
    }
    static bool Same(Harness::Color a, Harness::Color b) { return a.r == b.r && a.g == b.g && a.b == b.b; }
    // The bar's area, pixel by pixel, equals the scene below it.
    bool BarHidden() {
        for (int y = zel::VolumeBar::TOP; y < zel::VolumeBar::TOP + zel::VolumeBar::HEIGHT; ++y)
            for (int x = BarLeft(); x < BarLeft() + zel::VolumeBar::WIDTH; ++x)
                if (!Same(Harness::PixelAt(x, y), background)) return false;
        return true;
    }

    Harness::Color background = {0, 0, 0};
};

TEST_F(VolumeBarTest, FillFollowsTheVolume) {
    ASSERT_TRUE(BarHidden());
    // A tap of a volume key brings the bar up. The loop below then only sets volumes and draws,
    // and as no step passes, the bar does not begin to fade.
    Harness::PressKey(SDLK_MINUS);
    Harness::ReleaseKey(SDLK_MINUS);
    Harness::RunSteps(1);
    for (int volume : {0, 1, 32, 64, 127, 128}) {
        app->SetVolume(volume);
        Harness::DrawFrame();
        // Whole-number division rounds down, so volume 64 fills half the gauge and 128 all of it.
        // At 0 no pixel is filled, yet the bar itself must still be visible.
        EXPECT_EQ(FilledPixels(), zel::VolumeBar::GAUGE_WIDTH * volume / 128) << volume;
        EXPECT_FALSE(BarHidden()) << volume;
    }
    app->SetVolume(500);
    EXPECT_EQ(app->GetVolume(), 128);
    app->SetVolume(-3);
    EXPECT_EQ(app->GetVolume(), 0);
}

TEST_F(VolumeBarTest, ShowsWhileHeldStaysASecondThenFadesAway) {
    // High enough for the pixel read near the left end of the gauge to lie in the filled part, and
    // low enough for three more steps to stay below 128.
    app->SetVolume(120);
    Harness::PressKey(SDLK_EQUALS);
    Harness::RunSteps(3);
    Harness::ReleaseKey(SDLK_EQUALS);
    Harness::RunSteps(1);
    Harness::DrawFrame();
    const int gaugeX = BarLeft() + zel::VolumeBar::GAUGE_X + 1;
    const int gaugeY = zel::VolumeBar::TOP + zel::VolumeBar::GAUGE_Y + 2;
    const Harness::Color shown = Harness::PixelAt(gaugeX, gaugeY);
    EXPECT_EQ(FilledPixels(), zel::VolumeBar::GAUGE_WIDTH * app->GetVolume() / 128);

    // One step has already passed since the release, so this completes the stay: the last step at
    // full strength.
    Harness::RunSteps(zel::VolumeBar::STAY_STEPS - 1);
    Harness::DrawFrame();
    EXPECT_TRUE(Same(Harness::PixelAt(gaugeX, gaugeY), shown));

    Harness::RunSteps(zel::VolumeBar::FADE_STEPS / 2);
    Harness::DrawFrame();
    Harness::Color fading = Harness::PixelAt(gaugeX, gaugeY);
    // Green tells how far the fade has got, because the scene has none of it while the filled
    // gauge has plenty; blue is present in both.
    EXPECT_LT(fading.g, shown.g);
    EXPECT_GT(fading.g, background.g);

    Harness::RunSteps(zel::VolumeBar::FADE_STEPS / 2);
    Harness::DrawFrame();
    EXPECT_TRUE(BarHidden());
}

TEST_F(ApplicationTest, PhysicsRateCanBeChanged) {
    app->SetPhysicsFPS(50);
    EXPECT_FLOAT_EQ(app->GetFPS(), 50.0f);
    // Leaves the shared application at 100 steps per second for the tests that follow.
    app->SetPhysicsFPS(100);
    EXPECT_FLOAT_EQ(app->GetFPS(), 100.0f);
}

// Run() in a child process: the probe stands in for the splash scene there.
// Its Initialize takes 200 ms, so the first batch must catch up about twenty
// steps before the first draw; a quit in the middle of that batch lets the
// batch finish and draws exactly once more.
void RunWithSlowStartAndQuitMidBatch() {
    static ProbeScene probe("splash");
    probe.onInitialize = [] { SDL_Delay(200); };
    probe.onStep = [](int step) {
        if (step == 5) PushToApplication(zel::GameEvent::QuitEvent());
    };
    zel::Application::GetInstance()->Run();
    // At 100 steps per second, 200 ms are 20 steps of 10 ms. Reaching 20 although the quit came in
    // step 5 shows that the batch was finished, and the single draw that nothing was drawn before
    // it.
    bool ok = probe.draws == 1 && probe.steps >= 20 &&
              !zel::Application::GetInstance()->GetWindow()->IsOpened();
    // A failure puts the number of draws into the exit code: 12 means that two frames were drawn.
    std::exit(ok ? 0 : 10 + probe.draws);
}

TEST_F(ApplicationTest, RunCatchesUpAfterSlowStartAndEndsAfterTheBatchOfAQuit) {
    // In this style the child starts the test program afresh and runs up to the statement below,
    // instead of being forked from a process in which SDL may already have threads running.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(RunWithSlowStartAndQuitMidBatch(), ::testing::ExitedWithCode(0), "");
}

} // namespace
