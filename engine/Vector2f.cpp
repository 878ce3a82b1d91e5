/*
 * Implements two-component float arithmetic, where the compound operators change the vector in
 * place and the binary ones apply them to a copy, leaving both operands untouched.
 */
#include "engine/Vector2f.h"

#include <cmath>

namespace zel {

Vector2f::Vector2f() : x(0.0f), y(0.0f) {}
Vector2f::Vector2f(float x, float y) : x(x), y(y) {}
Vector2f::Vector2f(const Vector2f& other) : x(other.x), y(other.y) {}
Vector2f::~Vector2f() {}

Vector2f& Vector2f::operator=(const Vector2f& other) {
    x = other.x;
    y = other.y;
    return *this;
}

// Enough for comparing distances, without the cost of a square root.
float Vector2f::LengthSQ() const {
    float xx = x * x;
    float yy = y * y;
    return xx + yy;
}

float Vector2f::Length() const { return sqrtf(LengthSQ()); }

float Vector2f::Dot(const Vector2f& v) const { return x * v.x + y * v.y; }

// Scales to length 1, so (3, 4) has length 5 and becomes (0.6, 0.8). A zero vector has no
// direction and stays as it is, which avoids dividing by zero.
void Vector2f::Normalize() {
    float length = Length();
    if (length != 0.0f) {
        x /= length;
        y /= length;
    }
}

Vector2f& Vector2f::operator+=(const Vector2f& v) { x += v.x; y += v.y; return *this; }
Vector2f& Vector2f::operator-=(const Vector2f& v) { x -= v.x; y -= v.y; return *this; }
Vector2f& Vector2f::operator*=(float s) { x *= s; y *= s; return *this; }
Vector2f& Vector2f::operator/=(float s) { x /= s; y /= s; return *this; }

Vector2f Vector2f::operator+(const Vector2f& v) const { Vector2f r(*this); return r += v; }
Vector2f Vector2f::operator-(const Vector2f& v) const { Vector2f r(*this); return r -= v; }
Vector2f Vector2f::operator*(float s) const { Vector2f r(*this); return r *= s; }
Vector2f Vector2f::operator/(float s) const { Vector2f r(*this); return r /= s; }

} // namespace zel
