#pragma once

#include <list>
#include <string>

#include "engine/Sprite.h"
#include "engine/Vector2f.h"

class Conveyor;
class Level;
class Object;

namespace zel {
class Image;
}

// The pictures of the belts. A fixed belt's picture depends only on its
// direction and its neighbours, so it is given once when the level is set
// up; a switch shows one of eight pictures (its turn, lit or not), looked up
// once and chosen every frame. Over a switch go the arrow on the belt it
// sends crates to and, on the selected one, the key cursor's frame.
class BoardPictures {
public:
    void Find(const Level& level, const std::list<Object*>& drawList);
    zel::Image& ForSwitch(const Conveyor& conveyor, bool lit) const;
    // Placed on the switch's screen point: the turn a switch shows is ridden
    // both ways, so the arrow is chosen by its turn and the side crates leave by.
    zel::Sprite& ExitArrow(const Conveyor& conveyor, zel::Vector2f place);
    zel::Sprite& Cursor(zel::Vector2f place);

    // The store key of a conveyor's picture; `lit` matters only for switches.
    static std::string Key(const Conveyor& conveyor, const Level& level, bool lit);

private:
    zel::Image* switchPictures[4][2] = {};
    // By turn and by the side crates leave by; only a turn's two sides have one.
    zel::Image* exitArrows[4][4] = {};
    zel::Sprite exitArrow;
    zel::Sprite cursor;
};
