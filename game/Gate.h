#pragma once

#include "game/Object.h"

// One half of a coloured gate in a back wall of the board. Side 0 stands in
// the right back wall, side 1 in the left one; crates pass through in the
// direction of the side. The foreground half is a board cell; the
// background half is decoration drawn behind the crates.
class Gate : public Object {
public:
    Gate(float x, float y, int side, GameColor::ColorType color, bool background);
};
