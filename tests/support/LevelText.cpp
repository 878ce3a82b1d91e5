/*
 * Builds level text and reads it from memory, so tests need no level files.
 */
#include "tests/support/LevelText.h"

#include <sstream>

std::string LevelText(const std::vector<std::string>& rows, const std::string& keys) {
    std::string tiles;
    // A row must not exceed ROW_LENGTH, as the subtraction is unsigned; 5 cells gain 13 'A's.
    for (const std::string& row : rows) tiles += row + std::string(Level::ROW_LENGTH - row.size(), 'A');
    return "width=18\nheight=" + std::to_string(rows.size()) + "\n" + keys + "tiles=" + tiles + "\n";
}

Level LevelFromText(const std::string& text) {
    std::istringstream in(text);
    return Level(in);
}

std::string CrateSpeedLine(float tilesPerStep) {
    // The fraction is cut off: 0.5 gives 5000000.
    return "cratespeed=" + std::to_string(static_cast<int>(tilesPerStep * 10000000)) + "\n";
}
