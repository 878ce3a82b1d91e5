#pragma once

#include <string>

#include "engine/Sprite.h"
#include "engine/Vector2f.h"
#include "game/GameColor.h"

// Anything that stands on the board: conveyors, crates, gates and trucks.
// The kinds are told apart by `type`; positions are in board tiles.
//
// Directions on the board: 0 is +x (up and right on the screen), 1 is -y
// (up and left), 2 is -x (down and left), 3 is +y (down and right).
class Object {
public:
    enum ObjectType { CONVEYOR = 0, CRATE = 1, GATE = 2, GATE_BG = 3, TRUCK = 5 };

    Object();
    virtual ~Object();

    // Gives the sprite the picture and centre point that type, direction and
    // colour call for. Every kind calls it last in its constructor.
    void SetSprite();

    // The store key of the picture an object of this kind starts with.
    static std::string PictureKey(ObjectType type, int direction, GameColor::ColorType color);
    // The board step of a direction: (1, 0), (0, -1), (-1, 0) or (0, 1).
    static int StepX(int direction);
    static int StepY(int direction);

    ObjectType type;
    zel::Vector2f position;
    int direction;
    GameColor::ColorType color;
    // A crate: the board object it is moving onto. Any other object: the
    // crate that has claimed it. Null when there is none.
    Object* link;
    zel::Sprite sprite;
};
