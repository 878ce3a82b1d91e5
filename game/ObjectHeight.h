#pragma once

#include "engine/Vector2f.h"

// The drawing order of the board: objects are drawn in ascending order of
// their squared board distance from SORT_POINT plus the square of their
// height, so the far part of the board and low pieces come first.

// Heights by Object::ObjectType (value 4 is no kind).
extern const float ObjectHeight[6];
// One tile beyond the top corner of an 18-column board.
extern const zel::Vector2f SORT_POINT;
