/*
 * Tests the event queues that EventManager keeps for each receiver, and the GameEvent values that
 * pass through them. The manager is one shared object, so a test that pushes first drains the
 * queues it uses and pops its own events at the end. An event carries a number or a text behind a
 * pointer, which is why copying and assignment get tests of their own.
 */
#include "engine/EventManager.h"

#include <gtest/gtest.h>

#include "tests/support/EventQueue.h"
#include "devtools/Harness.h"

namespace {

TEST(EventManagerTest, EachReceiverGetsItsOwnEventsInTheOrderPushed) {
    zel::EventManager* events = zel::EventManager::GetInstance();
    EventQueue::Drain(zel::RECEIVER_GAME);
    EventQueue::Drain(zel::RECEIVER_HIGHSCORE);
    // The highscore event is pushed between the two game events, so a single shared queue would
    // show 700 where the game expects 1250.
    events->PushEvent(zel::RECEIVER_GAME, zel::GameEvent::ChangeLevelEvent(3));
    events->PushEvent(zel::RECEIVER_HIGHSCORE, zel::GameEvent::HighscoreEvent(700));
    events->PushEvent(zel::RECEIVER_GAME, zel::GameEvent::ChangeScoreEvent(1250));

    ASSERT_TRUE(events->HasEvent(zel::RECEIVER_GAME));
    // Peeking leaves the event in place, so type and value can be read from the same one until
    // PopEvent removes it.
    EXPECT_EQ(events->PeekEvent(zel::RECEIVER_GAME).type, zel::GameEvent::CHANGE_LEVEL);
    EXPECT_EQ(events->PeekEvent(zel::RECEIVER_GAME).value, 3);
    events->PopEvent(zel::RECEIVER_GAME);
    ASSERT_TRUE(events->HasEvent(zel::RECEIVER_GAME));
    EXPECT_EQ(events->PeekEvent(zel::RECEIVER_GAME).type, zel::GameEvent::CHANGE_SCORE);
    EXPECT_EQ(events->PeekEvent(zel::RECEIVER_GAME).value, 1250);
    events->PopEvent(zel::RECEIVER_GAME);
    EXPECT_FALSE(events->HasEvent(zel::RECEIVER_GAME));

    ASSERT_TRUE(events->HasEvent(zel::RECEIVER_HIGHSCORE));
    EXPECT_EQ(events->PeekEvent(zel::RECEIVER_HIGHSCORE).value, 700);
    events->PopEvent(zel::RECEIVER_HIGHSCORE);
    EXPECT_FALSE(events->HasEvent(zel::RECEIVER_HIGHSCORE));
}

TEST(EventManagerTest, FactoriesGiveTheirTypeAndPayload) {
    struct Case {
        zel::GameEvent event;
        zel::GameEvent::EventType type;
        int value;
    };
    const Case cases[] = {
        {zel::GameEvent::HighscoreEvent(42), zel::GameEvent::HIGHSCORE, 42},
        {zel::GameEvent::ChangeLevelEvent(7), zel::GameEvent::CHANGE_LEVEL, 7},
        {zel::GameEvent::ChangeScoreEvent(-3), zel::GameEvent::CHANGE_SCORE, -3},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.event.type, c.type);
        EXPECT_EQ(c.event.value, c.value);
    }
    EXPECT_EQ(zel::GameEvent::QuitEvent().type, zel::GameEvent::QUIT);
    zel::GameEvent change = zel::GameEvent::ChangeSceneEvent("menu");
    EXPECT_EQ(change.type, zel::GameEvent::CHANGE_SCENE);
    EXPECT_EQ(*change.text, "menu");
}

TEST(EventManagerTest, QueuedSceneChangeKeepsItsOwnName) {
    zel::EventManager* events = zel::EventManager::GetInstance();
    EventQueue::Drain(zel::RECEIVER_GAME);
    {
        // The original is changed and then destroyed at the end of the block, before the queue is
        // read. A queued event that shared its text would show "changed" or read freed memory.
        zel::GameEvent original = zel::GameEvent::ChangeSceneEvent("highscore");
        events->PushEvent(zel::RECEIVER_GAME, original);
        *original.text = "changed";
    }
    ASSERT_TRUE(events->HasEvent(zel::RECEIVER_GAME));
    EXPECT_EQ(*events->PeekEvent(zel::RECEIVER_GAME).text, "highscore");
    events->PopEvent(zel::RECEIVER_GAME);
}

TEST(EventManagerTest, AssignmentBetweenKindsOwnsTheRightPayload) {
    zel::GameEvent event = zel::GameEvent::ChangeSceneEvent("menu");
    // Going from text to number and back tests both directions: the old text must be let go, and
    // the number 10 must not be taken for a text pointer. The copy then has to keep "credits"
    // after its source has become a quit event.
    event = zel::GameEvent::HighscoreEvent(10);
    EXPECT_EQ(event.value, 10);
    event = zel::GameEvent::ChangeSceneEvent("credits");
    zel::GameEvent copy(event);
    event = zel::GameEvent::QuitEvent();
    EXPECT_EQ(*copy.text, "credits");
}

} // namespace
