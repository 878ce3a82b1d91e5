/*
 * Tests how gamepad input turns into the same key bits that the keyboard gives, then plays a whole
 * session with the pad alone. The Harness queues SDL events, the application takes them in under
 * the current layout, and publishing them fills the window's key mask, which most tests compare
 * after each poll. The layout decides what a button number means, so it has to be set before the
 * press. Application and gamepad are shared between tests, so both input and layout are put back
 * afterwards.
 */
#include "engine/Gamepad.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "engine/Application.h"
#include "engine/ResourceManager.h"
#include "scenes/SceneHighscore.h"
#include "tests/ScoreFolder.h"
#include "tests/support/EventQueue.h"
#include "devtools/Harness.h"
#include "ui/Key.h"
#include "ui/Keyboard.h"

namespace {

using zel::Gamepad;
using Bit = zel::Key;

// SDL2's game-controller button numbers, as sdl12-compat reports them.
enum ControllerButton {
    // These names fit only the GAME_CONTROLLER layout. The same number can mean something else in
    // another one: 4 is BACK here and gives Escape, but gives Tab in the raw and browser layouts.
    A = 0, B = 1, X = 2, Y = 3, BACK = 4, GUIDE = 5, START = 6, LEFT_STICK = 7,
    RIGHT_STICK = 8, LEFT_SHOULDER = 9, RIGHT_SHOULDER = 10,
    DPAD_UP = 11, DPAD_DOWN = 12, DPAD_LEFT = 13, DPAD_RIGHT = 14, MISC = 15
};

// Stick axes as SDL numbers them. Negative values point left on the first and up on the second.
const int STICK_X = 0;
const int STICK_Y = 1;

// Polls SDL's queue as one physics step does and publishes the buttons,
// without stepping whatever scene is current.
class GamepadTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Harness::OpenWindow());
        app = zel::Application::GetInstance();
        Harness::ResetInput();
    }

    void TearDown() override {
        // Letting go of all input comes first, then the layout goes back to what the environment
        // asks for, since the tests switch it freely.
        Harness::ResetInput();
        app->GetGamepad().SetLayout(Gamepad::LayoutOfEnvironment());
    }

    unsigned Poll() {
        // Taking in the events has to come before publishing, or the mask returned would lag one
        // poll behind. A call with no new events stands for the next step, which the quick-tap
        // test relies on.
        app->ProcessSystemEvents();
        app->PublishInput();
        return app->GetWindow()->keys;
    }

    zel::Application* app = nullptr;
};

