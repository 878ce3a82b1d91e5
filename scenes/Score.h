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
bool ScoreSort(Score* a, Score* b);

// Puts s into the sorted table, below every entry with as many points or more.
// The table takes ownership.
void InsertScore(std::list<Score*>& scores, Score* s);

// Reads lines of the form <score>=<name> into the table. A line that does
// not start with a number followed by "=" is skipped.
void ReadScores(std::istream& in, std::list<Score*>& scores);

// Writes the first `limit` entries, one <score>=<name> line each.
void WriteScores(std::ostream& out, const std::list<Score*>& scores, size_t limit);

// Replaces the file at path with the first `limit` entries. The table goes to
// a temporary file beside it that is flushed to disk and then renamed over
// the old one, so a crash or a full disk leaves the old table whole.
// Returns false (and leaves the old file untouched) when anything fails.
bool SaveScores(const std::string& path, const std::list<Score*>& scores, size_t limit);
