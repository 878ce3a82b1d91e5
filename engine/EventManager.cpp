/*
 * Keeps a list of events for each receiver in one shared instance, storing copies that stay queued
 * until popped.
 */
#include "engine/EventManager.h"

namespace zel {

EventManager* EventManager::instance = nullptr;

EventManager* EventManager::GetInstance() {
    if (instance == nullptr) instance = new EventManager();
    return instance;
}

EventManager::EventManager() { Initialize(); }

void EventManager::Initialize() {
    // Indexing creates a missing queue and leaves an existing one as it is, so calling this again
    // drops no events.
    queues[RECEIVER_APPLICATION];
    queues[RECEIVER_GAME];
    queues[RECEIVER_HIGHSCORE];
}

void EventManager::PushEvent(EVENT_RECEIVER receiver, GameEvent event) {
    queues[receiver].push_back(event);
}

bool EventManager::HasEvent(EVENT_RECEIVER receiver) { return !queues[receiver].empty(); }

// Needs a non-empty queue, so check HasEvent first; the reference ends with PopEvent.
GameEvent& EventManager::PeekEvent(EVENT_RECEIVER receiver) { return queues[receiver].front(); }

void EventManager::PopEvent(EVENT_RECEIVER receiver) { queues[receiver].pop_front(); }

} // namespace zel