TEST_F(GamepadTest, ButtonsGiveTheHandheldsKeysInEveryLayout) {
    struct Case {
        Gamepad::Layout layout;
        int button;
        // The whole mask expected while the button is down, so a stray extra key fails too. Zero
        // means that the button does nothing, as with 255, which lies outside every layout.
        unsigned keys;
    };
    const Gamepad::Layout CONTROLLER = Gamepad::GAME_CONTROLLER;
    const Gamepad::Layout RAW = Gamepad::RAW_JOYSTICK;
    const Gamepad::Layout BROWSER = Gamepad::STANDARD_GAMEPAD;
    const Case cases[] = {
        {CONTROLLER, A, Bit::LControl},         {CONTROLLER, B, Bit::LAlt},
        {CONTROLLER, X, Bit::LShift},           {CONTROLLER, Y, Bit::Space},
        {CONTROLLER, BACK, Bit::Escape},        {CONTROLLER, START, Bit::Return},
        {CONTROLLER, LEFT_SHOULDER, Bit::Tab},  {CONTROLLER, RIGHT_SHOULDER, Bit::Backspace},
        {CONTROLLER, DPAD_UP, Bit::Up},         {CONTROLLER, DPAD_DOWN, Bit::Down},
        {CONTROLLER, DPAD_LEFT, Bit::Left},     {CONTROLLER, DPAD_RIGHT, Bit::Right},
        {CONTROLLER, GUIDE, 0},                 {CONTROLLER, LEFT_STICK, 0},
        {CONTROLLER, RIGHT_STICK, 0},           {CONTROLLER, MISC, 0},
        {CONTROLLER, 255, 0},
        {RAW, 0, Bit::LControl},                {RAW, 1, Bit::LAlt},
        {RAW, 2, Bit::LShift},                  {RAW, 3, Bit::Space},
        {RAW, 4, Bit::Tab},                     {RAW, 5, Bit::Backspace},
        {RAW, 6, Bit::Escape},                  {RAW, 7, Bit::Return},
        {RAW, 8, 0},                            {RAW, 14, 0},
        // A browser's pad, in the standard order of the browser's gamepads.
        {BROWSER, 0, Bit::LControl},            {BROWSER, 1, Bit::LAlt},
        {BROWSER, 2, Bit::LShift},              {BROWSER, 3, Bit::Space},
        {BROWSER, 4, Bit::Tab},                 {BROWSER, 5, Bit::Backspace},
        {BROWSER, 6, 0},                        {BROWSER, 7, 0},
        {BROWSER, 8, Bit::Escape},              {BROWSER, 9, Bit::Return},
        {BROWSER, 10, 0},                       {BROWSER, 11, 0},
        {BROWSER, 12, Bit::Up},                 {BROWSER, 13, Bit::Down},
        {BROWSER, 14, Bit::Left},               {BROWSER, 15, Bit::Right},
        {BROWSER, 16, 0},                       {BROWSER, 255, 0},
    };
    for (const Case& c : cases) {
        const char* name = c.layout == CONTROLLER ? "controller" : c.layout == RAW ? "raw" : "browser";
        SCOPED_TRACE(std::string(name) + " button " + std::to_string(c.button));
        // Set before the press, because the layout is what translates the button number. Button 6,
        // for example, is Return for a controller, Escape for a raw joystick and nothing for a
        // browser's pad.
        app->GetGamepad().SetLayout(c.layout);
        // Even buttons go to pad 0 and odd ones to pad 1. The release must name the same pad, as
        // each pad holds its buttons separately.
        int pad = c.button % 2; // any pad gives the same keys
        Harness::PressPadButton(c.button, pad);
        EXPECT_EQ(Poll(), c.keys);
        Harness::ReleasePadButton(c.button, pad);
        // Also makes sure that no key stays down into the next case.
        EXPECT_EQ(Poll(), 0u);
    }
}

