#pragma once

#include "engine/Sprite.h"
#include "engine/Vector2f.h"

namespace zel {
class Image;
}

// A picture flying over the screen: a score star on its way to the score
// line, a life icon on its way to its slot, or a life slot's shadow.
// Positions are screen pixels.
class Star {
public:
    Star(zel::Image& image, float centerX, float centerY, bool removeOnArrival);
    virtual ~Star();

    zel::Vector2f position;
    zel::Vector2f target;
    zel::Vector2f velocity;
    int delay;
    // True for a score star, which vanishes when it arrives.
    bool removeOnArrival;
    zel::Sprite sprite;
};
