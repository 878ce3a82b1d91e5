/*
 * Builds either gate half; type is set first because SetSprite picks the picture by it.
 */
#include "game/Gate.h"

Gate::Gate(float x, float y, int side, GameColor::ColorType color, bool background) {
    type = background ? GATE_BG : GATE;
    position = zel::Vector2f(x, y);
    direction = side;
    this->color = color;
    link = nullptr;
    SetSprite();
}
