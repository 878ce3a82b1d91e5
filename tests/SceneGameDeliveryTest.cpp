/*
 * Checks what DoCrate() does when a crate rolls into a gate. A gate of the crate's colour pays out
 * the carried points and throws stars at the score line; another colour costs a life and sends out
 * an icon instead. Either way the crate is finished, and after a right delivery the links between
 * crate and cell are cleared. The star list is read straight after the call, before a step can
 * move a star from its start.
 */
#include "tests/SceneGameTest.h"
#include "tests/support/LevelText.h"

#include "game/Star.h"

namespace {

class SceneGameDeliveryTest : public SceneGameTest {
protected:
    // A crate standing on (x, y) whose first cell (tx, ty) is claimed for it,
    // as a truck puts it down.
    void PutCrate(Crate& crate, int tx, int ty) {
        // The claim has to be set on both sides before DoCrate(), since a crate with no cell to
        // head for cannot reach the gate.
        crate.link = At(tx, ty);
        At(tx, ty)->link = &crate;
    }
        int CountStars(bool removeOnArrival) {
        int count = 0;
        for (const Star& star : game->GetStars())
            if (star.removeOnArrival == removeOnArrival) ++count;
        return count;
    }
};

TEST_F(SceneGameDeliveryTest, ARightDeliveryScoresAndThrowsStars) {
    struct Case {
        unsigned int carried;
        int stars;
    } cases[] = {{0, 4}, {25, 7}, {50, 10}};
    for (const Case& c : cases) {
        Play(LevelText({"BJ"}, CrateSpeedLine(2.0f)));
        Crate crate(0, 0, 0, GameColor::BLUE, c.carried);
        PutCrate(crate, 1, 0);
        // Counted before the delivery, because the board may already hold stars that stay; a right
        // delivery must not add to them.
        int shadows = CountStars(false);
        EXPECT_TRUE(game->DoCrate(crate));
        EXPECT_EQ(game->GetScore(), static_cast<int>(c.carried));
        EXPECT_EQ(game->GetLivesLost(), 0);
        EXPECT_EQ(CountStars(true), c.stars);
        EXPECT_EQ(CountStars(false), shadows);
        EXPECT_EQ(At(1, 0)->link, nullptr);
        EXPECT_EQ(crate.link, nullptr);
        Text& line = game->GetScoreText();
        zel::Vector2f gate = ScreenOf(1, 0);
        for (const Star& star : game->GetStars()) {
            if (!star.removeOnArrival) continue;
            EXPECT_FLOAT_EQ(star.target.x, line.GetPosition().x + line.GetWidth());
            EXPECT_FLOAT_EQ(star.position.x, gate.x);
            EXPECT_FLOAT_EQ(star.position.y, gate.y);
            EXPECT_GE(star.velocity.x, -2.5f);
            EXPECT_LE(star.velocity.x, 2.0f);
            EXPECT_GE(star.delay, 0);
            EXPECT_LT(star.delay, 40);
        }
    }
}

TEST_F(SceneGameDeliveryTest, AWrongDeliveryFromAnySideCostsOneLife) {
    // Into a side-0 gate along +x, and along -y from below.
    Play(LevelText({"BRJ", "AAC"}, CrateSpeedLine(2.0f)));
    Crate alongX(-1, 0, 0, GameColor::BLUE, 25);
    PutCrate(alongX, 0, 0);
    EXPECT_TRUE(game->DoCrate(alongX));
    // The red crate rides up through (2, 1) into the blue gate at (2, 0), entering it from another
    // side than the first crate.
    Crate fromBelow(2, 2, 1, GameColor::RED, 0);
    PutCrate(fromBelow, 2, 1);
    EXPECT_TRUE(game->DoCrate(fromBelow));
    EXPECT_EQ(game->GetLivesLost(), 2);
    EXPECT_EQ(game->GetScore(), 0);
    std::vector<const Star*> icons;
    // The pointers lead into the star list itself, so no step that could add or remove stars may
    // run before the checks below.
    for (const Star& star : game->GetStars())
        if (star.delay == 100) icons.push_back(&star);
    ASSERT_EQ(icons.size(), 2u);
    EXPECT_FLOAT_EQ(icons[0]->target.x, 220.0f);
    EXPECT_FLOAT_EQ(icons[1]->target.x, 238.0f);
    EXPECT_FLOAT_EQ(icons[0]->target.y, 228.0f);
    zel::Vector2f redGate = ScreenOf(1, 0);
    EXPECT_FLOAT_EQ(icons[0]->position.x, redGate.x);
    EXPECT_FLOAT_EQ(icons[0]->position.y, redGate.y - 5.0f);
    EXPECT_FALSE(icons[0]->removeOnArrival);
}

} // namespace
