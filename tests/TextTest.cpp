/*
 * Checks how Text measures and draws strings from glyph pictures, by comparing widths with the
 * pictures' widths and comparing captured screen pixels. A drawing test paints a string, captures
 * a box, clears the window to the same colour and paints the expected equivalent, so equal
 * captures mean equal drawing. The last test goes through a scene and the application instead, to
 * see the frame rate overlay come and go with a key.
 */
#include "ui/Text.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/Application.h"
#include "engine/ResourceManager.h"
#include "devtools/Harness.h"
#include "tests/support/ProbeScene.h"

namespace {

using Pixels = std::vector<int>;

// The screen's pixels in a box, packed as 0xRRGGBB.
Pixels Capture(int x0, int y0, int w, int h) {
    Pixels pixels;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) {
            Harness::Color c = Harness::PixelAt(x, y);
            pixels.push_back(c.r << 16 | c.g << 8 | c.b);
        }
    return pixels;
}

class TextTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Harness::OpenWindow());
        store = zel::ResourceManager::GetInstance();
        window = zel::Application::GetInstance()->GetWindow();
        window->Clear(0, 0, 64);
        // The width checks are built from glyph widths, so without the pictures they would compare
        // nothing useful; stopping here names the real cause.
        ASSERT_GT(GlyphWidth('A', Text::Small), 0) << "the font pictures are missing";
    }

    int GlyphWidth(char c, Text::Size size) { return store->GetImage(Text::GlyphKey(c, size)).GetWidth(); }

    zel::ResourceManager* store = nullptr;
    zel::RenderWindow* window = nullptr;
};

TEST_F(TextTest, WidthAdvancesByGlyphWidthLessTheOverlapOfItsSize) {
    struct Case {
        Text::Size size;
        int overlap;
    };
    for (Case c : {Case{Text::Small, 1}, Case{Text::Medium, 2}, Case{Text::Large, 3}}) {
        Text text("AB", 0, 0, c.size);
        // The overlap is taken off once per character, the last one included: glyphs 8 and 7 wide
        // in Small would give 8 + 7 - 2 = 13.
        EXPECT_EQ(text.GetWidth(), GlyphWidth('A', c.size) + GlyphWidth('B', c.size) - 2 * c.overlap);
    }
    EXPECT_EQ(Text("", 0, 0, Text::Large).GetWidth(), 0);
}

TEST_F(TextTest, LowerCaseUsesTheCapitalGlyphs) {
    Text lower("dockvolt 42", 20, 30, Text::Medium);
    Text upper("DOCKVOLT 42", 20, 30, Text::Medium);
    EXPECT_EQ(lower.GetWidth(), upper.GetWidth());
    lower.Draw();
    Pixels drawnLower = Capture(20, 30, 200, 30);
    // Without this the capitals would be painted over the first text, and pixels left from it
    // could hide a difference.
    window->Clear(0, 0, 64);
    upper.Draw();
    EXPECT_EQ(Capture(20, 30, 200, 30), drawnLower);
    EXPECT_EQ(Text::GlyphKey('q', Text::Small), "Q small");
    EXPECT_EQ(Text::GlyphKey(',', Text::Medium), ", medium");
}

TEST_F(TextTest, CharacterWithoutGlyphDrawsNothingAndStepsBackByTheOverlap) {
    EXPECT_FALSE(store->HasImage(Text::GlyphKey('!', Text::Small)));
    Text text("A!B", 10, 10, Text::Small);
    // The missing glyph adds no width but still costs its overlap of 1, so three characters take
    // off 3.
    EXPECT_EQ(text.GetWidth(), GlyphWidth('A', Text::Small) + GlyphWidth('B', Text::Small) - 3);
    text.Draw();
    Pixels together = Capture(0, 0, 80, 40);

    window->Clear(0, 0, 64);
    Text("A", 10, 10, Text::Small).Draw();
    // The pen stands 2 short of A's full width: 1 for A's own overlap and 1 for the character
    // without a glyph.
    Text("B", 10.0f + GlyphWidth('A', Text::Small) - 2, 10, Text::Small).Draw();
    EXPECT_EQ(Capture(0, 0, 80, 40), together);
}

TEST_F(TextTest, GlyphsAreDrawnAtThePenWithTheirTopLeftCorner) {
    Text text("HI", 100, 50, Text::Large);
    text.Draw();
    Pixels together = Capture(90, 40, 100, 60);
    // Read from a corner the text does not reach, so the comparison does not depend on how the
    // window stores the clear colour.
    const int background = Capture(319, 239, 1, 1)[0];
    EXPECT_NE(together, Pixels(together.size(), background)) << "nothing was drawn";

    window->Clear(0, 0, 64);
    Text("H", 100, 50, Text::Large).Draw();
    Text("I", 100.0f + GlyphWidth('H', Text::Large) - 3, 50, Text::Large).Draw();
    EXPECT_EQ(Capture(90, 40, 100, 60), together);
    // Nothing above or left of the position.
    EXPECT_EQ(Capture(90, 49, 100, 1), Pixels(100, background));
    EXPECT_EQ(Capture(99, 50, 1, 50), Pixels(50, background));
}

TEST_F(TextTest, SetSizeIgnoresValuesOutsideTheThreeSizes) {
    Text text("A", 0, 0, Text::Medium);
    text.SetSize(static_cast<Text::Size>(3));
    EXPECT_EQ(text.GetSize(), Text::Medium);
    text.SetSize(static_cast<Text::Size>(-1));
    EXPECT_EQ(text.GetSize(), Text::Medium);
    text.SetSize(Text::Large);
    EXPECT_EQ(text.GetSize(), Text::Large);
}

// A scene that paints the screen one flat colour, so the overlay stands out.
class FlatScene : public ProbeScene {
public:
    FlatScene() : ProbeScene("text-flat") {}
    void Draw() override { zel::Application::GetInstance()->GetWindow()->Clear(0, 0, 64); }
};

TEST_F(TextTest, FrameRateShowsWhileBackspaceIsHeld) {
    // Static because the scene stays set in the application when the test ends; a local object
    // would be gone by then.
    static FlatScene flat;
    zel::Application* app = zel::Application::GetInstance();
    app->SetScene("text-flat");
    Harness::ResetInput();
    Harness::DrawFrame();
    const Pixels empty(60 * 12, Capture(319, 239, 1, 1)[0]);
    EXPECT_EQ(Capture(0, 0, 60, 12), empty);

    Harness::PressKey(SDLK_BACKSPACE);
    app->ProcessSystemEvents();  // the overlay reads the live key state
    Harness::DrawFrame();
    EXPECT_NE(Capture(0, 0, 60, 12), empty);

    Harness::ReleaseKey(SDLK_BACKSPACE);
    Harness::RunSteps(1);
    Harness::DrawFrame();
    EXPECT_EQ(Capture(0, 0, 60, 12), empty);
}

} // namespace
