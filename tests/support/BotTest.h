#pragma once

#include <gtest/gtest.h>

#include "devtools/Harness.h"
#include "game/SceneGame.h"

// The fixture the playtest bot's and the player models' tests start from:
// the headless window open and no input held; afterwards the game scene is
// let go and reads the campaign's levels again.
class BotTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Harness::OpenWindow());
        Harness::ResetInput();
    }
    void TearDown() override {
        Harness::ResetInput();
        game->Terminate();
        game->SetLevelFolder("levels/");
    }
};
