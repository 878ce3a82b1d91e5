#include "scenes/Score.h"

#include <unistd.h>

#include <cstdio>
#include <ios>
#include <sstream>

#include "game/FromString.h"

Score::Score(int score, std::string name) : score(score), name(name) {}

Score::~Score() {}

bool ScoreSort(Score* a, Score* b) { return a->score > b->score; }

// The same place that appending and stable-sorting would give, found in one
// pass: before the first entry that s beats.
void InsertScore(std::list<Score*>& scores, Score* s) {
    auto place = scores.begin();
    while (place != scores.end() && !ScoreSort(s, *place)) ++place;
    scores.insert(place, s);
}

namespace {

bool ParseScoreLine(const std::string& line, int& score, std::string& name) {
    size_t separator = line.find('=');
    if (separator == std::string::npos) return false;
    if (!FromString<int>(line.substr(0, separator), score, std::dec)) return false;
    name = line.substr(separator + 1);
    return true;
}

} // namespace

void ReadScores(std::istream& in, std::list<Score*>& scores) {
    std::string line;
    while (std::getline(in, line)) {
        int score = 0;
        std::string name;
        if (ParseScoreLine(line, score, name)) InsertScore(scores, new Score(score, name));
    }
}

void WriteScores(std::ostream& out, const std::list<Score*>& scores, size_t limit) {
    size_t written = 0;
    for (auto it = scores.begin(); it != scores.end() && written < limit; ++it, ++written)
        out << (*it)->score << "=" << (*it)->name << "\n" << std::flush;
}

bool SaveScores(const std::string& path, const std::list<Score*>& scores, size_t limit) {
    std::ostringstream table;
    WriteScores(table, scores, limit);
    const std::string contents = table.str();

    const std::string temporary = path + ".new";
    FILE* file = std::fopen(temporary.c_str(), "wb");
    if (file == nullptr) return false;
    bool written = std::fwrite(contents.data(), 1, contents.size(), file) == contents.size();
    written = std::fflush(file) == 0 && written;
    written = fsync(fileno(file)) == 0 && written;
    written = std::fclose(file) == 0 && written;
    if (!written || std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}
