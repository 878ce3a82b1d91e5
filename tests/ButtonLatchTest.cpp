#include "engine/ButtonLatch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Key.h"
#include "engine/RenderWindow.h"

namespace {

using zel::Key;

// One step of input: the keys held and whether the screen is touched.
struct Held {
    int keys;
    bool touch;
};

void Show(zel::RenderWindow& window, const Held& held) {
    window.keys = static_cast<uint16_t>(held.keys);
    window.mouseButtonDown = held.touch;
}

// A press is taken once, in the step it goes down, and only after a step
// with none of the set held; keys outside the set neither count nor close it.
TEST(ButtonLatchTest, APressIsTakenInTheStepItGoesDownAfterAStepWithTheSetReleased) {
    struct Case {
        const char* what;
        int keys;
        bool touch;
        bool closed;
        std::vector<Held> steps;
        std::string taken;  // one letter per step: 'x' taken, '.' not
    } cases[] = {
        {"held from the start, closed", Key::LControl, false, true,
         {{Key::LControl, false}, {Key::LControl, false}, {0, false}, {Key::LControl, false}}, "...x"},
        {"held from the start, open", Key::LControl, false, false,
         {{Key::LControl, false}, {Key::LControl, false}, {0, false}, {Key::LControl, false}}, "x..x"},
        {"one key of the set after another", Key::LAlt | Key::LControl, false, false,
         {{Key::LAlt, false}, {Key::LControl, false}, {0, false}, {Key::LControl, false}}, "x..x"},
        {"keys outside the set", Key::Escape, false, false,
         {{Key::Return, false}, {Key::Return | Key::Escape, false}, {Key::Return, false}, {Key::Escape, false}},
         ".x.x"},
        {"a touch", 0, true, false, {{0, true}, {0, true}, {0, false}, {0, true}}, "x..x"},
        {"a touch that does not count", Key::Return, false, false, {{0, true}, {Key::Return, true}}, ".x"},
        {"a touch then a key of the set", Key::ACTION_BUTTONS, true, true,
         {{0, false}, {0, true}, {Key::Space, true}, {Key::Space, false}, {0, false}, {Key::Escape, false}},
         ".x...x"},
    };
    for (const Case& c : cases) {
        zel::RenderWindow window;
        zel::ButtonLatch latch(c.keys, c.touch, c.closed);
        std::string taken;
        for (const Held& held : c.steps) {
            Show(window, held);
            taken += latch.TakePress(window) ? 'x' : '.';
        }
        EXPECT_EQ(taken, c.taken) << c.what;
    }
}

// A scene that reads several buttons of the set in one step: all see the
// latch as the step before left it.
TEST(ButtonLatchTest, SeveralButtonsOfTheSetAreReadInOneStepBeforeItIsRemembered) {
    zel::RenderWindow window;
    zel::ButtonLatch latch(Key::Return | Key::Escape | Key::Up, false);
    Show(window, {Key::Return | Key::Up, false});
    EXPECT_FALSE(latch.IsPressed(window, Key::Return)) << "closed at the start";
    latch.Remember(window);
    Show(window, {0, false});
    latch.Remember(window);
    Show(window, {Key::Return | Key::Up, false});
    EXPECT_TRUE(latch.IsPressed(window, Key::Return));
    EXPECT_TRUE(latch.IsPressed(window, Key::Up));
    EXPECT_FALSE(latch.IsPressed(window, Key::Escape));
    latch.Remember(window);
    EXPECT_FALSE(latch.IsPressed(window, Key::Return));
    EXPECT_TRUE(latch.IsAnyHeld(window));
}

// A latch closed only by the press that acted: a press that did nothing
// leaves it open, and it opens again only once all of the set is let go.
TEST(ButtonLatchTest, ALatchClosedByActingOpensOnlyWhenTheWholeSetIsLetGo) {
    zel::RenderWindow window;
    zel::ButtonLatch latch(Key::Left | Key::Right, true, false);
    Show(window, {Key::Left, false});
    latch.OpenIfReleased(window);
    EXPECT_TRUE(latch.IsOpen()) << "held but not acted on";
    latch.Close();
    Show(window, {Key::Right, false});
    latch.OpenIfReleased(window);
    EXPECT_FALSE(latch.IsOpen());
    Show(window, {0, true});
    latch.OpenIfReleased(window);
    EXPECT_FALSE(latch.IsOpen()) << "the touch is one of the set";
    Show(window, {Key::Up, false});
    latch.OpenIfReleased(window);
    EXPECT_TRUE(latch.IsOpen());
}

} // namespace
