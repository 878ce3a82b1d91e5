#pragma once

#include <string>
#include <vector>

#include "engine/GameEvent.h"

// One game event taken from its queue, as its receiver would have seen it.
struct QueuedEvent {
    zel::EVENT_RECEIVER receiver;
    zel::GameEvent::EventType type;
    std::string text;  // a CHANGE_SCENE event's scene
    int value;         // any other event's number
};

// The game's event queues, seen from outside: what is waiting, and a clean
// slate between tests.
class EventQueue {
public:
    // Empties every queue and returns what was in it, receiver by receiver
    // (application, game, highscore), each in its own order.
    static std::vector<QueuedEvent> Take();
    // Throws away the events waiting for one receiver, or for all.
    static void Drain(zel::EVENT_RECEIVER receiver);
    static void Drain();
};
