/*
 * Gives board pieces their picture, anchor point and direction steps. SetSprite asks PictureKey
 * for the store key, loads that image and sets the centre from its size, so type, direction and
 * color must be set before the call.
 */
#include "game/Object.h"

#include "engine/Image.h"
#include "engine/ResourceManager.h"

Object::Object() : type(CONVEYOR), direction(0), color(GameColor::BLUE), link(nullptr) {}

Object::~Object() {}

std::string Object::PictureKey(ObjectType type, int direction, GameColor::ColorType color) {
    switch (type) {
    case CONVEYOR:
        // Opposite directions share a picture, since the belt lies along the same axis.
        return (direction == 0 || direction == 2) ? "conveyor 02" : "conveyor 13";
    case CRATE:
        return "crate " + GameColor::name[color];
    case GATE:
        return "gate " + std::to_string(direction) + " " + GameColor::name[color];
    case GATE_BG:
        return "gate bg " + std::to_string(direction) + " " + GameColor::name[color];
    case TRUCK:
        return "truck " + std::to_string(direction);
    }
    return "";
}

// Board pieces are drawn for diamonds 40 pixels wide; the centre sits 20
// pixels in from the side the piece leans towards and 10 up from the bottom.
void Object::SetSprite() {
    zel::Image& image = zel::ResourceManager::GetInstance()->GetImage(PictureKey(type, direction, color));
    sprite.SetImage(image);
    int width = image.GetWidth();
    int height = image.GetHeight();
    // In an image 60 pixels wide, x is 20 for directions 0 and 3, and 40 for 1 and 2.
    float x = (direction == 0 || direction == 3) ? 20.0f : static_cast<float>(width - 20);
    float y = static_cast<float>(height - 10);
    // The shift of (20, -10) is exactly one tile along direction 0 on the screen.
    if (type == TRUCK && direction == 0) {
        x += 20.0f;
        y -= 10.0f;
    }
    sprite.SetCenter(x, y);
}

int Object::StepX(int direction) { return direction == 0 ? 1 : (direction == 2 ? -1 : 0); }
int Object::StepY(int direction) { return direction == 3 ? 1 : (direction == 1 ? -1 : 0); }
