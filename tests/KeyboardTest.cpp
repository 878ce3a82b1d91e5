/*
 * Drives the on-screen keyboard one step at a time and checks its selection, text, slide and
 * drawing. A test sets the held buttons or the touch, runs steps, and reads the result from the
 * keyboard, which looks at input only while stepping. Input acts when it goes down and is then
 * latched until a step sees it released, so the helpers put releasing steps between presses. The
 * first direction press merely lights Q, which is why paths through the keys start there. The key
 * tests at the top need no keyboard and check hit areas, pictures and neighbour links on single
 * keys.
 */
#include "ui/Keyboard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/ResourceManager.h"
#include "devtools/Harness.h"
#include "tests/support/SceneTest.h"
#include "ui/Key.h"

namespace {

// These numbers index both the button table below and a key's string of links: in "XAZ " the right
// neighbour is X and the lower one is the space bar. Reordering them would break both uses.
const int RIGHT = 0;
const int UP = 1;
const int LEFT = 2;
const int DOWN = 3;

const zel::Key::Code DIRECTION_BUTTONS[] = {zel::Key::Right, zel::Key::Up, zel::Key::Left,
                                            zel::Key::Down};

// Drives a keyboard step by step with the window's input state set by hand,
// so every step sees exactly the buttons the test names.
class KeyboardTest : public SceneTest {
protected:

    // A keyboard that is up and has seen the buttons released once.
    Keyboard* ShownKeyboard(int maxLength = 14) {
        // Replacing the keyboard destroys the previous one, so key pointers taken from it must not
        // be kept.
        keyboard.reset(new Keyboard(maxLength));
        keyboard->Show();
        // The slide takes 36 steps to come within a pixel of its end, so 40 leave the keyboard up.
        Steps(40);
        return keyboard.get();
    }

    void Steps(int n) {
        for (int i = 0; i < n; ++i) keyboard->Step();
    }

    void Press(int buttons) {
        SceneTest::Press(buttons, [this] { Steps(1); });
    }

    void PressDirection(int direction) { Press(DIRECTION_BUTTONS[direction]); }

    void TouchDown(float x, float y) { HoldTouch(x, y); }
    void TouchUp() { LiftTouch(); }

    void Tap(float x, float y) {
        HoldTouch(x, y);
        Steps(1);
        LiftTouch();
        // This step lets the keyboard see the lifted touch; without it the next tap would pass for
        // the same touch still held.
        Steps(1);
    }

    char Selected() {
        Key* key = keyboard->GetSelectedKey();
        // The question mark stands for "no key selected", so a failed expectation prints a
        // character instead of following a null pointer.
        return key == nullptr ? '?' : key->GetCharacter();
    }

    // The key stays owned by the keyboard; null means no key carries the character.
    Key* KeyOf(char c) {
        for (const std::unique_ptr<Key>& key : keyboard->GetKeys())
            if (key->GetCharacter() == c) return key.get();
        return nullptr;
    }

    // Selects a key with the buttons by walking from Q.
    void SelectByButtons(const std::vector<int>& pathFromQ) {
        // With nothing selected, this press only lights Q and does not move. The walk therefore
        // has to begin without a selection.
        PressDirection(DOWN);
        for (int direction : pathFromQ) PressDirection(direction);
    }

