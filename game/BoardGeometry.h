#pragma once

#include "engine/Vector2f.h"

// Where the board lies on the screen, and distances on either.
class BoardGeometry {
public:
    // A board point (x, y) in tiles lies on the screen at
    // (20x + 20y - 200, -10x + 10y + 120).
    static zel::Vector2f TransformMapToScreen(const zel::Vector2f& point);
    static float GetDistanceSQ(const zel::Vector2f& a, const zel::Vector2f& b);
};
