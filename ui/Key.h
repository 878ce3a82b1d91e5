#pragma once

#include <string>

#include "engine/Vector2f.h"

// One key of the on-screen keyboard: where it sits on the keyboard picture,
// what it types and which key each direction button moves to from here.
// (Not to be confused with zel::Key, the handheld's buttons.)
class Key {
public:
    enum KeyType { NORMAL = 0, BACKSPACE = 1, RETURN = 2, SPACE = 3 };

    // links: the neighbours' characters in the order right, up, left, down.
    Key(char character, float x, float y, KeyType type, std::string links);
    virtual ~Key();

    // The left and top edges belong to the key, the right and bottom do not.
    bool Collide(zel::Vector2f& p);
    zel::Vector2f GetPosition();
    char GetCharacter();
    // 0 right, 1 up, 2 left, 3 down; 0 for a direction the key has no link for.
    char GetLinkCharacter(int direction);
    // The picture that highlights a key of this kind.
    std::string GetImageName();

private:
    zel::Vector2f position;
    zel::Vector2f size;
    char character;
    KeyType type;
    std::string links;
};
