#pragma once

#include <list>
#include <string>

#include "engine/Animation.h"
#include "engine/ButtonLatch.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Vector2f.h"
#include "game/Board.h"
#include "game/BoardGeometry.h"
#include "game/BoardPictures.h"
#include "game/Effects.h"
#include "game/GameSounds.h"
#include "game/Level.h"
#include "game/LevelTitle.h"
#include "game/PauseMenu.h"
#include "game/SwitchPicker.h"
#include "ui/Text.h"

class Conveyor;
class Crate;
class Object;
class Star;
class Truck;

namespace zel {
class RenderWindow;
}

// The playing scene: one level of the board with its crates, trucks and
// gates, the score line, the lives, the pause menu, the level's title as it
// starts and the end of a level. The board's rules, the switch picking, the
// pause menu and the effects are classes of their own; the scene reads the
// input, runs them in the order of the tick, keeps the score and the lives,
// judges the end of play and draws.
//
// It is entered with a CHANGE_LEVEL and a CHANGE_SCORE event queued for it.
// A cleared level goes on to the next level file with the score carried; a
// level that has no file (an empty grid), five lost lives or quitting from
// the pause menu end the game in the highscore table.
class SceneGame : public zel::Scene {
public:
    SceneGame();

    void Initialize() override;
    void Terminate() override;
    void Step() override;
    void Draw() override;

    void Pause(bool on);
    void Quit();
    // One step of a truck and of a crate, with what they did scored at once.
    // DoCrate answers true when the crate is to be removed (delivered or
    // gone off the belts); DoTruck never does.
    bool DoTruck(Truck& truck);
    bool DoCrate(Crate& crate);

    // Board geometry: a board point (x, y) in tiles lies on the screen at
    // (20x + 20y - 200, -10x + 10y + 120).
    zel::Vector2f TransformMapToScreen(const zel::Vector2f& point) const {
        return BoardGeometry::TransformMapToScreen(point);
    }
    float GetDistanceSQ(const zel::Vector2f& a, const zel::Vector2f& b) const {
        return BoardGeometry::GetDistanceSQ(a, b);
    }
    // The switchable conveyor nearest to a touch, within 30 pixels.
    Object* FindClickedObject(const zel::Vector2f& point) const { return picker.FindClickedObject(point); }
    // The switchable conveyor the key cursor moves to from current in the
    // board direction dir (a unit vector); the first one when current is null.
    Object* FindNeighborObject(Object* current, const zel::Vector2f& dir) const {
        return picker.FindNeighborObject(current, dir);
    }

    // Starts play on an already read level, as Initialize does with the level
    // file it is asked for: the queued events give the score (and the level
    // number). The scene takes over the level's grid.
    void Start(Level loaded);
    // The folder the level files are read from, "levels/" unless changed.
    void SetLevelFolder(const std::string& folder);
    // The file that keeps the highest level reached (Progress), written as
    // a level of the campaign starts; an empty name keeps no progress.
    void SetProgressFile(const std::string& path);

    // A read-only view of the play, for tests and tools.
    const Board& GetBoard() const { return board; }
    const Level& GetLevel() const { return board.GetLevel(); }
    const std::list<Object*>& GetDrawList() const { return board.GetDrawList(); }
    const std::list<Object*>& GetSwitches() const { return board.GetSwitches(); }
    const std::list<Star>& GetStars() const { return effects.GetStars(); }
    Object* GetSelected() const { return picker.GetSelected(); }
    int GetScore() const { return score; }
    int GetLivesLost() const { return livesLost; }
    int GetLevelNumber() const { return levelNumber; }
    int GetEndTimer() const { return endTimer; }
    bool IsPaused() const { return menu.IsOpen(); }
    bool IsFinished() const { return finished; }
    bool HasWon() const { return won; }
    bool IsQuitting() const { return quitting; }
    // Pictures, for looking at (the engine's sprites have no const getters).
    zel::Sprite* GetMessage() { return effects.GetMessage(); }
    zel::Sprite& GetPauseButton() { return menu.GetPauseButton(); }
    zel::Sprite& GetQuitButton() { return menu.GetQuitButton(); }
    Text& GetScoreText() { return scoreText; }
    LevelTitle& GetTitle() { return effects.GetTitle(); }
    // The store key of the picture a conveyor shows in the next frame.
    std::string ConveyorPictureKey(const Conveyor& conveyor) const;

private:
    void ReadEvents();
    void SetUp(Level loaded);
    void MakeClickAnimation();
    void ResetPlayState();
    void RecordProgress();

    // The steps of the tick, in their order.
    void ReadKeys(zel::RenderWindow& window);
    void ReadTouch(zel::RenderWindow& window);
    void PlayBoard(zel::RenderWindow& window);
    void CountDown();
    void EndLevel();
    void JudgeEndOfPlay();

    void ReadPauseKey(zel::RenderWindow& window);
    void ReadActionKeys(zel::RenderWindow& window);
    void ReadQuickCursorKey(zel::RenderWindow& window);
    void ConfirmPauseMenu();
    void Touch(const zel::Vector2f& point);
    void SwitchConveyor(Object& conveyor);
    void ApplyMoves(const Board::Moves& moves);
    void ApplyDelivery(const Board::Delivery& delivery);
    void ShowResult();
    void LeaveFor(bool nextLevel);
    void EndPlay(bool cleared);

    bool IsPlaying() const { return !menu.IsOpen() && !finished; }
    bool IsHintTime() const;
    double HintSteps() const;
    bool IsSwitchLit(const Conveyor& conveyor) const;
    void ShowScore();
    int StepsFor(double seconds) const;

    Board board;
    SwitchPicker picker;
    PauseMenu menu;
    Effects effects;

    int score;
    bool finished;
    bool won;
    bool quitting;
    bool showResult;
    bool resultSoundPlayed;
    int endTimer;
    int livesLost;
    int levelNumber;
    Text scoreText;
    int shownScore;
    BoardPictures pictures;
    zel::Sprite background;
    zel::Animation clickAnimation;
    GameSounds sounds;
    // A held button or touch acts once, in the step it goes down.
    zel::ButtonLatch touch;
    zel::ButtonLatch pauseKey;
    // The quit key and the switch key share one latch.
    zel::ButtonLatch actionKeys;
    zel::ButtonLatch quickKey;

    std::string levelFolder;
    std::string progressFile;
    // A CHANGE_LEVEL event came: without one there is no level file to read.
    bool levelRequested;
};

extern SceneGame* game;
