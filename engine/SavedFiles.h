#pragma once

namespace zel {

// Where the game's saved files last. On a desktop or a handheld a file is
// kept once it is written; in a web browser the game's folder lives in
// memory and is copied into the browser's own storage after each save.
class SavedFiles {
public:
    // A file of the game's folder was saved whole (SafeFile::Write).
    static void Saved();

private:
    SavedFiles() = delete;
};

} // namespace zel
