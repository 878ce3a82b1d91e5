#pragma once

#include <list>
#include <string>

class Conveyor;
class Level;
class Object;

namespace zel {
class Image;
}

// The pictures of the belts. A fixed belt's picture depends only on its
// direction and its neighbours, so it is given once when the level is set
// up; a switch shows one of eight pictures (its turn, lit or not), looked up
// once and chosen every frame.
class BoardPictures {
public:
    void Find(const Level& level, const std::list<Object*>& drawList);
    zel::Image& ForSwitch(const Conveyor& conveyor, bool lit) const;

    // The store key of a conveyor's picture; `lit` matters only for switches.
    static std::string Key(const Conveyor& conveyor, const Level& level, bool lit);

private:
    zel::Image* switchPictures[4][2] = {};
};
