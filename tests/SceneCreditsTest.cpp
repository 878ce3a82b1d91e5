/*
 * Drives the credits scene and checks where its lines are placed, how far they scroll, which
 * inputs end it and when the text becomes visible. The fixture makes credits the current scene
 * before each test and leaves it for another afterwards. Tests fake input by setting the window's
 * key and mouse fields, then step the scene directly, since a change of input is noticed only in a
 * step.
 */
#include "scenes/SceneCredits.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/EventManager.h"
#include "engine/ResourceManager.h"
#include "tests/support/EventQueue.h"
#include "devtools/Harness.h"
#include "tests/support/SceneTest.h"

namespace {

class SceneCreditsTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        app->SetScene("credits");
    }

    void TearDown() override {
        SceneTest::TearDown();
        app->SetScene("splash");
    }

    void Step(int n = 1) {
        for (int i = 0; i < n; ++i) credits->Step();
    }

    float LastY() { return credits->GetTexts().back().GetPosition().y; }
};

TEST_F(SceneCreditsTest, LinesStackBelowTheScreenByTheirSize) {
    // Clears the real credits so that the first case starts the stack. Each line's own size sets
    // the gap above it: 10 for large, 50 for medium, 25 for small. From 375, a large line lands at
    // 385 and a small one after it at 410.
    credits->Terminate();
    struct Case {
        const char* text;
        Text::Size size;
        bool centred;
        float y;
        float x; // -1: centred
    } cases[] = {
        {"CREDITS", Text::Large, true, 250, -1},  {"", Text::Medium, false, 300, 60},
        {"Producer", Text::Medium, false, 350, 60}, {"Somebody", Text::Small, false, 375, 100},
        {"Big", Text::Large, false, 385, 30},     {"Middle", Text::Small, true, 410, -1},
        {"Wide", Text::Medium, true, 460, -1},
    };
    for (const Case& c : cases) {
        credits->AddText(c.text, c.size, c.centred);
        Text& line = credits->GetTexts().back();
        EXPECT_EQ(line.GetText(), c.text);
        EXPECT_EQ(line.GetSize(), c.size) << c.text;
        EXPECT_FLOAT_EQ(line.GetPosition().y, c.y) << c.text;
        float x = c.x >= 0 ? c.x : 160.0f - line.GetWidth() / 2.0f;
        EXPECT_FLOAT_EQ(line.GetPosition().x, x) << c.text;
    }
}

TEST_F(SceneCreditsTest, TheCreditsFitTheScreenInTheirFont) {
    std::vector<Text>& lines = credits->GetTexts();
    ASSERT_EQ(lines.size(), 45u);
    EXPECT_EQ(lines.front().GetText(), "CREDITS");
    EXPECT_FLOAT_EQ(lines.front().GetPosition().y, 250.0f);
    EXPECT_FLOAT_EQ(LastY(), 1825.0f);
    zel::ResourceManager* store = zel::ResourceManager::GetInstance();
    for (Text& line : lines) {
        EXPECT_GE(line.GetPosition().x, 0.0f) << line.GetText();
        EXPECT_LE(line.GetPosition().x + line.GetWidth(), 320.0f) << line.GetText();
        // An unknown key gives a placeholder of zero width, so a character without a glyph would
        // vanish silently unless looked for here.
        for (char c : line.GetText())
            EXPECT_TRUE(store->HasImage(Text::GlyphKey(c, line.GetSize())))
                << "no glyph for '" << c << "' in " << line.GetText();
    }

}

TEST_F(SceneCreditsTest, ScrollsForAboutAMinuteThenStopsWithTheLastLineMidScreen) {
    // At 0.3 a step the last line has moved 1680, from 1825 to 145, so it is still short of its
    // stop at 120.
    Step(5600);
    EXPECT_GT(LastY(), 120.0f) << "still scrolling";
    float firstY = credits->GetTexts().front().GetPosition().y;
    // The wide tolerance leaves room for float rounding added up over thousands of steps.
    EXPECT_NEAR(firstY, 250.0f - 0.3f * 5600, 1.0f);
    Step(200);
    float stopped = LastY();
    EXPECT_LE(stopped, 120.0f);
    // The last step may overshoot 120 by less than 0.3; the bound allows slightly more for
    // rounding.
    EXPECT_GT(stopped, 119.6f);
    Step(500);
    EXPECT_FLOAT_EQ(LastY(), stopped);
    EXPECT_FALSE(AskedToQuit());
}

TEST_F(SceneCreditsTest, ANewPressQuitsAndOnlyTheQuittingInputsDo) {
    // Held from the menu: ignored until released.
    window->keys = zel::Key::Return;
    // Starts the scene again with Return already down, so the key counts as held and not as a new
    // press.
    app->SetScene("credits");
    Step(20);
    EXPECT_FALSE(AskedToQuit());
    window->keys = 0;
    // The scene needs a step with nothing down to see the release.
    Step();
    for (zel::Key::Code other : {zel::Key::Up, zel::Key::Down, zel::Key::Left, zel::Key::Right,
                                 zel::Key::Backspace, zel::Key::Tab}) {
        window->keys = static_cast<uint16_t>(other);
        Step(2);
    }
    window->keys = 0;
    Step();
    EXPECT_FALSE(AskedToQuit());

    for (zel::Key::Code quit : {zel::Key::Escape, zel::Key::Return, zel::Key::LControl,
                                zel::Key::LShift, zel::Key::Space, zel::Key::LAlt}) {
        window->keys = static_cast<uint16_t>(quit);
        Step(3);
        EXPECT_TRUE(AskedToQuit()) << quit;
        window->keys = 0;
        Step();
    }
    window->mouseButtonDown = true;
    Step();
    EXPECT_TRUE(AskedToQuit()) << "touch";
    window->mouseButtonDown = false;
}

TEST_F(SceneCreditsTest, LinesShowOnlyOnceTheyEnterTheScreen) {
    zel::Sprite background(zel::ResourceManager::GetInstance()->GetImage("general"));
    window->Clear(0, 0, 0);
    window->Draw(background);
    std::vector<int> plain;
    // Only a strip at the bottom is sampled, where rising lines appear first. Both samples go row
    // by row, so equal vectors mean equal red values at each pixel.
    for (int y = 200; y < 240; ++y)
        for (int x = 100; x < 220; ++x) plain.push_back(Harness::PixelAt(x, y).r);
    auto bottom = [] {
        std::vector<int> seen;
        for (int y = 200; y < 240; ++y)
            for (int x = 100; x < 220; ++x) seen.push_back(Harness::PixelAt(x, y).r);
        return seen;
    };
    credits->Draw();
    EXPECT_EQ(bottom(), plain) << "every line is still below the screen";
    Step(100); // "CREDITS" at y 220
    credits->Draw();
    EXPECT_NE(bottom(), plain);
}

} // namespace
