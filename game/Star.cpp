/*
 * Readies the sprite and the delay; position, target and velocity are the creator's to set.
 */
#include "game/Star.h"

#include "engine/Image.h"

Star::Star(zel::Image& image, float centerX, float centerY, bool removeOnArrival)
    : delay(0), removeOnArrival(removeOnArrival), sprite(image) {
    sprite.SetCenter(centerX, centerY);
}

Star::~Star() {}