TEST_F(GamepadTest, HatGivesTheArrowsItPointsTo) {
    struct Case {
        Uint8 hat;
        unsigned keys;
    };
    // The rows form a chain and their order matters: the hat is not centred between them, so each
    // row starts from the position before it. Going from right-down to left-up has to drop two
    // arrows and add two others in a single event.
    const Case cases[] = {
        {SDL_HAT_CENTERED, 0},
        {SDL_HAT_UP, Bit::Up},
        {SDL_HAT_LEFT, Bit::Left},
        {SDL_HAT_RIGHTDOWN, Bit::Right | Bit::Down},
        {SDL_HAT_LEFTUP, Bit::Left | Bit::Up},
        {SDL_HAT_DOWN, Bit::Down}, // from left-up: both of those let go
        {SDL_HAT_CENTERED, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("hat " + std::to_string(c.hat));
        Harness::MoveHat(c.hat);
        EXPECT_EQ(Poll(), c.keys);
    }
}

TEST_F(GamepadTest, LeftStickGivesArrowsPastTheDeadZone) {
    struct Case {
        int axis;
        Sint16 value;
        unsigned keys;
    };
    // These rows are a chain as well, with the stick staying where the last row put it. The limit
    // is tested on both sides: 11999 gives nothing, 12000 gives an arrow. The row at -32768 covers
    // the one value whose negation does not fit into 16 bits. The value 300 then has to let go of
    // Left although the stick is not exactly centred.
    const Case cases[] = {
        {STICK_X, 0, 0},
        {STICK_X, 11999, 0},
        {STICK_X, -11999, 0},
        {STICK_X, 12000, Bit::Right},
        {STICK_X, -32768, Bit::Left},
        {STICK_X, 300, 0},
        {STICK_Y, -20000, Bit::Up},
        {STICK_Y, 32767, Bit::Down},
        {STICK_Y, 0, 0},
        {2, 32767, 0}, // the right stick
        {3, -32768, 0},
        {5, 32767, 0}, // a trigger
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("axis " + std::to_string(c.axis) + " at " + std::to_string(c.value));
        Harness::MoveStick(c.axis, c.value);
        EXPECT_EQ(Poll(), c.keys);
    }

    // Across and up at once make a diagonal; centring one keeps the other.
    Harness::MoveStick(STICK_X, 30000);
    Harness::MoveStick(STICK_Y, -30000);
    // The cast keeps both sides of the comparison unsigned.
    EXPECT_EQ(Poll(), unsigned(Bit::Right | Bit::Up));
    Harness::MoveStick(STICK_X, 0);
    EXPECT_EQ(Poll(), unsigned(Bit::Up));
    Harness::MoveStick(STICK_Y, 0);
}

// Two sources of the same button held together: letting go of either one,
// the button stays down until the other goes too.
TEST_F(GamepadTest, TheSameButtonFromTwoSourcesIsHeldUntilBothLetGo) {
    // A way to hold Up. Press and release must address the same device, pad and hat, or the hold
    // would not end.
    struct Source {
        const char* name;
        std::function<void()> press;
        std::function<void()> release;
    };
    const Source upKey = {"Up key", [] { Harness::PressKey(SDLK_UP); },
                          [] { Harness::ReleaseKey(SDLK_UP); }};
    const Source dpad = {"D-pad up", [] { Harness::PressPadButton(DPAD_UP); },
                         [] { Harness::ReleasePadButton(DPAD_UP); }};
    const Source stick = {"stick up", [] { Harness::MoveStick(STICK_Y, -30000); },
                          [] { Harness::MoveStick(STICK_Y, 0); }};
    const Source hatOfPad2 = {"hat up on pad 2", [] { Harness::MoveHat(SDL_HAT_UP, 1); },
                              [] { Harness::MoveHat(SDL_HAT_CENTERED, 1); }};
    // The arguments after the position are the pad and then the hat, so this is the second hat of
    // pad 0, while hatOfPad2 is the first hat of pad 1.
    const Source secondHat = {"second hat up", [] { Harness::MoveHat(SDL_HAT_UP, 0, 1); },
                              [] { Harness::MoveHat(SDL_HAT_CENTERED, 0, 1); }};
    const Source dpadOfPad2 = {"D-pad up on pad 2", [] { Harness::PressPadButton(DPAD_UP, 1); },
                               [] { Harness::ReleasePadButton(DPAD_UP, 1); }};
    // Holds references only, so the sources have to outlive the table; here they are locals of the
    // same function, declared before it.
    struct Pair {
        const Source& first;
        const Source& second;
    };
    // The pairs cross different kinds of source, the same button on two pads, and hats that differ
    // in pad and number. Key and D-pad come in both orders, because either one may be the first to
    // let go.
    const Pair pairs[] = {{upKey, dpad},  {dpad, upKey},     {stick, dpad},     {hatOfPad2, stick},
                          {dpad, dpadOfPad2}, {secondHat, hatOfPad2}, {upKey, stick}};
    app->GetGamepad().SetLayout(Gamepad::GAME_CONTROLLER);
    for (const Pair& pair : pairs) {
        SCOPED_TRACE(std::string(pair.first.name) + " with " + pair.second.name);
        pair.first.press();
        pair.second.press();
        EXPECT_EQ(Poll(), unsigned(Bit::Up));
        // With one shared up-or-down flag this release would clear Up while the second source
        // still holds it. The mask has to go Up, Up, 0 over the three polls.
        pair.first.release();
        EXPECT_EQ(Poll(), unsigned(Bit::Up));
        pair.second.release();
        EXPECT_EQ(Poll(), 0u);
    }
}

// A pad's press and release in one poll still count for one step, like a key's.
TEST_F(GamepadTest, AQuickTapIsHeldForOneStep) {
    app->GetGamepad().SetLayout(Gamepad::GAME_CONTROLLER);
    // Both events are in the queue before the poll, so applying them straight away would leave
    // nothing to see. The press must show in the first mask, and the release must wait for the
    // second poll, which gets no new events. The hat goes through the same.
    Harness::PressPadButton(A);
    Harness::ReleasePadButton(A);
    Harness::MoveHat(SDL_HAT_DOWN);
    Harness::MoveHat(SDL_HAT_CENTERED);
    EXPECT_EQ(Poll(), unsigned(Bit::LControl | Bit::Down));
    EXPECT_EQ(Poll(), 0u);

    // A button that stays held is not let go by the next poll.
    Harness::PressPadButton(START);
    EXPECT_EQ(Poll(), unsigned(Bit::Return));
    EXPECT_EQ(Poll(), unsigned(Bit::Return));
    Harness::ReleasePadButton(START);
    EXPECT_EQ(Poll(), 0u);
}

TEST(GamepadLayoutTest, FollowsHowSdl12CompatWasAskedToReportPads) {
    struct Case {
        const char* value; // null: not set
        Gamepad::Layout layout;
    };
    // Unset, empty, "0" and "no" all mean raw joysticks; "1" and "true" ask for game controllers.
    const Case cases[] = {{nullptr, Gamepad::RAW_JOYSTICK}, {"", Gamepad::RAW_JOYSTICK},
                          {"0", Gamepad::RAW_JOYSTICK},     {"1", Gamepad::GAME_CONTROLLER},
                          {"true", Gamepad::GAME_CONTROLLER}, {"no", Gamepad::RAW_JOYSTICK}};
    const char* name = "SDL12COMPAT_USE_GAME_CONTROLLERS";
    const char* before = std::getenv(name);
    // Copied because setenv and unsetenv may invalidate the text that getenv returned. Afterwards
    // the old pointer serves only to tell an unset variable from an empty one, so that each is put
    // back as it was.
    std::string saved = before ? before : "";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value ? c.value : "(unset)");
        if (c.value)
            setenv(name, c.value, 1);
        else
            unsetenv(name);
        EXPECT_EQ(Gamepad::LayoutOfEnvironment(), c.layout);
    }
    if (before)
        setenv(name, saved.c_str(), 1);
    else
        unsetenv(name);
}

