/*
 * Sets up a crate; SetSprite comes last because it reads type, direction and color.
 */
#include "game/Crate.h"

Crate::Crate(float x, float y, int direction, GameColor::ColorType color, unsigned int score)
    : score(score) {
    type = CRATE;
    position = zel::Vector2f(x, y);
    this->direction = direction;
    this->color = color;
    link = nullptr;
    SetSprite();
}
