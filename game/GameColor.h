#pragma once

#include <string>

// The six colours of crates and gates, ordered by value.
class GameColor {
public:
    enum ColorType { BLUE = 0, GREEN = 1, ORANGE = 2, PURPLE = 3, RED = 4, YELLOW = 5 };
    static const int COUNT = 6;

    // The colour names that picture keys are made of, indexed by value.
    static const std::string name[COUNT];
};
