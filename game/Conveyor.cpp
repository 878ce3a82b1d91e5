#include "game/Conveyor.h"

Conveyor::Conveyor(float x, float y, int direction, bool switchable, bool switchState)
    : switchable(switchable), switchState(switchState) {
    type = CONVEYOR;
    position = zel::Vector2f(x, y);
    this->direction = direction;
    link = nullptr;
    SetSprite();
}

// (d + 1) mod 4 is a left turn on the screen, (d + 3) mod 4 a right turn.
int Conveyor::GetCurDirection() const {
    if (!switchable) return direction;
    return switchState ? (direction + 1) % 4 : (direction + 3) % 4;
}

void Conveyor::Switch() { switchState = !switchState; }

int Conveyor::GetTurnPicture() const { return switchState ? direction : (direction + 1) % 4; }

// A belt fed from one side only bends; a straight belt with a belt beside it
// shows the branch joining it. The curve "conveyor k turn" joins the sides
// k + 1 and k + 2.
std::string Conveyor::FixedPictureKey(int direction, const bool neighbours[4]) {
    bool left = neighbours[(direction + 1) % 4];
    bool behind = neighbours[(direction + 2) % 4];
    bool right = neighbours[(direction + 3) % 4];
    if (left && !behind && !right) return "conveyor " + std::to_string((direction + 3) % 4) + " turn";
    if (!left && !behind && right) return "conveyor " + std::to_string((direction + 2) % 4) + " turn";
    bool alongX = direction == 0 || direction == 2;
    if (alongX && neighbours[1]) return "conveyor 02 con 1";
    if (alongX && neighbours[3]) return "conveyor 02 con 3";
    if (!alongX && neighbours[2]) return "conveyor 13 con 2";
    if (!alongX && neighbours[0]) return "conveyor 13 con 0";
    return "";
}
