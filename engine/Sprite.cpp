/*
 * Holds a picture's placement and a borrowed pointer to the picture, which must outlive its use
 * here.
 */
#include "engine/Sprite.h"

#include "engine/Image.h"

namespace zel {

Sprite::Sprite() : image(nullptr) {}
Sprite::Sprite(Image& image) : image(&image) {}
Sprite::~Sprite() {}

void Sprite::SetImage(Image& image) { this->image = &image; }
Image* Sprite::GetImage() { return image; }
void Sprite::SetPosition(Vector2f position) { this->position = position; }
void Sprite::SetPosition(float x, float y) { position = Vector2f(x, y); }
// The reference lets callers move the sprite in place.
Vector2f& Sprite::GetPosition() { return position; }
void Sprite::SetCenter(float x, float y) { center = Vector2f(x, y); }
Vector2f& Sprite::GetCenter() { return center; }

} // namespace zel
