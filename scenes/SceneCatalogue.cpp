/*
 * Builds a new list of the seven global scene pointers on each call; the scenes themselves are
 * shared, not copied.
 */
#include "scenes/SceneCatalogue.h"

#include "game/SceneGame.h"
#include "scenes/SceneCredits.h"
#include "scenes/SceneHighscore.h"
#include "scenes/SceneHowToPlay.h"
#include "scenes/SceneLevelChoice.h"
#include "scenes/SceneMenu.h"
#include "scenes/Scenesplash.h"

std::vector<zel::Scene*> SceneCatalogue::All() {
    return {splash, menu, levelChoice, game, howToPlay, highscore, credits};
}
