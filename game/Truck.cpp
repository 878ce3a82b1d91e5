/*
 * Starts a truck five tiles short of its dock with a full load, its speed signed so that adding it
 * to the position closes the gap.
 */
#include "game/Truck.h"

namespace {
const float kDriveSpeed = 0.02f;
const float kStartDistance = 5.0f;
const int kDefaultLoad = 10;
}

Truck::Truck(float dockX, float dockY, int direction)
    : crateInterval(1), crateCountdown(0), waitCountdown(0), docked(false), engineSoundPlayed(false),
      dock(dockX, dockY), speed(kDriveSpeed), cratesLeft(kDefaultLoad), cratesPerLoad(kDefaultLoad),
      delay(0) {
    type = TRUCK;
    this->direction = direction;
    link = nullptr;
    if (direction == 0) {
        position = zel::Vector2f(dockX - kStartDistance, dockY);
        speed = kDriveSpeed;
    } else {
        // A dock at (4, 8) gives a start at (4, 13), with y to fall toward 8.
        position = zel::Vector2f(dockX, dockY + kStartDistance);
        speed = -kDriveSpeed;
    }
    SetSprite();
}
