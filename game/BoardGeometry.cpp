/*
 * Projects board tiles onto the slanted screen view and compares distances by their squares, which
 * saves a square root. Tile (5, 5) lands at (0, 120).
 */
#include "game/BoardGeometry.h"

zel::Vector2f BoardGeometry::TransformMapToScreen(const zel::Vector2f& point) {
    float x = (point.x * 40.0f) / 2.0f + (point.y * 40.0f) / 2.0f - 200.0f;
    float y = (point.x * -40.0f) / 4.0f + (point.y * 40.0f) / 4.0f + 120.0f;
    return zel::Vector2f(x, y);
}

float BoardGeometry::GetDistanceSQ(const zel::Vector2f& a, const zel::Vector2f& b) {
    float dx = a.x - b.x;
    float dy = a.y - b.y;
    float xx = dx * dx;
    float yy = dy * dy;
    return xx + yy;
}
