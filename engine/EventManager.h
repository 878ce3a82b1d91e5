#pragma once

#include <list>
#include <map>

#include "engine/GameEvent.h"

namespace zel {

// One first-in, first-out queue of game events per receiver. A reader loops:
// while HasEvent, PeekEvent, act on it, PopEvent.
class EventManager {
public:
    static EventManager* GetInstance();

    void Initialize();
    void PushEvent(EVENT_RECEIVER receiver, GameEvent event);
    bool HasEvent(EVENT_RECEIVER receiver);
    GameEvent& PeekEvent(EVENT_RECEIVER receiver);
    void PopEvent(EVENT_RECEIVER receiver);

private:
    EventManager();

    static EventManager* instance;
    std::map<EVENT_RECEIVER, std::list<GameEvent>> queues;
};

} // namespace zel
