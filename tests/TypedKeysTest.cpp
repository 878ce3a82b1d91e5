// The characters a desktop keyboard types into a name: what each key gives,
// and that nothing piles up while no scene takes them.

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/Application.h"
#include "devtools/Harness.h"
#include "tests/support/ProbeScene.h"

namespace {

// Makes a probe scene current on an open window, so that keys pass through the application's event
// handling and the tests can read what was typed from the window.
class TypedKeysTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Harness::OpenWindow());
        Harness::ResetInput();
        app = zel::Application::GetInstance();
        app->SetScene("probe-typing");
        window = app->GetWindow();
        // The window outlives a single test, so characters left over from an earlier one are taken
        // out first.
        window->TakeTyped();
    }

    void TearDown() override { Harness::ResetInput(); }

    zel::Application* app = nullptr;
    zel::RenderWindow* window = nullptr;
    static ProbeScene probe;
};

// Constructed before the tests start, so the scene exists when SetUp asks for it by name.
ProbeScene TypedKeysTest::probe("probe-typing");

TEST_F(TypedKeysTest, LettersSpaceBackspaceAndReturnAreTypedInTheOrderPressed) {
    struct Case {
        SDLKey key;
        const char* typed;
    } cases[] = {
        {SDLK_a, "A"},         {SDLK_z, "Z"},       {SDLK_m, "M"},        {SDLK_SPACE, " "},
        {SDLK_BACKSPACE, "\b"}, {SDLK_RETURN, "\n"}, {SDLK_KP_ENTER, "\n"}, {SDLK_0, ""},
        {SDLK_9, ""},          {SDLK_LCTRL, ""},    {SDLK_LALT, ""},      {SDLK_LSHIFT, ""},
        {SDLK_ESCAPE, ""},     {SDLK_TAB, ""},      {SDLK_UP, ""},        {SDLK_PERIOD, ""},
    };
    std::string all;
    for (const Case& c : cases) {
        Harness::PressKey(c.key);
        app->ProcessSystemEvents();
        EXPECT_EQ(window->TakeTyped(), c.typed) << SDL_GetKeyName(c.key);
        EXPECT_EQ(window->TakeTyped(), "") << "taking empties the queue";
        Harness::ReleaseKey(c.key);
        app->ProcessSystemEvents();
        EXPECT_EQ(window->TakeTyped(), "") << "a release types nothing";
        all += c.typed;
    }
    // The same keys again, now all pressed and released before the events are processed once: the
    // characters must queue up in order, "AZM \b\n\n", with nothing from the other keys.
    for (const Case& c : cases) {
        Harness::PressKey(c.key);
        Harness::ReleaseKey(c.key);
    }
    app->ProcessSystemEvents();
    EXPECT_EQ(window->TakeTyped(), all);
}

TEST_F(TypedKeysTest, WhatNoSceneTakesIsGoneAfterTheStep) {
    for (int i = 0; i < 200; ++i) Harness::PressKey(i % 2 ? SDLK_q : SDLK_SPACE);
    Harness::RunSteps(1);
    EXPECT_EQ(window->TakeTyped(), "");

    // A scene stepping in the same step still finds them.
    std::string seen;
    probe.onStep = [&](int) { seen += window->TakeTyped(); };
    Harness::PressKey(SDLK_o);
    Harness::PressKey(SDLK_k);
    // Two steps but one "OK": the first step takes the characters, so the second must find none.
    Harness::RunSteps(2);
    // The function refers to the local string, while the static probe lives on, so it must be
    // removed before the test returns.
    probe.onStep = nullptr;
    EXPECT_EQ(seen, "OK");
}

} // namespace