    std::unique_ptr<Keyboard> keyboard;
};

TEST(KeyTest, EdgesOfAKeyBelongToItOnlyOnTheTopAndLeft) {
    // The key is 28 pixels wide and high, so it covers x from 12 up to but not including 40, and y
    // from 120 up to but not including 148. Neighbouring keys can thus touch without both claiming
    // a point.
    Key key('Q', 12, 120, Key::NORMAL, "WQQA");
    struct Case {
        float x, y;
        bool hit;
    } cases[] = {
        {12, 120, true},    {39.9f, 147.9f, true}, {40, 130, false}, {20, 148, false},
        {11.9f, 130, false}, {20, 119.9f, false},
    };
    for (const Case& c : cases) {
        zel::Vector2f p(c.x, c.y);
        EXPECT_EQ(key.Collide(p), c.hit) << c.x << "," << c.y;
    }
}

TEST(KeyTest, SizeAndHighlightFollowTheKind) {
    struct Case {
        Key::KeyType type;
        float width;
        std::string picture;
    } cases[] = {
        {Key::NORMAL, 28, "key normal selected"},
        {Key::BACKSPACE, 50, "key backspace selected"},
        {Key::RETURN, 73, "key return selected"},
        {Key::SPACE, 178, "key space selected"},
    };
    for (const Case& c : cases) {
        Key key('X', 0, 0, c.type, "XXXX");
        // Half a pixel inside the right edge must hit and the edge itself must miss, which pins
        // the width exactly. The 27.5 stays within the common height of 28.
        zel::Vector2f inside(c.width - 0.5f, 27.5f), outside(c.width, 10);
        EXPECT_TRUE(key.Collide(inside)) << c.picture;
        EXPECT_FALSE(key.Collide(outside)) << c.picture;
        EXPECT_EQ(key.GetImageName(), c.picture);
    }
}

TEST(KeyTest, LinksOutsideTheFourDirectionsAreZero) {
    Key key('Z', 42, 180, Key::NORMAL, "XAZ ");
    EXPECT_EQ(key.GetLinkCharacter(RIGHT), 'X');
    EXPECT_EQ(key.GetLinkCharacter(DOWN), ' ');
    EXPECT_EQ(key.GetLinkCharacter(4), 0);
    EXPECT_EQ(key.GetLinkCharacter(-1), 0);
    // A link string may be shorter than four characters; the directions it does not reach give 0
    // too.
    Key shortLinks('A', 0, 0, Key::NORMAL, "S");
    EXPECT_EQ(shortLinks.GetLinkCharacter(UP), 0);
}

TEST_F(KeyboardTest, DirectionButtonsWalkTheNeighbours) {
    ShownKeyboard();
    // The first press, whatever its direction, only lights Q.
    struct Move {
        int direction;
        char expected;
    } walk[] = {
        {RIGHT, 'Q'}, {UP, 'Q'},   {LEFT, 'Q'},  {RIGHT, 'W'}, {DOWN, 'S'},  {DOWN, 'X'},
        {DOWN, ' '},  {UP, 'B'},   {DOWN, ' '},  {LEFT, 'Z'},  {UP, 'A'},    {LEFT, 'A'},
        {DOWN, 'Z'},  {DOWN, ' '}, {RIGHT, '\n'}, {RIGHT, '\n'}, {DOWN, '\n'}, {UP, '\b'},
        {RIGHT, '\b'}, {UP, 'L'},  {RIGHT, 'L'}, {DOWN, '\b'}, {LEFT, 'M'},  {DOWN, '\n'},
        {LEFT, ' '},  {UP, 'B'},   {UP, 'G'},    {UP, 'T'},    {UP, 'T'},    {RIGHT, 'Y'},
        {RIGHT, 'U'}, {RIGHT, 'I'}, {RIGHT, 'O'}, {RIGHT, 'P'}, {RIGHT, 'P'}, {UP, 'P'},
        {DOWN, 'L'},  {LEFT, 'K'}, {DOWN, 'M'},  {RIGHT, '\b'}, {LEFT, 'M'}, {UP, 'J'},
    };
    for (const Move& move : walk) {
        PressDirection(move.direction);
        EXPECT_EQ(Selected(), move.expected) << "direction " << move.direction;
    }
}

TEST_F(KeyboardTest, DownFromTheBottomLettersReachesTheSpaceBar) {
    ShownKeyboard();
    for (char c : std::string("ZXCVBN")) {
        Key* key = KeyOf(c);
        ASSERT_NE(key, nullptr) << c;
        EXPECT_EQ(key->GetLinkCharacter(DOWN), ' ') << c;
    }
}

TEST_F(KeyboardTest, LaterDirectionWinsWhenSeveralAreHeld) {
    struct Case {
        int buttons;
        char fromS;
    } cases[] = {
        {zel::Key::Right | zel::Key::Up, 'W'},
        {zel::Key::Up | zel::Key::Left, 'A'},
        {zel::Key::Left | zel::Key::Down, 'X'},
        {zel::Key::Right | zel::Key::Up | zel::Key::Left | zel::Key::Down, 'X'},
    };
    for (const Case& c : cases) {
        ShownKeyboard();
        // From Q, down leads to A and right to S, a key with a different neighbour above, to the
        // left and below.
        SelectByButtons({DOWN, RIGHT}); // S
        ASSERT_EQ(Selected(), 'S');
        Press(c.buttons);
        EXPECT_EQ(Selected(), c.fromS) << c.buttons;
    }
}

TEST_F(KeyboardTest, HeldButtonActsOnceUntilAllAreReleased) {
    ShownKeyboard();
    PressDirection(RIGHT); // Q
    // One held button over five steps moves a single key, from Q to W.
    Hold(zel::Key::Right);
    Steps(5);
    EXPECT_EQ(Selected(), 'W');
    // Another button held meanwhile keeps the latch closed.
    Hold(zel::Key::Space);
    Steps(2);
    Hold(zel::Key::Right);
    Steps(2);
    EXPECT_EQ(Selected(), 'W');
    // A step with no button held opens the latch, and the next press moves on from W to E.
    Hold(0);
    Steps(1);
    PressDirection(RIGHT);
    EXPECT_EQ(Selected(), 'E');

    Hold(zel::Key::LControl);
    Steps(5);
    EXPECT_EQ(keyboard->GetText(), "E");
}

TEST_F(KeyboardTest, ButtonsTypeDeleteAndFinish) {
    ShownKeyboard();
    // Nothing selected: LControl types nothing, LAlt still deletes.
    keyboard->SetText("AB");
    Press(zel::Key::LControl);
    EXPECT_EQ(keyboard->GetText(), "AB");
    Press(zel::Key::LAlt);
    EXPECT_EQ(keyboard->GetText(), "A");
    Press(zel::Key::LAlt);
    // The text is already empty here, so this extra delete must do nothing.
    Press(zel::Key::LAlt);
    EXPECT_EQ(keyboard->GetText(), "");

    SelectByButtons({RIGHT}); // W
    Press(zel::Key::LControl);
    Press(zel::Key::LControl);
    EXPECT_EQ(keyboard->GetText(), "WW");

    PressDirection(DOWN); // S
    PressDirection(DOWN); // X
    PressDirection(DOWN); // space bar
    Press(zel::Key::LControl);
    EXPECT_EQ(keyboard->GetText(), "WW ");
    PressDirection(RIGHT); // return
    PressDirection(UP);    // backspace key
    // LControl acts on the selected key. On the backspace key it removes the trailing blank,
    // turning "WW " into "WW".
    Press(zel::Key::LControl);
    EXPECT_EQ(keyboard->GetText(), "WW");
    EXPECT_FALSE(keyboard->IsDone());
    PressDirection(DOWN); // return
    Press(zel::Key::LControl);
    EXPECT_TRUE(keyboard->IsDone());
    // The return key finishes the input without adding its own line feed to the text.
    EXPECT_EQ(keyboard->GetText(), "WW");
}

TEST_F(KeyboardTest, TouchTypesOnTouchDownAndLightsTheKeyWhileHeld) {
    ShownKeyboard();
    // Q's corner is at (12, 120), so this point lies one pixel inside it.
    TouchDown(13, 121); // Q
    Steps(1);
    EXPECT_EQ(keyboard->GetText(), "Q");
    Steps(5);
    EXPECT_EQ(keyboard->GetText(), "Q") << "a held touch types once";
    EXPECT_EQ(Selected(), 'Q');
    TouchUp();
    Steps(1);
    EXPECT_EQ(keyboard->GetSelectedKey(), nullptr);

    Tap(60, 212);  // space bar
    Tap(283, 140); // P, bottom row of its key
    EXPECT_EQ(keyboard->GetText(), "Q P");
    Tap(253, 181); // backspace
    EXPECT_EQ(keyboard->GetText(), "Q ");
    EXPECT_FALSE(keyboard->IsDone());
    Tap(300, 230); // return
    EXPECT_TRUE(keyboard->IsDone());
    EXPECT_EQ(keyboard->GetText(), "Q ");
}

TEST_F(KeyboardTest, TouchBesideEveryKeySelectsAndTypesNothing) {
    ShownKeyboard();
    // Starting from a selected key shows that a touch between the keys also clears a selection
    // made with the buttons.
    SelectByButtons({RIGHT});
    ASSERT_EQ(Selected(), 'W');
    for (zel::Vector2f p : {zel::Vector2f(5, 125), zel::Vector2f(40, 130), zel::Vector2f(160, 60),
                            zel::Vector2f(20, 215), zel::Vector2f(310, 150)}) {
        TouchDown(p.x, p.y);
        Steps(1);
        EXPECT_EQ(keyboard->GetSelectedKey(), nullptr) << p.x << "," << p.y;
        TouchUp();
        Steps(1);
    }
    EXPECT_EQ(keyboard->GetText(), "");
}

TEST_F(KeyboardTest, BackspaceOnEmptyTextKeepsItEmpty) {
    ShownKeyboard();
    Tap(253, 181);
    Press(zel::Key::LAlt);
    EXPECT_EQ(keyboard->GetText(), "");
}

TEST_F(KeyboardTest, InputHeldWhenCreatedWaitsForRelease) {
    // Buttons and touch are down before the keyboard exists, so its latches have to start closed.
    // Otherwise the input that opened the keyboard would also select, delete or type.
    Hold(zel::Key::Down | zel::Key::LAlt);
    TouchDown(13, 121);
    keyboard.reset(new Keyboard(14));
    keyboard->SetText("AB");
    keyboard->Show();
    Steps(40);
    EXPECT_EQ(keyboard->GetSelectedKey(), nullptr);
    EXPECT_EQ(keyboard->GetText(), "AB");

    Hold(0);
    TouchUp();
    Steps(1);
    Tap(13, 121);
    // Lifting the tap cleared the selection, so this press lights Q again and does not move down
    // to A.
    PressDirection(DOWN);
    EXPECT_EQ(keyboard->GetText(), "ABQ");
    EXPECT_EQ(Selected(), 'Q');
}

TEST_F(KeyboardTest, CharacterPastTheLimitShowsForTenStepsThenGoes) {
    ShownKeyboard(3);
    keyboard->SetText("ABC");
    TouchDown(13, 121);
    Steps(1);
    TouchUp();
    EXPECT_EQ(keyboard->GetText(), "ABCQ");
    // The step that typed Q is not counted: after nine more steps the surplus character still
    // shows, and the tenth removes it.
    Steps(9);
    EXPECT_EQ(keyboard->GetText(), "ABCQ");
    Steps(1);
    EXPECT_EQ(keyboard->GetText(), "ABC");
    Steps(20);
    EXPECT_EQ(keyboard->GetText(), "ABC");

    // Text set from outside beyond the limit is cut one character a step.
    keyboard->SetText("ABCDEF");
    // Three characters are too many. One step leaves five and two more leave three, without the
    // ten-step wait of a typed character.
    Steps(1);
    EXPECT_EQ(keyboard->GetText(), "ABCDE");
    Steps(2);
    EXPECT_EQ(keyboard->GetText(), "ABC");
}

TEST_F(KeyboardTest, SlidesUpInAboutThirtySixStepsAndIgnoresInputOnceHidden) {
    keyboard.reset(new Keyboard(14));
    EXPECT_FLOAT_EQ(keyboard->GetOffsetY(), 240.0f);
    Steps(3);
    Press(zel::Key::Down);
    EXPECT_EQ(keyboard->GetSelectedKey(), nullptr) << "never shown";

    keyboard->Show();
    Steps(35);
    EXPECT_GE(keyboard->GetOffsetY(), 1.0f);
    Steps(1);
    EXPECT_LT(keyboard->GetOffsetY(), 1.0f);

    keyboard->Hide();
    Hold(zel::Key::Down);
    Steps(1);
    // A single step down already covers more than nine pixels, although the slide was within one
    // pixel of its upper end.
    EXPECT_GT(keyboard->GetOffsetY(), 10.0f);
    EXPECT_EQ(keyboard->GetSelectedKey(), nullptr);
    Hold(0);
    Steps(100);
    EXPECT_GT(keyboard->GetOffsetY(), 239.0f);
    // The offset approaches 240 and must not run past it.
    EXPECT_LE(keyboard->GetOffsetY(), 240.0f);
}

TEST_F(KeyboardTest, ShownKeyboardTakesInputWhileStillComingUp) {
    keyboard.reset(new Keyboard(14));
    keyboard->Show();
    Steps(1); // the first shown step sees the buttons released
    Press(zel::Key::Up);
    // The slide is far from finished, yet the press has already selected a key.
    EXPECT_GT(keyboard->GetOffsetY(), 150.0f);
    EXPECT_EQ(Selected(), 'Q');
}

TEST_F(KeyboardTest, DrawsOnlyWhileOnScreen) {
    keyboard.reset(new Keyboard(14));
    zel::Application* app = zel::Application::GetInstance();
    // A key face in the middle of the picture: the space bar.
    auto spaceBar = [] { return Harness::PixelAt(140, 222); };
    app->GetWindow()->Clear(0, 0, 0);
    keyboard->Draw();
    Harness::Color hidden = spaceBar();
    EXPECT_EQ(hidden.r + hidden.g + hidden.b, 0);
    keyboard->Show();
    // Well over the 36 steps of the slide, so the space bar stands at its final place when it is
    // sampled.
    Steps(60);
    app->GetWindow()->Clear(0, 0, 0);
    keyboard->Draw();
    Harness::Color shown = spaceBar();
    EXPECT_GT(shown.r + shown.g + shown.b, 0);
}

} // namespace
