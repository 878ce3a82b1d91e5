/*
 * Gives game-scene tests one fixture that loads a board and looks up what stands on it. SetUp and
 * TearDown both terminate the running level, so a test begins and ends without one. Play starts a
 * level straight from text, while Enter takes the event route that carries level number and score.
 * The lookups then read the scene's own objects, so pointers and references from them must not be
 * used after the next Play or Enter.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/EventManager.h"
#include "game/Conveyor.h"
#include "game/Crate.h"
#include "game/Level.h"
#include "game/Progress.h"
#include "game/SceneGame.h"
#include "game/Truck.h"
#include "tests/support/EventQueue.h"
#include "devtools/Harness.h"
#include "tests/support/SceneTest.h"
#include "tests/support/LevelText.h"

// Runs the game scene as the application's current scene, on levels given
// as text, with the input emptied and the random generator fixed.
class SceneGameTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        if (app->GetCurrentScene() != game) app->SetScene("game");
        game->Terminate();
        game->SetLevelFolder("levels/");
        game->SetProgressFile("");
        // Comes after the scene change, so events left by it or by an earlier test are gone before
        // the test pushes its own.
        EventQueue::Drain();
        srand(1);
    }

    void TearDown() override {
        game->Terminate();
        game->SetLevelFolder("levels/");
        game->SetProgressFile(Progress::FILE_NAME);
        SceneTest::TearDown();
    }

    void Play(const std::string& text) {
        game->Terminate();
        game->Start(LevelFromText(text));
    }

    // Enters the scene the way the menu does, through its events.
    void Enter(int levelNumber, int score) {
        zel::EventManager* events = zel::EventManager::GetInstance();
        events->PushEvent(zel::RECEIVER_GAME, zel::GameEvent::ChangeLevelEvent(levelNumber));
        events->PushEvent(zel::RECEIVER_GAME, zel::GameEvent::ChangeScoreEvent(score));
        game->Terminate();
        game->Initialize();
    }

    Object* At(int x, int y) { return game->GetLevel().GetObjectAt(x, y); }
    // The cell must hold a conveyor: the lookup is dereferenced and cast without a check.
    Conveyor& ConveyorAt(int x, int y) { return static_cast<Conveyor&>(*At(x, y)); }
    Truck& TruckAt(int x, int y) { return static_cast<Truck&>(*At(x, y)); }

    int CountOnBoard(Object::ObjectType type) {
        int count = 0;
        for (Object* object : game->GetDrawList())
            if (object->type == type) ++count;
        return count;
    }

    std::vector<Crate*> Crates() {
        std::vector<Crate*> crates;
        for (Object* object : game->GetDrawList())
            if (object->type == Object::CRATE) crates.push_back(static_cast<Crate*>(object));
        return crates;
    }

    // Screen point of a board cell.
    zel::Vector2f ScreenOf(float x, float y) {
        zel::Vector2f cell(x, y);
        return game->TransformMapToScreen(cell);
    }
};
