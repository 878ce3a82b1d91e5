// Feeds arbitrary bytes to the highscore table reader, as if they were the
// contents of "highscores.dkv". Besides not crashing, every table read must
// be in order, hold no more than the best ten entries with names the table
// can show, and survive being written and read again unchanged.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <list>
#include <sstream>
#include <string>

#include "scenes/SceneHighscore.h"
#include "scenes/Score.h"
#include "ui/Text.h"

namespace {

const size_t BEST = 10;

void Require(bool condition) {
    if (!condition) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::istringstream file(std::string(reinterpret_cast<const char*>(data), size));
    std::list<Score> scores;
    ReadScores(file, scores, BEST);
    Require(scores.size() <= BEST);

    const Score* previous = nullptr;
    for (const Score& s : scores) {
        Require(s.name.size() <= LONGEST_NAME);
        for (char c : s.name) Require(Text::CanShow(c));
        Require(previous == nullptr || !ScoreSort(s, *previous));
        Require(s.name.find('\n') == std::string::npos);
        Require(!SceneHighscore::FormatNumber(s.score).empty());
        previous = &s;
    }

    std::ostringstream written;
    WriteScores(written, scores, scores.size());
    std::istringstream again(written.str());
    std::list<Score> reread;
    ReadScores(again, reread, BEST);
    Require(reread.size() == scores.size());
    for (auto a = scores.begin(), b = reread.begin(); a != scores.end(); ++a, ++b)
        Require(a->score == b->score && a->name == b->name);
    return 0;
}