std::string Current() { return zel::Application::GetInstance()->GetCurrentScene()->GetName(); }

void Taps(std::initializer_list<int> buttons) {
    for (int button : buttons) Harness::TapPadButton(button);
}

// Centring the stick is part of the tap: without it a second push in the same direction would be
// no new press. The steps after each move let the scene see both the push and the return.
void TapStick(int axis, Sint16 value) {
    Harness::MoveStick(axis, value);
    Harness::RunSteps(3);
    Harness::MoveStick(axis, 0);
    Harness::RunSteps(3);
}

// One whole run through the real loop stages with a pad alone, as on a
// handheld where sdl12-compat reports game controllers: from the splash
// through the pages, a game, a name typed on the on-screen keyboard and the
// menu's quit to the press that ends the program.
TEST(GamepadFlowTest, FromTheSplashThroughAGameAndATypedNameToTheEndByPadAlone) {
    ASSERT_TRUE(Harness::OpenWindow());
    zel::ResourceManager::GetInstance();
    zel::Application* app = zel::Application::GetInstance();
    Harness::ResetInput();
    EventQueue::Drain();
    // This test does not use the GamepadTest fixture, so it clears the input and sets the layout
    // itself, and undoes both at the end.
    app->GetGamepad().SetLayout(Gamepad::GAME_CONTROLLER);
    srand(7);
    ScoreFolder folder;
    ScoreFolder::UseFixture("cold.dkv");

    app->Start();
    Harness::RunSteps(5);
    ASSERT_EQ(Current(), "splash");
    Harness::TapPadButton(A);
    ASSERT_EQ(Current(), "menu");

    Taps({DPAD_DOWN, DPAD_DOWN, START}); // "How to Play"
    ASSERT_EQ(Current(), "howtoplay");
    // One step back in the middle tests Left too: two forward, one back and three forward make the
    // four net steps that leave the last page.
    Taps({DPAD_RIGHT, DPAD_RIGHT, DPAD_LEFT, DPAD_RIGHT, DPAD_RIGHT, DPAD_RIGHT});
    Harness::RunSteps(30);
    ASSERT_EQ(Current(), "menu");

    // Three separate pushes move down three entries, one for each return to the centre.
    TapStick(STICK_Y, 32767);
    TapStick(STICK_Y, 32767);
    TapStick(STICK_Y, 32767);
    Harness::TapPadButton(A); // "Highscore"
    ASSERT_EQ(Current(), "highscore");
    EXPECT_EQ(highscore->GetKeyboard(), nullptr);
    Harness::TapPadButton(BACK);
    ASSERT_EQ(Current(), "menu");

    Taps({DPAD_DOWN, A}); // "Play"
    ASSERT_EQ(Current(), "game");
    Harness::RunSteps(100);
    TapStick(STICK_X, 32767); // the cursor to a switch, and flip it
    Harness::TapPadButton(A);
    Harness::RunSteps(90);
    // BACK arrives as Escape and B as the left Alt key, the same two keys that pause and quit a
    // game from the keyboard.
    Taps({BACK, B}); // pause, then quit
    Harness::RunSteps(60);
    ASSERT_EQ(Current(), "highscore");
    Keyboard* keyboard = highscore->GetKeyboard();
    ASSERT_NE(keyboard, nullptr);
    Harness::RunSteps(40);

    // The first move lights Q; seven to the right is I.
    for (int i = 0; i < 8; ++i) Harness::TapPadButton(DPAD_RIGHT);
    Taps({A, X}); // I, then X does nothing on the keyboard
    TapStick(STICK_Y, 32767); // K
    TapStick(STICK_X, -32768); // J
    Taps({A, A, B}); // J J, rub one out
    Taps({DPAD_DOWN, DPAD_DOWN}); // M, then return
    // Makes sure a key is lit before it is dereferenced, and that it is the return key, since the
    // next press on it enters the name.
    ASSERT_NE(keyboard->GetSelectedKey(), nullptr);
    EXPECT_EQ(keyboard->GetSelectedKey()->GetCharacter(), '\n');
    Harness::TapPadButton(A);
    EXPECT_EQ(ScoreFolder::ReadFile("highscores.dkv"), "500=Ann\n0=IJ\n-10=Cold\n");

    Harness::RunSteps(50);
    Harness::TapPadButton(Y);
    ASSERT_EQ(Current(), "menu");

    Taps({DPAD_UP, DPAD_DOWN, DPAD_DOWN, DPAD_DOWN, START}); // "Quit"
    ASSERT_EQ(Current(), "credits");
    Harness::RunSteps(300);
    EXPECT_TRUE(app->IsRunning());
    Harness::TapPadButton(A);
    EXPECT_FALSE(app->IsRunning());
    // Later tests share the same application, so neither a held button nor the controller layout
    // may stay behind.
    Harness::ResetInput();
    app->GetGamepad().SetLayout(Gamepad::LayoutOfEnvironment());
}

} // namespace
