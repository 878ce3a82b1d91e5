#pragma once

namespace zel {

// A point, offset or direction on the screen or on the board.
class Vector2f {
public:
    Vector2f();
    Vector2f(float x, float y);
    Vector2f(const Vector2f& other);
    virtual ~Vector2f();

    Vector2f& operator=(const Vector2f& other);

    float LengthSQ() const;
    float Length() const;
    float Dot(const Vector2f& v) const;
    void Normalize();

    Vector2f& operator+=(const Vector2f& v);
    Vector2f& operator-=(const Vector2f& v);
    Vector2f& operator*=(float s);
    Vector2f& operator/=(float s);

    Vector2f operator+(const Vector2f& v) const;
    Vector2f operator-(const Vector2f& v) const;
    Vector2f operator*(float s) const;
    Vector2f operator/(float s) const;

    float x;
    float y;
};

} // namespace zel
