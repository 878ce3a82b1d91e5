/*
 * Checks how DoCrate() moves one crate for one step over small boards: travel, claiming cells,
 * waiting, switches, gates and running off the belts. A crate and the cell it is heading for point
 * at each other through their links, and that claim is what keeps two crates off one cell. Each
 * test builds a board with Play(), sets up the claim with PutCrate(), calls DoCrate() and then
 * reads position, links, score, lives and stars. A true result means that the crate is finished
 * and has to be removed.
 */
#include "tests/SceneGameTest.h"

#include "game/Star.h"

namespace {

// The crates are locals handed straight to DoCrate(), so a test alone decides which crate moves
// and in what order.
class SceneGameCrateTest : public SceneGameTest {
protected:
    // A crate standing on (x, y) whose first cell (tx, ty) is claimed for it,
    // as a truck puts it down.
    void PutCrate(Crate& crate, int tx, int ty) {
        // Both links are needed: the crate steers by its own, while other crates see only the one
        // on the cell.
        crate.link = At(tx, ty);
        At(tx, ty)->link = &crate;
    }
    // The level text holds the speed as a whole number of ten-millionths of a tile per step, so
    // 1.5 becomes "cratespeed=15000000".
    static std::string Speed(float tilesPerStep) {
        return "cratespeed=" + std::to_string(static_cast<int>(tilesPerStep * 10000000)) + "\n";
    }
    int CountStars(bool removeOnArrival) {
        int count = 0;
        for (Star* star : game->GetStars())
            if (star->removeOnArrival == removeOnArrival) ++count;
        return count;
    }
};

TEST_F(SceneGameCrateTest, ACrateTravelsTheCrateSpeedAndClaimsCellAfterCell) {
    // With speed 1.5 the crate uses 1 tile to reach (1, 0), claims (2, 0) there and spends the
    // other 0.5 on the way to it.
    struct Case {
        float speed;
        float endX;
        int claimedX;
    } cases[] = {
        {0.25f, 0.25f, 1},  // on its way to the first cell
        {1.5f, 1.5f, 2},    // reaches the first cell, claims the next, goes on
        {3.5f, 3.5f, 4},    // crosses several cells in one step
    };
    for (const Case& c : cases) {
        Play(LevelText({"BBBBBBB"}, Speed(c.speed)));
        Crate crate(0, 0, 0, GameColor::BLUE, 0);
        PutCrate(crate, 1, 0);
        EXPECT_FALSE(game->DoCrate(crate));
        EXPECT_NEAR(crate.position.x, c.endX, 1e-5f);
        EXPECT_FLOAT_EQ(crate.position.y, 0.0f);
        EXPECT_EQ(crate.link, At(c.claimedX, 0));
        // The whole row is scanned to show that cells passed on the way were released and only the
        // one ahead is still held.
        for (int x = 0; x < 7; ++x)
            EXPECT_EQ(At(x, 0)->link, x == c.claimedX ? &crate : nullptr) << c.speed << " cell " << x;
    }
}

TEST_F(SceneGameCrateTest, ACrateRunningOffTheBeltsVanishesWithoutCost) {
    // The way ahead is an empty cell, or the edge of the board.
    for (const char* row : {"BBA", "AAAAAAAAAAAAAAAABB"}) {
        Play(LevelText({row}, Speed(3.0f)));
        int last = static_cast<int>(std::string(row).rfind('B'));
        // The crate carries 50 points, so a score of 0 afterwards shows that they are lost and not
        // paid out.
        Crate crate(static_cast<float>(last - 1), 0, 0, GameColor::BLUE, 50);
        PutCrate(crate, last, 0);
        EXPECT_TRUE(game->DoCrate(crate));
        EXPECT_EQ(At(last, 0)->link, nullptr);
        EXPECT_EQ(game->GetScore(), 0);
        EXPECT_EQ(game->GetLivesLost(), 0);
        EXPECT_EQ(CountStars(true), 0);
    }
}

TEST_F(SceneGameCrateTest, ACrateWaitsOnItsCellWhileTheNextIsClaimed) {
    Play(LevelText({"BBBB"}, Speed(1.5f)));
    // Only the link on the cell marks it as taken; the blocker itself is never moved and needs no
    // link back.
    Crate blocker(2, 0, 0, GameColor::BLUE, 0);
    At(2, 0)->link = &blocker;
    Crate crate(0, 0, 0, GameColor::BLUE, 0);
    PutCrate(crate, 1, 0);
    EXPECT_FALSE(game->DoCrate(crate));
    EXPECT_FLOAT_EQ(crate.position.x, 1.0f);
    EXPECT_EQ(crate.link, At(1, 0));
    EXPECT_EQ(At(1, 0)->link, &crate);
    At(2, 0)->link = nullptr;
    EXPECT_FALSE(game->DoCrate(crate));
    // The half tile left over while waiting is not saved up: 1.0 + 1.5 gives 2.5, where a saved
    // remainder would give 3.0.
    EXPECT_FLOAT_EQ(crate.position.x, 2.5f);
    EXPECT_EQ(At(1, 0)->link, nullptr);
}

TEST_F(SceneGameCrateTest, AWaitingCrateTakesTheOtherWayWhenItsSwitchIsFlipped) {
    // The switch at (1, 1) sends crates up to (1, 0), or after a flip down to (1, 2).
    Play(LevelText({"AB", "BF", "ABB"}, Speed(1.0f)));
    Crate blocker(1, 0, 0, GameColor::BLUE, 0);
    At(1, 0)->link = &blocker;
    Crate crate(0, 1, 0, GameColor::BLUE, 0);
    PutCrate(crate, 1, 1);
    game->DoCrate(crate);
    EXPECT_EQ(crate.link, At(1, 1));
    // The crate has already turned to -y although the cell there is taken.
    EXPECT_EQ(crate.direction, 1);
    // The waiting crate has to ask the switch again on its next step; if it kept direction 1 it
    // would stay behind the blocker.
    ConveyorAt(1, 1).Switch();
    game->DoCrate(crate);
    // It turned down at once and rode a whole tile to (1, 2).
    EXPECT_EQ(crate.link, At(2, 2));
    EXPECT_FLOAT_EQ(crate.position.x, 1.0f);
    EXPECT_FLOAT_EQ(crate.position.y, 2.0f);
    EXPECT_EQ(At(1, 1)->link, nullptr);
}

TEST_F(SceneGameCrateTest, TheEarlierCrateClaimsACellThatTwoHeadFor) {
    // (0, 1) and (1, 0) both lead onto (1, 1).
    Play(LevelText({"AE", "BB", ""}, Speed(1.0f)));
    // Both crates start one tile before their first cell, so each arrives in this step and asks
    // for (1, 1). The order of the DoCrate() calls decides who gets it.
    Crate first(-1, 1, 0, GameColor::BLUE, 0);
    PutCrate(first, 0, 1);
    Crate second(1, -1, 3, GameColor::BLUE, 0);
    PutCrate(second, 1, 0);
    game->DoCrate(first);
    game->DoCrate(second);
    EXPECT_EQ(first.link, At(1, 1));
    EXPECT_EQ(second.link, At(1, 0));
    EXPECT_FLOAT_EQ(second.position.y, 0.0f);
}

TEST_F(SceneGameCrateTest, EachSwitchIsCreditedOnceHoweverOftenItIsRidden) {
    // A loop through one switch: (1, 1) up to (1, 0), left to (0, 0), down to
    // (0, 1), right back onto the switch.
    Play(LevelText({"ED", "BF"}, Speed(1.0f)));
    Crate crate(0, 1, 0, GameColor::BLUE, 0);
    PutCrate(crate, 1, 1);  // the first cell is the truck's gift: no points
    EXPECT_EQ(crate.score, 0u);
    // These steps claim (1, 0), (0, 0) and (0, 1), none of them a switch. The fourth claims (1, 1)
    // and earns the 25 at the moment of claiming, before the crate stands on it.
    for (int step = 0; step < 3; ++step) game->DoCrate(crate);
    EXPECT_EQ(crate.score, 0u);
    game->DoCrate(crate);
    EXPECT_EQ(crate.link, At(1, 1));
    EXPECT_EQ(crate.score, 25u);
    // Eight steps are two more laps of four cells, so the switch is claimed twice more without
    // further points.
    for (int step = 0; step < 8; ++step) game->DoCrate(crate);
    EXPECT_EQ(crate.score, 25u);
    EXPECT_EQ(crate.visitedSwitches.size(), 1u);
}

TEST_F(SceneGameCrateTest, ARightDeliveryScoresAndThrowsStars) {
    struct Case {
        unsigned int carried;
        // Four stars fly for any right delivery, and three more for each 25 points carried: 50
        // points give 4 + 6 = 10.
        int stars;
    } cases[] = {{0, 4}, {25, 7}, {50, 10}};
    for (const Case& c : cases) {
        Play(LevelText({"BJ"}, Speed(2.0f)));
        Crate crate(0, 0, 0, GameColor::BLUE, c.carried);
        PutCrate(crate, 1, 0);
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
        for (Star* star : game->GetStars()) {
            if (!star->removeOnArrival) continue;
            EXPECT_FLOAT_EQ(star->target.x, line.GetPosition().x + line.GetWidth());
            EXPECT_FLOAT_EQ(star->position.x, gate.x);
            EXPECT_FLOAT_EQ(star->position.y, gate.y);
            // The launch speed and delay differ from star to star, so only their ranges are
            // checked.
            EXPECT_GE(star->velocity.x, -2.5f);
            EXPECT_LE(star->velocity.x, 2.0f);
            EXPECT_GE(star->delay, 0);
            EXPECT_LT(star->delay, 40);
        }
    }
}

TEST_F(SceneGameCrateTest, AWrongDeliveryFromAnySideCostsOneLife) {
    // Into a side-0 gate along +x, and along -y from below.
    Play(LevelText({"BRJ", "AAC"}, Speed(2.0f)));
    // The blue crate crosses (0, 0) and ends in the red gate at (1, 0); its speed of 2 covers both
    // tiles in one call.
    Crate alongX(-1, 0, 0, GameColor::BLUE, 25);
    PutCrate(alongX, 0, 0);
    EXPECT_TRUE(game->DoCrate(alongX));
    Crate fromBelow(2, 2, 1, GameColor::RED, 0);
    PutCrate(fromBelow, 2, 1);
    EXPECT_TRUE(game->DoCrate(fromBelow));
    EXPECT_EQ(game->GetLivesLost(), 2);
    EXPECT_EQ(game->GetScore(), 0);
    std::vector<Star*> icons;
    for (Star* star : game->GetStars())
        if (star->delay == 100) icons.push_back(star);
    ASSERT_EQ(icons.size(), 2u);
    EXPECT_FLOAT_EQ(icons[0]->target.x, 220.0f);
    EXPECT_FLOAT_EQ(icons[1]->target.x, 238.0f);
    EXPECT_FLOAT_EQ(icons[0]->target.y, 228.0f);
    zel::Vector2f redGate = ScreenOf(1, 0);
    EXPECT_FLOAT_EQ(icons[0]->position.x, redGate.x);
    EXPECT_FLOAT_EQ(icons[0]->position.y, redGate.y - 5.0f);
    EXPECT_FALSE(icons[0]->removeOnArrival);
}

TEST_F(SceneGameCrateTest, ACrateWithoutACellIsRemoved) {
    Play(LevelText({"BJ"}, Speed(1.0f)));
    // PutCrate() is left out on purpose, so the crate has no link to follow.
    Crate crate(0, 0, 0, GameColor::BLUE, 0);
    EXPECT_TRUE(game->DoCrate(crate));
}

TEST_F(SceneGameCrateTest, AnAbsurdSpeedStillEndsTheStep) {
    // A ring of four belts and a crate speed of hundreds of tiles a step.
    Play(LevelText({"ED", "BC"}, "cratespeed=2000000000\n"));
    Crate crate(0, 1, 0, GameColor::BLUE, 0);
    PutCrate(crate, 1, 1);
    EXPECT_FALSE(game->DoCrate(crate));
    int claimed = 0;
    for (Object* cell : game->GetLevel().objects)
        if (cell != nullptr && cell->link == &crate) ++claimed;
    EXPECT_EQ(claimed, 1);
}

} // namespace
