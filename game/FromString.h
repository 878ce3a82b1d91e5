#pragma once

#include <ios>
#include <sstream>
#include <string>

// Reads one number from the start of a text with the given base manipulator
// (std::dec, std::hex, ...). Leading blanks are skipped and reading stops at
// the first character that cannot continue the number, so "18abc" gives 18.
// Returns false when no number could be read.
template <class T>
bool FromString(const std::string& text, T& value, std::ios_base& (*base)(std::ios_base&)) {
    std::istringstream stream(text);
    return !(stream >> base >> value).fail();
}
