#include "tests/SceneGameTest.h"

#include "game/LevelTitle.h"

namespace {

using Frame = std::vector<Harness::Color>;

class SceneGameTitleTest : public SceneGameTest {
protected:
    void SetUp() override {
        SceneGameTest::SetUp();
        game->SetLevelFolder("tests/data/levels/title/");
    }

    static bool Same(const Harness::Color& a, const Harness::Color& b) {
        return a.r == b.r && a.g == b.g && a.b == b.b;
    }
    static bool IsWhite(const Harness::Color& c) { return c.r > 220 && c.g > 220 && c.b > 220; }
    static int Brightness(const Harness::Color& c) { return c.r + c.g + c.b; }
    // The number of pixels that differ between two frames.
    static int Differ(const Frame& a, const Frame& b) {
        int count = 0;
        for (size_t i = 0; i < a.size(); ++i) count += Same(a[i], b[i]) ? 0 : 1;
        return count;
    }

    Frame DrawAndRead() {
        game->Draw();
        Frame frame;
        for (int y = 0; y < 240; ++y)
            for (int x = 0; x < 320; ++x) frame.push_back(Harness::PixelAt(x, y));
        return frame;
    }
    static const Harness::Color& At(const Frame& frame, int x, int y) { return frame[y * 320 + x]; }

    // White pixels within a line of the title.
    static int WhiteIn(const Frame& frame, Text& line) {
        int left = static_cast<int>(line.GetPosition().x), top = static_cast<int>(line.GetPosition().y);
        int count = 0;
        for (int y = top; y < top + 20; ++y)
            for (int x = left; x < left + line.GetWidth(); ++x) count += IsWhite(At(frame, x, y)) ? 1 : 0;
        return count;
    }

    // Where every board object stands, in drawing order.
    std::vector<zel::Vector2f> Places() {
        std::vector<zel::Vector2f> places;
        for (Object* object : game->GetDrawList()) places.push_back(object->position);
        return places;
    }
};

TEST_F(SceneGameTitleTest, TheTitleGivesTheLevelsNumberAndTheNameFromItsFile) {
    Enter(4, 0);
    LevelTitle& title = game->GetTitle();
    EXPECT_TRUE(title.IsShowing());
    EXPECT_EQ(title.GetNumberLine().GetText(), "Level 4");
    EXPECT_EQ(title.GetNameLine().GetText(), "Night Shift");
    int namedBand = title.GetBandHeight();

    struct Case {
        const char* keys;
        const char* shown;
        Text::Size size;
    } cases[] = {
        {"name=Night Shift\r\n", "Night Shift", Text::Medium},  // a line ended the DOS way
        {"", "", Text::Medium},
        {"name=A Very Long Name For A Level Indeed\n", "A Very Long Name For A Level Indeed", Text::Small},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        zel::EventManager::GetInstance()->PushEvent(zel::RECEIVER_GAME, zel::GameEvent::ChangeLevelEvent(12));
        Play(LevelText({"BJ"}, c.keys));
        EXPECT_EQ(title.GetNumberLine().GetText(), "Level 12");
        EXPECT_EQ(title.GetNameLine().GetText(), c.shown);
        EXPECT_EQ(title.GetNameLine().GetSize(), c.size);
        EXPECT_LE(title.GetNameLine().GetWidth(), 320);
        EXPECT_GE(title.GetNameLine().GetPosition().x, 0.0f);
        // Without a name the band holds the number alone.
        if (*c.shown == '\0') {
            EXPECT_LT(title.GetBandHeight(), namedBand);
        }
    }
}

// The board of level 4 stands still (no trucks), so every frame without the
// title is the same picture.
TEST_F(SceneGameTitleTest, TheTitleIsDrawnOverTheBoardAtTheStartAndGoneAfterTwoSeconds) {
    Enter(4, 0);
    LevelTitle& title = game->GetTitle();
    Harness::RunSteps(1);  // the first step sorts the board into drawing order
    Frame start = DrawAndRead();
    Harness::RunSteps(198);
    Frame last = DrawAndRead();
    Harness::RunSteps(1);
    Frame gone = DrawAndRead();
    Harness::RunSteps(300);
    Frame later = DrawAndRead();

    EXPECT_GT(WhiteIn(start, title.GetNumberLine()), 30);
    EXPECT_GT(WhiteIn(start, title.GetNameLine()), 30);
    EXPECT_EQ(Differ(start, last), 0) << "the title stays the same for its two seconds";
    EXPECT_EQ(Differ(gone, later), 0) << "the title is gone after two seconds";
    EXPECT_GT(Differ(start, gone), 0);

    // Within the band the board is dimmed: nothing but the letters is white,
    // and the board's own pixels are darker than without the title.
    int top = title.GetBandTop(), bottom = top + title.GetBandHeight();
    int dimmed = 0;
    for (int y = top + 1; y < bottom - 1; ++y) {
        for (int x = 0; x < 320; x += 4) {
            if (Same(At(start, x, y), At(later, x, y))) continue;
            bool letter = IsWhite(At(start, x, y));
            if (!letter && Brightness(At(start, x, y)) < Brightness(At(later, x, y))) ++dimmed;
        }
        EXPECT_FALSE(IsWhite(At(start, 2, y))) << y;
    }
    EXPECT_GT(dimmed, (bottom - top - 2) * 60);
    // Outside the band the picture is untouched.
    for (int x = 0; x < 320; x += 7) {
        EXPECT_TRUE(Same(At(start, x, top - 2), At(later, x, top - 2))) << x;
        EXPECT_TRUE(Same(At(start, x, bottom + 1), At(later, x, bottom + 1))) << x;
    }
}

TEST_F(SceneGameTitleTest, ThePauseAndResultPicturesHideTheTitleAndPauseHoldsItsTime) {
    Enter(4, 0);
    LevelTitle& title = game->GetTitle();
    Harness::RunSteps(100);
    game->Pause(true);
    Harness::RunSteps(500);
    game->Draw();
    int y = title.GetBandTop() + title.GetBandHeight() / 2;
    Harness::Color paused = Harness::PixelAt(2, y);
    game->Pause(false);
    Frame resumed = DrawAndRead();
    EXPECT_TRUE(title.IsShowing());
    EXPECT_LT(Brightness(At(resumed, 2, y)), Brightness(paused));
    Harness::RunSteps(100);
    EXPECT_FALSE(title.IsShowing());
}

// The title is only drawn: trucks and crates move and the step count runs
// exactly as they do when it is taken down at once.
TEST_F(SceneGameTitleTest, PlayGoesOnBeneathTheTitleUnchanged) {
    std::vector<zel::Vector2f> withTitle, without;
    int cratesWithTitle = 0;
    for (bool hidden : {false, true}) {
        srand(5);
        Enter(5, 0);
        if (hidden) game->GetTitle().Hide();
        Harness::RunSteps(199);
        EXPECT_EQ(game->GetTitle().IsShowing(), !hidden);
        EXPECT_EQ(game->GetLevel().stepCount, 199);
        Harness::RunSteps(400);
        (hidden ? without : withTitle) = Places();
        if (!hidden) cratesWithTitle = CountOnBoard(Object::CRATE);
    }
    EXPECT_GT(cratesWithTitle, 0);
    ASSERT_EQ(withTitle.size(), without.size());
    for (size_t i = 0; i < withTitle.size(); ++i) {
        EXPECT_FLOAT_EQ(withTitle[i].x, without[i].x) << i;
        EXPECT_FLOAT_EQ(withTitle[i].y, without[i].y) << i;
    }
}

} // namespace
