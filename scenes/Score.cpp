#include "scenes/Score.h"

#include <ios>
#include <limits>
#include <sstream>
#include <utility>

#include "engine/SafeFile.h"
#include "ui/Text.h"

Score::Score(int score, std::string name) : score(score), name(name) {}

Score::~Score() {}

bool ScoreSort(const Score& a, const Score& b) { return a.score > b.score; }

// The same place that appending and stable-sorting would give, found in one
// pass: before the first entry that s beats.
Score& InsertScore(std::list<Score>& scores, Score s) {
    auto place = scores.begin();
    while (place != scores.end() && !ScoreSort(s, *place)) ++place;
    return *scores.insert(place, std::move(s));
}

namespace {

std::string ShownName(const std::string& written) {
    std::string name;
    for (char c : written) {
        if (name.size() == LONGEST_NAME) break;
        if (Text::CanShow(c)) name += c;
    }
    return name;
}

// Splits <score>=<name>. The number is read as FromString reads it (blanks
// first, then decimal digits up to the first stray character), through one
// stream kept for the whole file: making a stream per line cost most of the
// time of reading a long file.
bool ParseScoreLine(const std::string& line, std::istringstream& number, int& score,
                    std::string& name) {
    size_t separator = line.find('=');
    if (separator == std::string::npos) return false;
    number.clear();
    number.str(line.substr(0, separator));
    int read = 0;
    number >> std::dec >> read;
    if (number.fail()) return false;
    score = read;
    name = ShownName(line.substr(separator + 1));
    return true;
}

// Reads the next line into `line`, at most LONGEST_SCORE_LINE characters of
// it; the rest of a longer line is passed over. False at the end of the input.
bool ReadLine(std::istream& in, std::string& line) {
    char kept[LONGEST_SCORE_LINE + 1];
    in.getline(kept, sizeof kept);
    std::streamsize extracted = in.gcount();
    if (extracted == 0 && in.fail()) return false;
    bool overlong = in.fail() && !in.eof();
    bool endedByLineEnd = !in.fail() && !in.eof();
    line.assign(kept, static_cast<size_t>(extracted - (endedByLineEnd ? 1 : 0)));
    if (overlong) {
        in.clear();
        in.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
    }
    return true;
}

// A new entry with these points would stay among the best `limit`: it goes
// below every entry with as many points, so it must beat the lowest.
bool EarnsAPlace(const std::list<Score>& scores, int score, size_t limit) {
    if (limit == 0) return false;
    return scores.size() < limit || score > scores.back().score;
}

void KeepBest(std::list<Score>& scores, size_t limit) {
    while (scores.size() > limit) scores.pop_back();
}

} // namespace

void ReadScores(std::istream& in, std::list<Score>& scores, size_t limit) {
    KeepBest(scores, limit);
    std::string line;
    std::istringstream number;
    while (ReadLine(in, line)) {
        int score = 0;
        std::string name;
        if (!ParseScoreLine(line, number, score, name)) continue;
        if (!EarnsAPlace(scores, score, limit)) continue;
        InsertScore(scores, Score(score, name));
        KeepBest(scores, limit);
    }
}

TableFile LoadScores(const std::string& path, std::list<Score>& scores, size_t limit,
                     std::string& reason) {
    zel::SafeFile file(path);
    std::string contents;
    zel::SafeFile::Status status = file.Read(LARGEST_SCORE_FILE, contents);
    if (status == zel::SafeFile::Status::Missing) return TableFile::Missing;
    if (status == zel::SafeFile::Status::Unreadable) {
        reason = file.GetReason();
        return TableFile::Unreadable;
    }
    std::istringstream in(contents);
    ReadScores(in, scores, limit);
    if (scores.empty() && !contents.empty()) {
        reason = "no line of the form score=name";
        return TableFile::Unreadable;
    }
    return TableFile::Read;
}

void WriteScores(std::ostream& out, const std::list<Score>& scores, size_t limit) {
    size_t written = 0;
    for (auto it = scores.begin(); it != scores.end() && written < limit; ++it, ++written)
        out << it->score << "=" << it->name << "\n" << std::flush;
}

bool SaveScores(const std::string& path, const std::list<Score>& scores, size_t limit,
                std::string* reason) {
    std::ostringstream table;
    WriteScores(table, scores, limit);
    zel::SafeFile file(path);
    if (file.Write(table.str())) return true;
    if (reason != nullptr) *reason = file.GetReason();
    return false;
}
