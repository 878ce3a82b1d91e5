/*
 * Pins down what the game pieces derive from their constructor arguments: picture keys, sprite
 * centres, start positions, exit directions and stacking heights. Most tests are tables of cases
 * run through one loop. Tests that build pieces or look up pictures use the ObjectTest fixture,
 * which opens the window first; the colour and height tests read plain tables and do without it.
 * Directions run from 0 to 3 and wrap modulo 4, with direction + 2 being the opposite side.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/Image.h"
#include "engine/ResourceManager.h"
#include "game/Conveyor.h"
#include "game/Crate.h"
#include "game/GameColor.h"
#include "game/Gate.h"
#include "game/ObjectHeight.h"
#include "game/Truck.h"
#include "devtools/Harness.h"

namespace {

class ObjectTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no piece is built without a
    // window.
    void SetUp() override { ASSERT_TRUE(Harness::OpenWindow()); }
    // Returns the store's own image by reference, so tests can compare addresses to prove that a
    // sprite uses the shared picture and not a copy.
    zel::Image& Picture(const std::string& key) { return zel::ResourceManager::GetInstance()->GetImage(key); }
};

TEST(GameColorTest, NamesFollowTheColourValues) {
    const char* names[] = {"blue", "green", "orange", "purple", "red", "yellow"};
    // The loop indexes the local list up to COUNT, so a new colour needs its entry here too, in
    // the order of the enum values.
    for (int value = 0; value < GameColor::COUNT; ++value) EXPECT_EQ(GameColor::name[value], names[value]);
    EXPECT_EQ(GameColor::RED, 4);
}

TEST_F(ObjectTest, PictureKeysComeFromKindDirectionAndColour) {
    struct Case {
        Object::ObjectType type;
        int direction;
        GameColor::ColorType color;
        const char* key;
    } cases[] = {
        {Object::CONVEYOR, 0, GameColor::BLUE, "conveyor 02"},
        {Object::CONVEYOR, 2, GameColor::BLUE, "conveyor 02"},
        {Object::CONVEYOR, 1, GameColor::BLUE, "conveyor 13"},
        {Object::CONVEYOR, 3, GameColor::BLUE, "conveyor 13"},
        {Object::CRATE, 0, GameColor::YELLOW, "crate yellow"},
        {Object::GATE, 0, GameColor::GREEN, "gate 0 green"},
        {Object::GATE_BG, 1, GameColor::RED, "gate bg 1 red"},
        {Object::TRUCK, 1, GameColor::BLUE, "truck 1"},
    };
    // Opposite conveyor directions share a picture, 0 with 2 and 1 with 3. The colour passed for
    // conveyors and trucks does not show up in their keys.
    for (const Case& c : cases) EXPECT_EQ(Object::PictureKey(c.type, c.direction, c.color), c.key);
}

TEST_F(ObjectTest, ConstructorsSetThePictureAndItsCentre) {
    Conveyor conveyor(3, 4, 2, false, true);
    EXPECT_EQ(conveyor.sprite.GetImage(), &Picture("conveyor 02"));
    EXPECT_FLOAT_EQ(conveyor.position.x, 3.0f);
    EXPECT_FLOAT_EQ(conveyor.position.y, 4.0f);

    // The last argument picks the half of the gate: true makes the GATE_BG piece, false the GATE
    // piece.
    Gate back(1, 2, 1, GameColor::RED, true);
    EXPECT_EQ(back.type, Object::GATE_BG);
    EXPECT_EQ(back.sprite.GetImage(), &Picture("gate bg 1 red"));
    Gate front(1, 2, 0, GameColor::RED, false);
    EXPECT_EQ(front.type, Object::GATE);

    Crate crate(0, 0, 3, GameColor::YELLOW, 25);
    EXPECT_EQ(crate.sprite.GetImage(), &Picture("crate yellow"));
    EXPECT_EQ(crate.score, 25u);
    EXPECT_TRUE(crate.visitedSwitches.empty());

    // The centre sits 20 pixels in from the side the piece leans to, 10 up
    // from the bottom; a truck of direction 0 has its own.
    struct Case {
        Object* object;
        float x, y;
    } cases[] = {
        {&crate, 20.0f, Picture("crate yellow").GetHeight() - 10.0f},
        {&conveyor, Picture("conveyor 02").GetWidth() - 20.0f, Picture("conveyor 02").GetHeight() - 10.0f},
        {&back, Picture("gate bg 1 red").GetWidth() - 20.0f, Picture("gate bg 1 red").GetHeight() - 10.0f},
    };
    // The crate, built with direction 3, measures its 20 pixels from the left edge; the conveyor
    // with direction 2 and the gate with direction 1 measure theirs from the right.
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(c.object->sprite.GetCenter().x, c.x);
        EXPECT_FLOAT_EQ(c.object->sprite.GetCenter().y, c.y);
    }
}

TEST_F(ObjectTest, TrucksStartFiveTilesShortOfTheirDock) {
    Truck along(5, 6, 0);
    EXPECT_FLOAT_EQ(along.position.x, 0.0f);
    EXPECT_FLOAT_EQ(along.position.y, 6.0f);
    // The sign of the speed points from the start to the dock: up from x 0 to 5 here, down from y
    // 11 to 6 for direction 1.
    EXPECT_FLOAT_EQ(along.speed, 0.02f);
    EXPECT_FLOAT_EQ(along.sprite.GetCenter().x, 40.0f);
    EXPECT_FLOAT_EQ(along.sprite.GetCenter().y, Picture("truck 0").GetHeight() - 20.0f);

    Truck across(5, 6, 1);
    EXPECT_FLOAT_EQ(across.position.x, 5.0f);
    EXPECT_FLOAT_EQ(across.position.y, 11.0f);
    EXPECT_FLOAT_EQ(across.speed, -0.02f);
    EXPECT_EQ(across.sprite.GetImage(), &Picture("truck 1"));
    EXPECT_FLOAT_EQ(across.sprite.GetCenter().x, Picture("truck 1").GetWidth() - 20.0f);
    EXPECT_FALSE(across.docked);
    EXPECT_EQ(across.cratesLeft, 10);
}

TEST_F(ObjectTest, ConveyorsGiveTheirExitDirection) {
    struct Case {
        int direction;
        bool switchable;
        // For a switchable piece this is (direction + 1) % 4, and after one Switch (direction + 3)
        // % 4: direction 3 gives 0, then 2. A fixed piece keeps its own direction through both.
        int exit;          // with switchState true
        int afterSwitch;   // after one Switch
    } cases[] = {
        {2, false, 2, 2}, {0, false, 0, 0}, {0, true, 1, 3}, {1, true, 2, 0}, {2, true, 3, 1}, {3, true, 0, 2},
    };
    for (const Case& c : cases) {
        Conveyor conveyor(0, 0, c.direction, c.switchable, true);
        EXPECT_EQ(conveyor.GetCurDirection(), c.exit);
        conveyor.Switch();
        EXPECT_EQ(conveyor.GetCurDirection(), c.afterSwitch);
        // A second Switch must restore the first exit, so the state has just two positions.
        conveyor.Switch();
        EXPECT_EQ(conveyor.GetCurDirection(), c.exit);
    }
}

TEST_F(ObjectTest, SwitchPicturesShowTheCurveFromTheWayInToTheWayOut) {
    for (int direction = 0; direction < 4; ++direction) {
        Conveyor conveyor(0, 0, direction, true, true);
        // The curve k joins the sides k + 1 and k + 2: the way in is always
        // the side behind, the way out the current exit.
        for (int flip = 0; flip < 2; ++flip) {
            int k = conveyor.GetTurnPicture();
            int wayIn = (direction + 2) % 4;
            int wayOut = conveyor.GetCurDirection();
            bool joinsIn = (k + 1) % 4 == wayIn || (k + 2) % 4 == wayIn;
            bool joinsOut = (k + 1) % 4 == wayOut || (k + 2) % 4 == wayOut;
            // The way in and the way out are neighbouring sides, so only one k can join both. For
            // direction 0 the way in is 2: exit 1 needs k = 0, and after the switch exit 3 needs k
            // = 1.
            EXPECT_TRUE(joinsIn && joinsOut) << direction << " " << flip;
            conveyor.Switch();
        }
    }
}

TEST_F(ObjectTest, FixedConveyorPicturesFollowTheirNeighbours) {
    struct Case {
        int direction;
        // Indexed by side, true where a neighbour feeds in. The entry for the exit side has no
        // effect: direction 3 with sides 0 and 3 set still gives the plain turn from side 0.
        bool neighbours[4];
        // A single feeding side gives a turn, numbered as the switch curves are: direction 0 fed
        // from side 1 joins sides 0 and 1, which is curve 3. The side behind together with a
        // lateral one gives a "con" picture named after the lateral side; with both laterals set,
        // direction + 1 wins, so direction 1 gives "con 2".
        const char* key;  // "" keeps the straight picture
    } cases[] = {
        {0, {false, true, false, false}, "conveyor 3 turn"},
        {0, {false, false, false, true}, "conveyor 2 turn"},
        {0, {false, true, true, false}, "conveyor 02 con 1"},
        {0, {true, true, true, true}, "conveyor 02 con 1"},
        {0, {false, false, true, true}, "conveyor 02 con 3"},
        {0, {true, false, true, false}, ""},
        {0, {false, false, false, false}, ""},
        {1, {true, true, true, true}, "conveyor 13 con 2"},
        {1, {true, false, false, false}, "conveyor 3 turn"},
        {1, {false, false, true, false}, "conveyor 0 turn"},
        {3, {true, true, false, false}, "conveyor 13 con 0"},
        {3, {true, false, false, true}, "conveyor 2 turn"},
        {2, {false, false, false, true}, "conveyor 1 turn"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Conveyor::FixedPictureKey(c.direction, c.neighbours), c.key) << c.key;
}

TEST(ObjectHeightTest, CratesOnAGateSitBetweenItsHalves) {
    // The comparisons are strict, since equal heights would leave the order of crate and gate half
    // open. Only the order matters here, so the values in the table may change as long as it
    // holds.
    EXPECT_LT(ObjectHeight[Object::GATE_BG], ObjectHeight[Object::CRATE]);
    EXPECT_LT(ObjectHeight[Object::CRATE], ObjectHeight[Object::GATE]);
    EXPECT_LT(ObjectHeight[Object::CONVEYOR], ObjectHeight[Object::CRATE]);
}

} // namespace
