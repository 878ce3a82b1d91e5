/*
 * Keeps the highest level reached in a one-line file. Load sets the state and level that Reach
 * works from, so it is called first; Reach writes only when the level rises, and both leave the
 * reason for a failure in problem.
 */
#include "game/Progress.h"

#include <utility>

#include "engine/SafeFile.h"

const char* const Progress::FILE_NAME = "progress.dkv";

namespace {
const std::string kKey = "level=";
const size_t kMostDigits = 6;
}

Progress::Progress(std::string path) : path(std::move(path)), state(State::Fresh), reached(1) {}

int Progress::ParseLevel(const std::string& text) {
    std::string line = text;
    if (!line.empty() && line.back() == '\n') line.pop_back();
    if (line.compare(0, kKey.size(), kKey) != 0) return 0;
    std::string digits = line.substr(kKey.size());
    // Six digits at most fit an int, so stoi cannot throw. "007" gives 7; "-3" and "12 " give 0,
    // which Load reports as bad.
    if (digits.empty() || digits.size() > kMostDigits || digits.find_first_not_of("0123456789") != std::string::npos)
        return 0;
    return std::stoi(digits);
}

Progress::State Progress::Load() {
    reached = 1;
    problem.clear();
    zel::SafeFile file(path);
    std::string contents;
    zel::SafeFile::Status status = file.Read(LARGEST_FILE, contents);
    if (status == zel::SafeFile::Status::Missing) return state = State::Fresh;
    if (status == zel::SafeFile::Status::Unreadable) {
        problem = "Could not read " + path + ": " + file.GetReason() + "; it is left as it is, and play starts at level 1";
        return state = State::Unreadable;
    }
    int level = ParseLevel(contents);
    if (level < 1) {
        problem = path + " does not say which level was reached; play starts at level 1";
        return state = State::Bad;
    }
    reached = level;
    return state = State::Read;
}

bool Progress::Reach(int level) {
    // The unread file may hold a higher level, so it is not written over; a Bad one is replaced.
    if (state == State::Unreadable) return false;
    // Without a file, level 1 is reached already.
    if (level <= reached) return true;
    zel::SafeFile file(path);
    if (!file.Write(kKey + std::to_string(level) + "\n")) {
        problem = "Could not save " + path + ": " + file.GetReason();
        return false;
    }
    // Raised only after the write succeeds, so a failed save is tried again on the next call.
    reached = level;
    state = State::Read;
    return true;
}
