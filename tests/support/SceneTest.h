#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "engine/Application.h"
#include "engine/RenderWindow.h"
#include "engine/ResourceManager.h"
#include "tests/support/EventQueue.h"
#include "devtools/Harness.h"

// The fixture the scenes' tests start from: the headless window open, the
// store loaded, no input held and no event waiting, and the same clean slate
// after each test.
//
// Input can also be set by hand on the window's state, for tests that step a
// scene directly: the next step then sees exactly the buttons and the touch
// given, at fractional coordinates too.
class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Harness::OpenWindow());
        zel::ResourceManager::GetInstance();
        app = zel::Application::GetInstance();
        window = app->GetWindow();
        Harness::ResetInput();
        EventQueue::Drain();
    }

    void TearDown() override {
        Harness::ResetInput();
        EventQueue::Drain();
    }

    void Hold(int buttons) { window->keys = static_cast<uint16_t>(buttons); }
    void HoldTouch(float x, float y) {
        window->mouseX = x;
        window->mouseY = y;
        window->mouseButtonDown = true;
    }
    void LiftTouch() { window->mouseButtonDown = false; }

    // The buttons held for one step, then released for one.
    void Press(int buttons, const std::function<void()>& step) {
        Hold(buttons);
        step();
        Hold(0);
        step();
    }

    // Whether the application was asked for the scene since the last look;
    // the events are taken.
    static bool AskedFor(const std::string& scene) {
        bool asked = false;
        for (const QueuedEvent& event : EventQueue::Take())
            asked = asked || (event.receiver == zel::RECEIVER_APPLICATION &&
                              event.type == zel::GameEvent::CHANGE_SCENE && event.text == scene);
        return asked;
    }
    static bool AskedToQuit() {
        bool asked = false;
        for (const QueuedEvent& event : EventQueue::Take())
            asked = asked || (event.receiver == zel::RECEIVER_APPLICATION && event.type == zel::GameEvent::QUIT);
        return asked;
    }

    zel::Application* app = nullptr;
    zel::RenderWindow* window = nullptr;
};
