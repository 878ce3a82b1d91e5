#include "tests/SceneGameTest.h"

namespace {

using SceneGameGeometryTest = SceneGameTest;

TEST_F(SceneGameGeometryTest, BoardPointsLandOnTheSlantedDiamond) {
    struct Case {
        float x, y, screenX, screenY;
    } cases[] = {
        {0, 0, -200, 120}, {18, 0, 160, -60}, {9, 9, 160, 120}, {0, 18, 160, 300}, {18, 18, 520, 120},
        {1, 0, -180, 110}, {0, 1, -180, 130}, {9.5f, 9, 170, 115},
    };
    for (const Case& c : cases) {
        zel::Vector2f screen = ScreenOf(c.x, c.y);
        EXPECT_FLOAT_EQ(screen.x, c.screenX) << c.x << "," << c.y;
        EXPECT_FLOAT_EQ(screen.y, c.screenY) << c.x << "," << c.y;
    }
    zel::Vector2f a(3, 4), b(0, 0);
    EXPECT_FLOAT_EQ(game->GetDistanceSQ(a, b), 25.0f);
    EXPECT_FLOAT_EQ(game->GetDistanceSQ(b, a), 25.0f);
}

// Switches at (9, 9) and (10, 9); a fixed belt at (5, 9), a gate at (5, 8).
const std::string kTwoSwitches = LevelText({"", "", "", "", "", "", "", "", "AAAAAJ", "AAAAABAAAFF"});

TEST_F(SceneGameGeometryTest, ATouchPicksTheNearestSwitchWithinThirtyPixels) {
    Play(kTwoSwitches);
    Object* first = At(9, 9);
    Object* second = At(10, 9);
    struct Case {
        float x, y;
        Object* picked;
    } cases[] = {
        {160, 120, first},     // on the first switch
        {190, 120, second},    // exactly 30 from the first, 20 from the second
        {170, 115, first},     // halfway: the earlier in the list stays
        {129.9f, 120, nullptr},// 30.1 from the first
        {130.1f, 120, first},  // 29.9 from the first
        {75, 155, nullptr},    // near the fixed belt and the gate only
    };
    for (const Case& c : cases) {
        zel::Vector2f touch(c.x, c.y);
        EXPECT_EQ(game->FindClickedObject(touch), c.picked) << c.x << "," << c.y;
    }
    zel::Vector2f exactly(130, 120);
    EXPECT_EQ(game->FindClickedObject(exactly), nullptr);
}

TEST_F(SceneGameGeometryTest, TheCursorStartsOnTheFirstSwitchAndStaysWithoutOneInItsCone) {
    zel::Vector2f right(1, 0);
    Play(LevelText({"B"}));
    EXPECT_EQ(game->FindNeighborObject(nullptr, right), nullptr);

    Play(kTwoSwitches);
    zel::Vector2f left(-1, 0), up(0, -1);
    EXPECT_EQ(game->FindNeighborObject(nullptr, left), At(9, 9));
    EXPECT_EQ(game->FindNeighborObject(At(9, 9), right), At(10, 9));
    EXPECT_EQ(game->FindNeighborObject(At(10, 9), left), At(9, 9));
    EXPECT_EQ(game->FindNeighborObject(At(9, 9), up), At(9, 9));
}

TEST_F(SceneGameGeometryTest, TheCursorWeighsTheAngleAgainstTheDistance) {
    // From (5, 5): straight ahead at distance 3, at 45 degrees at distance 1,
    // and one just outside the cone at distance 1.
    Play(LevelText({"", "", "", "", "", "AAAAAFAAF", "AAAAAAF", "", "", "", "", "", "", "", ""}));
    Object* current = At(5, 5);
    zel::Vector2f right(1, 0);
    EXPECT_EQ(game->FindNeighborObject(current, right), At(8, 5));

    // Directions whose cosine to (1, 0) is exactly 0.7 are outside the cone.
    zel::Vector2f tilted(0.7f, 0.71414286f);
    Play(LevelText({"", "", "", "", "", "AAAAAFF"}));
    EXPECT_EQ(game->FindNeighborObject(At(5, 5), tilted), At(5, 5));
    zel::Vector2f lessTilted(0.71f, 0.70420169f);
    EXPECT_EQ(game->FindNeighborObject(At(5, 5), lessTilted), At(6, 5));
}

} // namespace
