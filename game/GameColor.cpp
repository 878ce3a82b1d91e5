/*
 * Holds the colour names, whose order must match the values of ColorType.
 */
#include "game/GameColor.h"

const std::string GameColor::name[GameColor::COUNT] = {"blue", "green", "orange",
                                                      "purple", "red", "yellow"};
