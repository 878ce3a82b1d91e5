#pragma once

#include <string>

// The highest level the player has reached, kept in a small file beside the
// highscore table ("progress.dkv" in the working folder) as one line,
// "level=<n>". It is saved as safely as the table (zel::SafeFile): a crash or
// a full disk never loses the old file. A file that is there but cannot be
// read is never written over; a file whose content is not the game's counts
// as no progress, and the next level reached replaces it.
class Progress {
public:
    enum class State {
        Fresh,      // no file yet
        Read,       // the file gave a level
        Bad,        // the file holds something else: level 1
        Unreadable  // the file could not be read: level 1, and it is left alone
    };

    static const char* const FILE_NAME;
    // The game writes a dozen bytes; anything much larger is not its file.
    static const unsigned int LARGEST_FILE = 4096;

    explicit Progress(std::string path = FILE_NAME);

    State Load();
    State GetState() const { return state; }
    // The highest level reached, 1 without progress.
    int GetReached() const { return reached; }

    // A level has been reached: saved when it is further than any before.
    // False when saving was needed and failed (or the file is left alone).
    bool Reach(int level);

    // What went wrong with the file, for the error stream; empty when
    // nothing did.
    const std::string& GetProblem() const { return problem; }

    // The level a text of the file gives, or 0 when it gives none.
    static int ParseLevel(const std::string& text);

private:
    std::string path;
    State state;
    int reached;
    std::string problem;
};
