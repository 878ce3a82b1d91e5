/*
 * Checks which pictures the scene picks and where it places them. Blinking follows the level's
 * stepCount, so tests move to a chosen step and compare the picture key or image with the one
 * expected for it. The level number and score reach the scene as events, which have to be queued
 * before Play() starts the board. Sprite positions, button images and pixels are read after
 * Draw(), while conveyor keys can be asked for at once.
 */
#include "tests/SceneGameTest.h"

#include "engine/Image.h"
#include "engine/ResourceManager.h"

namespace {

class SceneGameDrawTest : public SceneGameTest {
protected:
    void PlayLevelNumber(int number, const std::string& text) {
        // Queued ahead of Play() so that the board starts under this number; pushed afterwards, it
        // would come too late for the tests that follow.
        zel::EventManager::GetInstance()->PushEvent(zel::RECEIVER_GAME, zel::GameEvent::ChangeLevelEvent(number));
        Play(text);
    }
    // Only goes forward: a stepCount already reached returns at once. The loop relies on Step()
    // raising the count, so it is meant for a running game.
    void StepTo(int stepCount) {
        while (game->GetLevel().stepCount < stepCount) game->Step();
    }
    // Gives the address of the stored image, so comparing it with a sprite's image tests for the
    // same object and not for equal pixels.
    zel::Image* Picture(const std::string& key) { return &zel::ResourceManager::GetInstance()->GetImage(key); }
};

// Switches at (5, 5) and (5, 7), with a fixed belt at (6, 5) after the first.
const std::string kSwitchBoard = LevelText({"", "", "", "", "", "AAAAAFB", "", "AAAAAF"});

TEST_F(SceneGameDrawTest, SwitchesBlinkAsAHintOnlyDuringTheFirstFiveSecondsOfLevelOne) {
    // On level one the picture changes every 20 steps: 19 / 20 = 0 is high, 20 / 20 = 1 is plain.
    // Step 500 still belongs to the hint (25 is odd, so plain), while 510 would be plain too but
    // is high because the hint is over. Other levels stay high throughout.
    struct Case {
        int level;
        int stepCount;
        bool high;
    } cases[] = {
        {1, 0, true},   {1, 19, true},  {1, 20, false}, {1, 39, false}, {1, 40, true},
        {1, 490, true}, {1, 500, false}, {1, 510, true}, {2, 20, true},  {3, 500, true},
    };
    for (const Case& c : cases) {
        PlayLevelNumber(c.level, kSwitchBoard);
        StepTo(c.stepCount);
        std::string expected = std::string("conveyor 0 turn") + (c.high ? " high" : "");
        EXPECT_EQ(game->ConveyorPictureKey(ConveyorAt(5, 5)), expected) << c.level << " " << c.stepCount;
    }
    ConveyorAt(5, 5).Switch();
    EXPECT_EQ(game->ConveyorPictureKey(ConveyorAt(5, 5)), "conveyor 1 turn high");
}

TEST_F(SceneGameDrawTest, TheSelectedSwitchBlinksEveryTenStepsAndFreezesWhilePaused) {
    PlayLevelNumber(2, kSwitchBoard);
    // With nothing selected yet, the first arrow key puts the cursor on the first switch, whatever
    // its direction.
    Harness::PressKey(SDLK_UP);
    Harness::RunSteps(8);
    Harness::ReleaseKey(SDLK_UP);
    ASSERT_EQ(game->GetSelected(), At(5, 5));
    int seenHigh = 0, seenPlain = 0;
    for (int step = 0; step < 40; ++step) {
        Harness::RunSteps(1);
        bool high = (game->GetLevel().stepCount / 10) % 2 == 0;
        EXPECT_EQ(game->ConveyorPictureKey(ConveyorAt(5, 5)), high ? "conveyor 0 turn high" : "conveyor 0 turn");
        // The other switch is not selected and level two gives no hint, so it must not blink
        // along.
        EXPECT_EQ(game->ConveyorPictureKey(ConveyorAt(5, 7)), "conveyor 0 turn high");
        (high ? seenHigh : seenPlain)++;
    }
    // Forty steps span two full blinks, so both pictures must turn up; this guards against a
    // stepCount that stands still.
    EXPECT_GT(seenHigh, 0);
    EXPECT_GT(seenPlain, 0);

    game->Pause(true);
    std::string frozen = game->ConveyorPictureKey(ConveyorAt(5, 5));
    // Fifteen steps are more than the ten between two changes, so a blink that kept running would
    // show.
    for (int step = 0; step < 15; ++step) {
        game->Step();
        EXPECT_EQ(game->ConveyorPictureKey(ConveyorAt(5, 5)), frozen);
    }
}

TEST_F(SceneGameDrawTest, FixedBeltsJoinTheirNeighboursTrucksIncluded) {
    // (1, 1) runs along -y with a truck's cell on its side 2; (6, 5) runs
    // along +x with the switch (5, 5) behind it and nothing else.
    Play(LevelText({"", "VC", "", "", "", "AAAAAFB"}));
    EXPECT_EQ(game->ConveyorPictureKey(ConveyorAt(1, 1)), "conveyor 0 turn");
    EXPECT_EQ(game->ConveyorPictureKey(ConveyorAt(6, 5)), "conveyor 02");
    Play(LevelText({"AAB", "AAB", "ABB"}));
    EXPECT_EQ(game->ConveyorPictureKey(ConveyorAt(2, 1)), "conveyor 02 con 1");
}

TEST_F(SceneGameDrawTest, PiecesAreDrawnOnTheirCells) {
    Play(LevelText({"", "", "", "", "", "AAAAAAAAAAAAAAAAAA", "AAAAAABBJ", "AAAAAAW"}, "crateinterval=1\n"));
    Truck& truck = TruckAt(6, 7);
    // The short crate interval brings a crate soon; the limit of 300 keeps the test from hanging
    // if none comes.
    for (int step = 0; step < 300 && CountOnBoard(Object::CRATE) == 0; ++step) game->Step();
    ASSERT_EQ(CountOnBoard(Object::CRATE), 1);
    game->Draw();
    for (Object* object : game->GetDrawList()) {
        zel::Vector2f expected = ScreenOf(object->position.x, object->position.y);
        if (object->type == Object::CRATE) expected.y -= 5.0f;
        // The truck's picture sits one tile further along +y, which on the slanted board means 20
        // pixels right and 10 down.
        if (object == &truck) expected = ScreenOf(truck.position.x, truck.position.y + 1.0f);
        EXPECT_FLOAT_EQ(object->sprite.GetPosition().x, expected.x) << object->type;
        EXPECT_FLOAT_EQ(object->sprite.GetPosition().y, expected.y) << object->type;
    }
}

TEST_F(SceneGameDrawTest, ThePauseButtonBlinksOnLevelOneAndTheQuitButtonShowsOnlyWhilePaused) {
    PlayLevelNumber(1, kSwitchBoard);
    game->Draw();
    EXPECT_EQ(game->GetPauseButton().GetImage(), Picture("button pause active"));
    StepTo(20);
    game->Draw();
    EXPECT_EQ(game->GetPauseButton().GetImage(), Picture("button pause"));
    StepTo(40);
    game->Draw();
    EXPECT_EQ(game->GetPauseButton().GetImage(), Picture("button pause active"));
    PlayLevelNumber(2, kSwitchBoard);
    game->Draw();
    EXPECT_EQ(game->GetPauseButton().GetImage(), Picture("button pause"));

    // No step runs between the three draws, so a change in this pixel comes from pausing alone.
    // Any one colour channel is enough to show the button, but all three must return once the game
    // goes on.
    zel::Vector2f quit = game->GetQuitButton().GetPosition();
    int x = static_cast<int>(quit.x) + 3, y = static_cast<int>(quit.y);
    game->Draw();
    Harness::Color running = Harness::PixelAt(x, y);
    game->Pause(true);
    game->Draw();
    Harness::Color paused = Harness::PixelAt(x, y);
    EXPECT_EQ(game->GetPauseButton().GetImage(), Picture("button pause active"));
    EXPECT_TRUE(running.r != paused.r || running.g != paused.g || running.b != paused.b);
    game->Pause(false);
    game->Draw();
    Harness::Color again = Harness::PixelAt(x, y);
    EXPECT_EQ(again.r, running.r);
    EXPECT_EQ(again.g, running.g);
    EXPECT_EQ(again.b, running.b);
}

TEST_F(SceneGameDrawTest, TheScoreLineShowsTheScore) {
    Play(kSwitchBoard);
    game->Draw();
    EXPECT_EQ(game->GetScoreText().GetText(), "SCORE   0");
    // The score has to be waiting in the queue when the second Play() starts, or the line would
    // show 0 again.
    zel::EventManager::GetInstance()->PushEvent(zel::RECEIVER_GAME, zel::GameEvent::ChangeScoreEvent(1275));
    Play(kSwitchBoard);
    game->Draw();
    EXPECT_EQ(game->GetScoreText().GetText(), "SCORE   1275");
    // The line keeps its left edge at 5 however many digits the score has.
    EXPECT_FLOAT_EQ(game->GetScoreText().GetPosition().x, 5.0f);
    EXPECT_FLOAT_EQ(game->GetScoreText().GetPosition().y, 217.0f);
}

} // namespace
