#pragma once

#include <vector>

namespace zel {
class Scene;
}

// The seven scenes of the game. Every scene creates and registers itself before
// main; a program that asks for this list is sure to have all seven linked in,
// even those it never names.
class SceneCatalogue {
public:
    static std::vector<zel::Scene*> All();
};
