#pragma once

#include "engine/Vector2f.h"
#include "game/Object.h"

// A truck that backs up to its dock beside the board, puts its load down one
// crate at a time in front of it, drives off and comes back with a new load.
// Its grid cell is where its tile code stood; its position moves.
class Truck : public Object {
public:
    // Direction 0 drives along +x to the dock, any other along -y.
    Truck(float dockX, float dockY, int direction);

    int crateInterval;
    int crateCountdown;
    int waitCountdown;
    bool docked;
    bool engineSoundPlayed;
    zel::Vector2f dock;
    float speed;
    int cratesLeft;
    int cratesPerLoad;
    int delay;
};
