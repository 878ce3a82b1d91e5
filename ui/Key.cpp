/*
 * Answers for one on-screen key whether a point lies inside it, which character waits in a given
 * direction and which picture highlights it, with its size fixed by its type at construction.
 */
#include "ui/Key.h"

namespace {

zel::Vector2f SizeOf(Key::KeyType type) {
    switch (type) {
    case Key::NORMAL: return zel::Vector2f(28, 28);
    case Key::BACKSPACE: return zel::Vector2f(50, 28);
    case Key::RETURN: return zel::Vector2f(73, 28);
    case Key::SPACE: return zel::Vector2f(178, 28);
    }
    // A type outside the four gets no area, so Collide can never hit such a key.
    return zel::Vector2f(0, 0);
}

} // namespace

Key::Key(char character, float x, float y, KeyType type, std::string links)
    : position(x, y), size(SizeOf(type)), character(character), type(type), links(links) {}

Key::~Key() {}

bool Key::Collide(zel::Vector2f& p) {
    float dx = p.x - position.x;
    float dy = p.y - position.y;
    return dx >= 0 && dx < size.x && dy >= 0 && dy < size.y;
}

zel::Vector2f Key::GetPosition() { return position; }

char Key::GetCharacter() { return character; }

char Key::GetLinkCharacter(int direction) {
    // Links of "WQ" would answer W for 0, Q for 1 and 0 for 2.
    if (direction < 0 || static_cast<size_t>(direction) >= links.size()) return 0;
    return links[static_cast<size_t>(direction)];
}

std::string Key::GetImageName() {
    switch (type) {
    case NORMAL: return "key normal selected";
    case BACKSPACE: return "key backspace selected";
    case RETURN: return "key return selected";
    case SPACE: return "key space selected";
    }
    return "";
}
