/*
 * Defines the constants that the drawing order is computed from.
 */
#include "game/ObjectHeight.h"

const float ObjectHeight[6] = {0.0f, 6.0f, 6.8f, 0.0f, 0.0f, 30.0f};
const zel::Vector2f SORT_POINT(18.0f, 0.0f);
