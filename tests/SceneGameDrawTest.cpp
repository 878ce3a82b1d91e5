/*
 * Checks which pictures the game scene chooses, where it places them and how they change with the
 * step count, the pause state and the selection. A typical test queues level or score events,
 * plays a level built from text, steps the scene to a chosen moment and then compares picture
 * keys, sprite positions, recorded blits or single pixels. Blinking is derived from the level's
 * stepCount, so expectations are stated in steps. Sprites and buttons are read only after a draw,
 * because drawing is what brings them up to date.
 */
#include "tests/SceneGameTest.h"

#include "engine/Image.h"
#include "engine/ResourceManager.h"

namespace {

class SceneGameDrawTest : public SceneGameTest {
protected:
    // The event has to be queued before Play, since the scene picks up its level number when it is
    // entered.
    void PlayLevelNumber(int number, const std::string& text) {
        zel::EventManager::GetInstance()->PushEvent(zel::RECEIVER_GAME, zel::GameEvent::ChangeLevelEvent(number));
        Play(text);
    }
    // Only steps forward, and must not be called while paused: a paused level keeps its stepCount,
    // so the loop would not end.
    void StepTo(int stepCount) {
        while (game->GetLevel().stepCount < stepCount) game->Step();
    }
    // Gives the address of the manager's own image, so comparing it with a button's image pointer
    // tells whether the same picture is in use.
    zel::Image* Picture(const std::string& key) { return &zel::ResourceManager::GetInstance()->GetImage(key); }
};

// Switches at (5, 5) and (5, 7), with a fixed belt at (6, 5). The first switch is the one the key
// cursor lands on.
const std::string kSwitchBoard = LevelText({"", "", "", "", "", "AAAAAFB", "", "AAAAAF"});

TEST_F(SceneGameDrawTest, SwitchesBlinkAsAHintOnlyDuringTheFirstFiveSecondsOfLevelOne) {
    struct Case {
        int level;
        int stepCount;
        bool high;
    } cases[] = {
        {1, 0, true},   {1, 19, true},  {1, 20, false}, {1, 39, false}, {1, 40, true},
        {1, 490, true}, {1, 500, false}, {1, 510, true}, {2, 20, true},  {3, 500, true},
    };
    // On level 1 the phase is stepCount / 20, lit when even: 490 / 20 = 24 is lit, 500 / 20 = 25
    // is plain. Step 510 also gives 25 but is lit, which shows that the blinking has stopped by
    // then.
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
    Harness::PressKey(SDLK_UP);
    // The cursor is not there at once: seven steps after the press nothing is selected, the eighth
    // selects the switch.
    Harness::RunSteps(8);
    Harness::ReleaseKey(SDLK_UP);
    ASSERT_EQ(game->GetSelected(), At(5, 5));
    int seenHigh = 0, seenPlain = 0;
    // Forty steps span two full periods of twenty, so both phases turn up whatever the stepCount
    // is at the start.
    for (int step = 0; step < 40; ++step) {
        Harness::RunSteps(1);
        bool high = (game->GetLevel().stepCount / 10) % 2 == 0;
        EXPECT_EQ(game->ConveyorPictureKey(ConveyorAt(5, 5)), high ? "conveyor 0 turn high" : "conveyor 0 turn");
        // The switch that is not selected stays lit throughout; on level 2 no hint makes it blink.
        EXPECT_EQ(game->ConveyorPictureKey(ConveyorAt(5, 7)), "conveyor 0 turn high");
        (high ? seenHigh : seenPlain)++;
    }
    EXPECT_GT(seenHigh, 0);
    EXPECT_GT(seenPlain, 0);

    game->Pause(true);
    std::string frozen = game->ConveyorPictureKey(ConveyorAt(5, 5));
    // Fifteen steps are longer than one ten-step phase, so a blink that went on during the pause
    // would change the key at least once.
    for (int step = 0; step < 15; ++step) {
        game->Step();
        EXPECT_EQ(game->ConveyorPictureKey(ConveyorAt(5, 5)), frozen);
    }
}

// Where the opaque pixels of a colour-keyed picture lie on average, from its
// top-left corner.
zel::Vector2f MiddleOfInk(SDL_Surface* surface) {
    SDL_LockSurface(surface);
    float sumX = 0, sumY = 0;
    int count = 0;
    for (int y = 0; y < surface->h; ++y) {
        // The pitch is in bytes and may exceed the width of the pixels, so the row is found by
        // bytes before the cast. Pixels are read as 16 bits each.
        const Uint16* row = reinterpret_cast<const Uint16*>(static_cast<const Uint8*>(surface->pixels) +
                                                            y * surface->pitch);
        for (int x = 0; x < surface->w; ++x) {
            if ((surface->flags & SDL_SRCCOLORKEY) && row[x] == surface->format->colorkey) continue;
            // Half a pixel is added to measure from pixel centres: a single inked pixel at (0, 0)
            // averages to (0.5, 0.5).
            sumX += x + 0.5f;
            sumY += y + 0.5f;
            ++count;
        }
    }
    SDL_UnlockSurface(surface);
    // A picture without ink would divide by zero; it gets a point that no real average can have,
    // as those are all positive.
    return count == 0 ? zel::Vector2f(-1000, -1000) : zel::Vector2f(sumX / count, sumY / count);
}

TEST_F(SceneGameDrawTest, EverySwitchDrawsAnArrowOnTheBeltItSendsCratesTo) {
    for (char code : {'F', 'G', 'H', 'I'}) {
        Play(LevelText({"", "", "", "", "", std::string("AAAAA") + code}));
        Conveyor& conveyor = ConveyorAt(5, 5);
        for (int flip = 0; flip < 2; ++flip) {
            if (flip == 1) conveyor.Switch();
            Harness::DrawFrame();
            std::vector<zel::RenderWindow::Blit> blits = app->GetWindow()->GetLastFrameBlits();
            size_t at = 0;
            while (at < blits.size() && blits[at].surface != conveyor.sprite.GetImage()->GetTexture()) ++at;
            // Fails both when the switch's picture was not drawn and when nothing was drawn after
            // it.
            ASSERT_LT(at + 1, blits.size()) << code << flip;
            // Drawn right after the switch: its arrow. The turn it shows is
            // ridden both ways; the arrow's ink lies further towards the exit
            // than that of the turn's arrow for the other way.
            const zel::RenderWindow::Blit& arrow = blits[at + 1];
            // The side opposite the belt's direction, where crates come in: direction 3 gives (3 +
            // 2) % 4 = 1.
            int wayIn = (conveyor.direction + 2) % 4;
            int exit = conveyor.GetCurDirection();
            zel::Image* otherWay = Picture("switch exit " + std::to_string(conveyor.GetTurnPicture()) + " " +
                                           std::to_string(wayIn));
            ASSERT_NE(otherWay->GetTexture(), nullptr);
            zel::Vector2f shift = MiddleOfInk(arrow.surface) - MiddleOfInk(otherWay->GetTexture());
            // Screen vector from the middle of the entry edge to the middle of the exit edge.
            // Entering at (4.5, 5) and leaving at (5, 5.5) gives (20, 0). The exit is a quarter
            // turn off the direction, never the entry side, so the length is not zero.
            zel::Vector2f along = ScreenOf(5 + 0.5f * Object::StepX(exit), 5 + 0.5f * Object::StepY(exit)) -
                                  ScreenOf(5 + 0.5f * Object::StepX(wayIn), 5 + 0.5f * Object::StepY(wayIn));
            // The projection onto the path, in pixels: the arrow's ink has to lie more than 1.5
            // further along it.
            EXPECT_GT(shift.Dot(along) / along.Length(), 1.5f) << code << " flipped " << flip;
        }
    }
}

TEST_F(SceneGameDrawTest, TheKeyCursorIsASteadyFrameOverItsSwitchWhichTheHintNeverShows) {
    SDL_Surface* frame = Picture("switch cursor")->GetTexture();
    ASSERT_NE(frame, nullptr);
    // Draws a new frame on each call and recognises the cursor by its surface. If it was drawn
    // more than once, the place of the last blit is kept.
    auto framesDrawn = [&](SDL_Rect* where) {
        Harness::DrawFrame();
        int count = 0;
        for (const zel::RenderWindow::Blit& blit : app->GetWindow()->GetLastFrameBlits())
            if (blit.surface == frame) {
                ++count;
                if (where != nullptr) *where = blit.place;
            }
        return count;
    };
    PlayLevelNumber(1, kSwitchBoard);
    // The hint blinks the switches; no frame.
    for (int step = 0; step < 60; ++step) {
        Harness::RunSteps(1);
        EXPECT_EQ(framesDrawn(nullptr), 0) << step;
    }
    Harness::PressKey(SDLK_UP);
    Harness::RunSteps(8);
    Harness::ReleaseKey(SDLK_UP);
    ASSERT_EQ(game->GetSelected(), At(5, 5));
    // Through both phases of the cursor's blink, and while paused: one frame,
    // centred on the selected switch.
    zel::Vector2f cell = ScreenOf(5, 5);
    for (int step = 0; step < 40; ++step) {
        // The 25 running steps before this already cover both ten-step phases; the rest repeat the
        // check while paused.
        if (step == 25) game->Pause(true);
        Harness::RunSteps(1);
        SDL_Rect place;
        // Has to stop the test on failure, because place is only filled in when a frame was drawn.
        ASSERT_EQ(framesDrawn(&place), 1) << step;
        EXPECT_FLOAT_EQ(place.x + frame->w / 2.0f, cell.x) << step;
        EXPECT_FLOAT_EQ(place.y + frame->h / 2.0f, cell.y) << step;
    }
}

TEST_F(SceneGameDrawTest, FixedBeltsJoinTheirNeighboursTrucksIncluded) {
    // (1, 1) runs along -y with a truck's cell on its side 2; (6, 5) runs
    // along +x with the switch (5, 5) behind it and nothing else.
    Play(LevelText({"", "VC", "", "", "", "AAAAAFB"}));
    EXPECT_EQ(game->ConveyorPictureKey(ConveyorAt(1, 1)), "conveyor 0 turn");
    EXPECT_EQ(game->ConveyorPictureKey(ConveyorAt(6, 5)), "conveyor 02");
    // The belt (2, 1) has belts beside it at (2, 0) and (2, 2) but none behind it at (1, 1).
    Play(LevelText({"AAB", "AAB", "ABB"}));
    EXPECT_EQ(game->ConveyorPictureKey(ConveyorAt(2, 1)), "conveyor 02 con 1");
}

TEST_F(SceneGameDrawTest, PiecesAreDrawnOnTheirCells) {
    Play(LevelText({"", "", "", "", "", "AAAAAAAAAAAAAAAAAA", "AAAAAABBJ", "AAAAAAW"}, "crateinterval=1\n"));
    Truck& truck = TruckAt(6, 7);
    // Stops at the first crate on the board, with 300 steps as the limit in case none comes.
    for (int step = 0; step < 300 && CountOnBoard(Object::CRATE) == 0; ++step) game->Step();
    ASSERT_EQ(CountOnBoard(Object::CRATE), 1);
    game->Draw();
    for (Object* object : game->GetDrawList()) {
        zel::Vector2f expected = ScreenOf(object->position.x, object->position.y);
        if (object->type == Object::CRATE) expected.y -= 5.0f;
        // A truck is drawn one cell further along y than its position, which is 20 pixels right
        // and 10 down on the screen.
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
    // Step 0 would be a lit phase on level 1, so a plain button here shows that level 2 has no
    // hint.
    PlayLevelNumber(2, kSwitchBoard);
    game->Draw();
    EXPECT_EQ(game->GetPauseButton().GetImage(), Picture("button pause"));

    zel::Vector2f quit = game->GetQuitButton().GetPosition();
    int x = static_cast<int>(quit.x) + 3, y = static_cast<int>(quit.y);
    // No step runs between the three draws that are sampled, so the pause state is all that
    // changes at this pixel.
    game->Draw();
    Harness::Color running = Harness::PixelAt(x, y);
    game->Pause(true);
    game->Draw();
    Harness::Color paused = Harness::PixelAt(x, y);
    EXPECT_EQ(game->GetPauseButton().GetImage(), Picture("button pause active"));
    // One differing channel is enough to show that the button appeared.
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
    zel::EventManager::GetInstance()->PushEvent(zel::RECEIVER_GAME, zel::GameEvent::ChangeScoreEvent(1275));
    // The queued score is taken over on entering the level, hence the second Play. The number
    // follows the label without padding to a fixed width.
    Play(kSwitchBoard);
    game->Draw();
    EXPECT_EQ(game->GetScoreText().GetText(), "SCORE   1275");
    EXPECT_FLOAT_EQ(game->GetScoreText().GetPosition().x, 5.0f);
    EXPECT_FLOAT_EQ(game->GetScoreText().GetPosition().y, 217.0f);
}

} // namespace
