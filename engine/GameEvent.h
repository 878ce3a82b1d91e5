#pragma once

#include <string>

namespace zel {

// The addressees of game events; each has a queue of its own.
enum EVENT_RECEIVER {
    RECEIVER_APPLICATION = 0,
    RECEIVER_GAME = 1,
    RECEIVER_HIGHSCORE = 2
};

// A message from one scene to the application or to another scene.
// A CHANGE_SCENE event owns its own copy of the scene name.
class GameEvent {
public:
    enum EventType {
        CHANGE_SCENE = 0,
        HIGHSCORE = 1,
        QUIT = 2,
        CHANGE_LEVEL = 3,
        CHANGE_SCORE = 4
    };

    explicit GameEvent(EventType type);
    GameEvent(EventType type, int value);
    GameEvent(EventType type, std::string text);
    GameEvent(const GameEvent& other);
    GameEvent& operator=(const GameEvent& other);
    ~GameEvent();

    static GameEvent ChangeSceneEvent(std::string name);
    static GameEvent HighscoreEvent(int score);
    static GameEvent QuitEvent();
    static GameEvent ChangeLevelEvent(int level);
    static GameEvent ChangeScoreEvent(int score);

    EventType type;
    union {
        int value;
        std::string* text;
    };

private:
    void CopyPayload(const GameEvent& other);
};

} // namespace zel
