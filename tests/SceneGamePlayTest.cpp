#include "tests/SceneGameTest.h"

#include <set>
#include <utility>

namespace {

// Plays whole levels headless through the real loop, flipping switches by
// touch the way a player would: before a crate rolls onto a switch, the
// switch is set to a side from which the crate's colour can be reached.
class SceneGamePlayTest : public SceneGameTest {
protected:
    // The gate colours a crate can reach leaving `cell` in `direction`.
    std::set<int> Reach(Object* from, int direction, std::set<std::pair<Object*, int>>& seen) {
        std::set<int> colors;
        int x = static_cast<int>(from->position.x) + Object::StepX(direction);
        int y = static_cast<int>(from->position.y) + Object::StepY(direction);
        Object* cell = At(x, y);
        if (cell == nullptr || !seen.insert({cell, direction}).second) return colors;
        if (cell->type == Object::GATE) {
            colors.insert(cell->color);
            return colors;
        }
        std::vector<int> exits;
        if (cell->type == Object::CONVEYOR && static_cast<Conveyor*>(cell)->switchable)
            exits = {(cell->direction + 1) % 4, (cell->direction + 3) % 4};
        else
            exits = {cell->direction};
        for (int exit : exits) {
            std::set<int> more = Reach(cell, exit, seen);
            colors.insert(more.begin(), more.end());
        }
        return colors;
    }

    bool Leads(Conveyor& switchCell, bool state, int color) {
        int exit = state ? (switchCell.direction + 1) % 4 : (switchCell.direction + 3) % 4;
        std::set<std::pair<Object*, int>> seen;
        return Reach(&switchCell, exit, seen).count(color) > 0;
    }

    // A switch a crate is heading for that should be flipped, or null.
    Conveyor* SwitchToFlip() {
        for (Crate* crate : Crates()) {
            if (crate->link == nullptr || crate->link->type != Object::CONVEYOR) continue;
            Conveyor& next = static_cast<Conveyor&>(*crate->link);
            if (!next.switchable || Leads(next, next.switchState, crate->color)) continue;
            if (Leads(next, !next.switchState, crate->color)) return &next;
        }
        return nullptr;
    }

    // Plays until the level is over; the number of physics steps.
    int PlayToTheEnd(int limit) {
        int steps = 0;
        while (!game->IsFinished() && steps < limit) {
            Conveyor* flip = SwitchToFlip();
            if (flip != nullptr) {
                zel::Vector2f point = ScreenOf(flip->position.x, flip->position.y);
                Harness::Touch(static_cast<int>(point.x), static_cast<int>(point.y));
                Harness::RunSteps(1);
                Harness::ReleaseTouch();
                steps += 1;
            }
            Harness::RunSteps(1);
            steps += 1;
        }
        return steps;
    }
};

TEST_F(SceneGamePlayTest, TheFirstCampaignLevelsCanBeClearedWithoutLosingALife) {
    int score = 0;
    for (int number = 1; number <= 3; ++number) {
        SCOPED_TRACE(number);
        Enter(number, score);
        ASSERT_TRUE(EventQueue::Take().empty()) << "levels/" << number << ".lvl is missing";
        ASSERT_FALSE(game->GetSwitches().empty());
        int steps = PlayToTheEnd(100000);
        ASSERT_TRUE(game->IsFinished());
        EXPECT_TRUE(game->HasWon());
        EXPECT_EQ(game->GetLivesLost(), 0);
        EXPECT_GT(game->GetScore(), score);
        EXPECT_GT(steps, 1000);
        score = game->GetScore();

        std::vector<QueuedEvent> events;
        for (int step = 0; step < 400 && events.empty(); ++step) {
            game->Step();
            events = EventQueue::Take();
        }
        ASSERT_EQ(events.size(), 3u);
        EXPECT_EQ(events[0].text, "game");
        EXPECT_EQ(events[1].value, number + 1);
        EXPECT_EQ(events[2].value, score);
    }
}

} // namespace
