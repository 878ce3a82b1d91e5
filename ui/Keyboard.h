#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/ButtonLatch.h"
#include "engine/Sound.h"
#include "engine/Sprite.h"
#include "engine/Vector2f.h"
#include "ui/Text.h"

class Key;

// The on-screen keyboard for typing a name by touch, with the buttons or on a
// desktop keyboard. It slides up from the bottom edge when shown and back
// down when hidden; its owner steps and draws it, watches IsDone() and reads
// the text.
class Keyboard {
public:
    explicit Keyboard(int maxLength);
    virtual ~Keyboard();

    void Show();
    void Hide();
    bool IsShown();
    bool IsDone();
    void SetText(std::string text);
    std::string GetText();

    // The key a direction button (0 right, 1 up, 2 left, 3 down) moves to;
    // Q when nothing is selected yet.
    Key* FindKey(int direction);
    // The key under a point given relative to the keyboard picture.
    Key* FindKey(zel::Vector2f p);
    // Types one character: 8 deletes, 10 finishes, anything else is appended.
    void AddCharacter(char c);

    void Step();
    void Draw();

    Key* GetSelectedKey();
    float GetOffsetY();
    const std::vector<std::unique_ptr<Key>>& GetKeys();

private:
    void Slide();
    void TrimOverlongText();
    void HandleTouch();
    void HandleDirections();
    void HandleTyping();
    void HandleTypedKeys(const std::string& typed);
    Key* KeyOf(char c);
    void Select(Key* key);

    int trimDelay;
    std::string text;
    int maxLength;
    Text label;
    zel::ButtonLatch touch;
    // A direction or a typing button that acted must be let go (all of the
    // buttons) before the next acts.
    zel::ButtonLatch buttons;
    bool done;
    bool shown;
    float offsetY;
    std::vector<std::unique_ptr<Key>> keys;
    Key* selectedKey;
    zel::Sprite highlight;
    zel::Sprite picture;
    zel::Sound click;
};
