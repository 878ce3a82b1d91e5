/*
 * Implements an event whose type decides which union member is live: text for CHANGE_SCENE, value
 * otherwise. Copying, assigning and destroying all consult the type before touching the payload.
 */
#include "engine/GameEvent.h"

namespace zel {

namespace {
bool CarriesValue(GameEvent::EventType type) {
    return type == GameEvent::HIGHSCORE || type == GameEvent::CHANGE_LEVEL ||
           type == GameEvent::CHANGE_SCORE;
}
}

GameEvent::GameEvent(EventType type) : type(type), value(0) {}

GameEvent::GameEvent(EventType type, int value) : type(type), value(0) {
    // A number given with another type is dropped and value stays 0.
    if (CarriesValue(type)) this->value = value;
}

GameEvent::GameEvent(EventType type, std::string text) : type(type), value(0) {
    if (type == CHANGE_SCENE) this->text = new std::string(text);
}

GameEvent::GameEvent(const GameEvent& other) : type(other.type), value(0) { CopyPayload(other); }

GameEvent& GameEvent::operator=(const GameEvent& other) {
    // Without this, assigning an event to itself would delete the text before copying it.
    if (this == &other) return *this;
    // Must run before type is overwritten, since the old type tells whether text is a pointer to
    // free.
    if (type == CHANGE_SCENE) delete text;
    type = other.type;
    CopyPayload(other);
    return *this;
}

GameEvent::~GameEvent() {
    if (type == CHANGE_SCENE) delete text;
}

void GameEvent::CopyPayload(const GameEvent& other) {
    // Tests this object's own type, so callers set it first. The string is duplicated because each
    // event deletes its own.
    if (type == CHANGE_SCENE)
        text = new std::string(*other.text);
    else
        value = other.value;
}

GameEvent GameEvent::ChangeSceneEvent(std::string name) { return GameEvent(CHANGE_SCENE, name); }
GameEvent GameEvent::HighscoreEvent(int score) { return GameEvent(HIGHSCORE, score); }
GameEvent GameEvent::QuitEvent() { return GameEvent(QUIT); }
GameEvent GameEvent::ChangeLevelEvent(int level) { return GameEvent(CHANGE_LEVEL, level); }
GameEvent GameEvent::ChangeScoreEvent(int score) { return GameEvent(CHANGE_SCORE, score); }

} // namespace zel
