#pragma once

#include <istream>
#include <list>
#include <ostream>
#include <string>

// One entry of the highscore table.
class Score {
public:
    Score(int score, std::string name);
    ~Score();

    int score;
    std::string name;
};

// The table's order: more points first. Used with a stable sort, so of two
// entries with equal points the one that was there first stays on top.
bool ScoreSort(const Score& a, const Score& b);

// Puts s into the sorted table, below every entry with as many points or
// more; the entry in the table.
Score& InsertScore(std::list<Score>& scores, Score s);

// The most characters of one line that are read; the rest of a longer line
// is skipped. Far longer than any line the game writes.
const size_t LONGEST_SCORE_LINE = 200;

// The most characters a name keeps: as many as the name keyboard takes,
// which is as many as the table's name column holds.
const size_t LONGEST_NAME = 14;

// The most bytes of a table file that are read. The game writes a few
// hundred; a larger file is not the game's and is left alone.
const size_t LARGEST_SCORE_FILE = 1024 * 1024;

// Reads lines of the form <score>=<name> into the table, keeping only the
// best `limit` entries as it goes (the same ones, in the same order, as
// reading every line and cutting the table afterwards). A line that does not
// start with a number followed by "=" is skipped. A name keeps only the
// characters the table can show, and at most LONGEST_NAME of them.
void ReadScores(std::istream& in, std::list<Score>& scores, size_t limit);

// What became of reading the table file.
enum class TableFile {
    Missing,   // there is no such file: a new one may be written
    Read,      // the entries are in the table
    Unreadable // it is there but could not be read: it must not be written over
};

// Reads the file at path into the table (best `limit` entries). A file that
// is not empty but gives no entry is Unreadable too. When it is Unreadable
// the table is left empty and reason says why.
TableFile LoadScores(const std::string& path, std::list<Score>& scores, size_t limit,
                     std::string& reason);

// Writes the first `limit` entries, one <score>=<name> line each.
void WriteScores(std::ostream& out, const std::list<Score>& scores, size_t limit);

// Replaces the file at path with the first `limit` entries, safely
// (zel::SafeFile), so a crash or a full disk leaves the old table whole.
// Returns false (and leaves the old file untouched) when anything fails; the
// reason, when asked for, then says what failed.
bool SaveScores(const std::string& path, const std::list<Score>& scores, size_t limit,
                std::string* reason = nullptr);
