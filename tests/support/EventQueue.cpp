/*
 * Walks the application's event queues receiver by receiver in the order of kReceivers, either
 * returning copies or dropping the events. Take and the Drain for all share that list, so a
 * receiver missing from it is neither reported nor emptied.
 */
#include "tests/support/EventQueue.h"

#include "engine/EventManager.h"

namespace {
const zel::EVENT_RECEIVER kReceivers[] = {zel::RECEIVER_APPLICATION, zel::RECEIVER_GAME, zel::RECEIVER_HIGHSCORE};
}

std::vector<QueuedEvent> EventQueue::Take() {
    std::vector<QueuedEvent> taken;
    zel::EventManager* events = zel::EventManager::GetInstance();
    for (zel::EVENT_RECEIVER receiver : kReceivers) {
        while (events->HasEvent(receiver)) {
            zel::GameEvent& event = events->PeekEvent(receiver);
            // Filled before PopEvent, because event refers into the queue and its text is reached
            // through a pointer; neither is read after the pop.
            QueuedEvent copy{receiver, event.type, "", 0};
            if (event.type == zel::GameEvent::CHANGE_SCENE)
                copy.text = *event.text;
            else
                copy.value = event.value;
            taken.push_back(copy);
            events->PopEvent(receiver);
        }
    }
    return taken;
}

void EventQueue::Drain(zel::EVENT_RECEIVER receiver) {
    zel::EventManager* events = zel::EventManager::GetInstance();
    while (events->HasEvent(receiver)) events->PopEvent(receiver);
}

void EventQueue::Drain() {
    for (zel::EVENT_RECEIVER receiver : kReceivers) Drain(receiver);
}
