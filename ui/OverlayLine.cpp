/*
 * Reuses one Text, so an unchanged line keeps its glyphs.
 */
#include "ui/OverlayLine.h"

OverlayLine::OverlayLine() : text("", 0, 0, Text::Small) {}

void OverlayLine::operator()(const std::string& line) {
    text.SetText(line);
    text.Draw();
}
