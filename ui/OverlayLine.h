#pragma once

#include <string>

#include "ui/Text.h"

// A line of small text at the top left of the screen, drawn over the scene:
// the application's frame-rate overlay writes with it.
class OverlayLine {
public:
    OverlayLine();

    void operator()(const std::string& line);

private:
    Text text;
};
