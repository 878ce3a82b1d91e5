#pragma once

#include <ios>
#include <sstream>
#include <string>

// Reads one number of type T from text with the given stream manipulator
// (std::dec for decimal integers). Leading blanks are skipped and reading
// stops at the first character that cannot continue the number, so "18abc"
// gives 18. When nothing can be read, or the number does not fit T, the
// answer is false and value keeps what it held.
template <typename T>
bool FromString(const std::string& text, T& value, std::ios_base& (*manipulator)(std::ios_base&)) {
    std::istringstream stream(text);
    T read{};
    stream >> manipulator >> read;
    if (stream.fail()) return false;
    value = read;
    return true;
}
