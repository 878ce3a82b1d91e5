#pragma once

#include <list>
#include <string>

#include "engine/Animation.h"
#include "engine/Scene.h"
#include "engine/Sound.h"
#include "engine/Sprite.h"
#include "engine/Vector2f.h"
#include "game/Level.h"
#include "game/LevelTitle.h"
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
// starts and the end of a level.
//
// It is entered with a CHANGE_LEVEL and a CHANGE_SCORE event queued for it.
// A cleared level goes on to the next level file with the score carried; a
// level that has no file (an empty grid), five lost lives or quitting from
// the pause menu end the game in the highscore table.
class SceneGame : public zel::Scene {
public:
    SceneGame();
    virtual ~SceneGame();

    void Initialize() override;
    void Terminate() override;
    void Step() override;
    void Draw() override;

    void Pause(bool on);
    void Quit();
    // One step of a truck and of a crate. DoCrate answers true when the crate
    // is to be removed (delivered or gone off the belts); DoTruck never does.
    bool DoTruck(Truck& truck);
    bool DoCrate(Crate& crate);

    // Board geometry: a board point (x, y) in tiles lies on the screen at
    // (20x + 20y - 200, -10x + 10y + 120).
    zel::Vector2f TransformMapToScreen(zel::Vector2f& point);
    float GetDistanceSQ(zel::Vector2f& a, zel::Vector2f& b);
    // The switchable conveyor nearest to a touch, within 30 pixels.
    Object* FindClickedObject(zel::Vector2f& point);
    // The switchable conveyor the key cursor moves to from current in the
    // board direction dir (a unit vector); the first one when current is null.
    Object* FindNeighborObject(Object* current, zel::Vector2f& dir);

    // Starts play on an already read level, as Initialize does with the level
    // file it is asked for: the queued events give the score (and the level
    // number). The scene takes over the level's grid.
    void Start(const Level& loaded);
    // The folder the level files are read from, "levels/" unless changed.
    void SetLevelFolder(const std::string& folder);

    // A read-only view of the play, for tests and tools.
    const Level& GetLevel() const { return level; }
    const std::list<Object*>& GetDrawList() const { return drawList; }
    const std::list<Object*>& GetSwitches() const { return switches; }
    const std::list<Star*>& GetStars() const { return stars; }
    Object* GetSelected() const { return selected; }
    int GetScore() const { return score; }
    int GetLivesLost() const { return livesLost; }
    int GetLevelNumber() const { return levelNumber; }
    int GetEndTimer() const { return endTimer; }
    bool IsPaused() const { return paused; }
    bool IsFinished() const { return finished; }
    bool HasWon() const { return won; }
    bool IsQuitting() const { return quitting; }
    // Pictures, for looking at (the engine's sprites have no const getters).
    zel::Sprite* GetMessage() { return message; }
    zel::Sprite& GetPauseButton() { return pauseButton; }
    zel::Sprite& GetQuitButton() { return quitButton; }
    Text& GetScoreText() { return scoreText; }
    LevelTitle& GetTitle() { return title; }
    // The store key of the picture a conveyor shows in the next frame.
    std::string ConveyorPictureKey(const Conveyor& conveyor) const;

private:
    void ReadEvents();
    void SetUp(const Level& loaded);
    void BuildBoard();
    void AddGateParts(Object& gate);
    void PlaceButtons();
    void MakeLifeShadows();
    void BindSounds();
    void ResetPlayState();

    void ReadPauseKey(zel::RenderWindow& window);
    void ReadActionKeys(zel::RenderWindow& window);
    void ReadPauseMenuChoice(zel::RenderWindow& window);
    void ConfirmPauseMenu();
    void Touch(zel::Vector2f& point);
    void MoveCursor(zel::RenderWindow& window);
    void WalkBoard();
    void SortTowardsFront(std::list<Object*>::iterator it);
    float SortKey(Object& object);
    void FlyStars();
    void EndLevel();
    void ShowResult();
    void LeaveFor(bool nextLevel);
    void SlideMessage();
    void JudgeEndOfPlay();
    bool IsLevelCleared() const;
    void EndPlay(bool cleared);
    bool HasCratesOnBoard() const;
    bool HasTruckStillUnloading() const;
    void ShowMessage(const std::string& picture);

    bool ArriveAt(Crate& crate, Object& target, float& budget);
    void Deliver(Crate& crate, Object& gate);
    void ThrowScoreStars(Crate& crate);
    void ThrowLifeIcon(Crate& crate);
    Object* FrontCell(zel::Vector2f& place, int direction) const;
    void Unload(Truck& truck);
    void LeaveOrWait(Truck& truck);
    void Arrive(Truck& truck);

    bool IsHintTime() const;
    double HintSteps() const;
    int StepsFor(double seconds) const;

    std::list<Object*> drawList;
    std::list<Object*> switches;
    std::list<Object*> gateParts;
    std::list<Star*> stars;
    int score;
    bool paused;
    bool finished;
    bool won;
    bool quitting;
    bool showResult;
    bool resultSoundPlayed;
    Level level;
    int endTimer;
    int livesLost;
    int levelNumber;
    Text scoreText;
    zel::Sprite pauseButton;
    zel::Sprite quitButton;
    zel::Sprite* message;
    LevelTitle title;
    zel::Sprite background;
    zel::Animation clickAnimation;
    zel::Sound switchSound, clickSound, crateSound, backSound, driveSound, pointSound, lifeSound,
        winSound, failSound;
    bool mouseWasDown;
    bool pauseKeyWasDown;
    bool actionKeyWasDown;
    int cursorTimer;
    zel::Vector2f cursorDirection;
    Object* selected;

    std::string levelFolder;
    // A CHANGE_LEVEL event came: without one there is no level file to read.
    bool levelRequested;
    // The pause menu's choice, shown by the quit button's picture.
    bool quitChosen;
};

extern SceneGame* game;
