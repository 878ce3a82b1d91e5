#pragma once

#include "engine/Vector2f.h"

namespace zel {

class Image;

// A picture placed on the screen by its centre point: the centre (in image
// pixels from the top-left corner) lands on the position.
class Sprite {
public:
    Sprite();
    explicit Sprite(Image& image);
    virtual ~Sprite();

    void SetImage(Image& image);
    Image* GetImage();
    void SetPosition(Vector2f position);
    void SetPosition(float x, float y);
    Vector2f& GetPosition();
    void SetCenter(float x, float y);
    Vector2f& GetCenter();

protected:
    Vector2f position;
    Vector2f center;
    Image* image;
};

} // namespace zel
