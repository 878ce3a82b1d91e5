#include "game/SceneGame.h"

#include <iostream>
#include <utility>

#include "engine/Application.h"
#include "engine/EventManager.h"
#include "engine/Image.h"
#include "engine/RenderWindow.h"
#include "engine/ResourceManager.h"
#include "game/BoardGeometry.h"
#include "game/Campaign.h"
#include "game/Conveyor.h"
#include "game/Crate.h"
#include "game/Progress.h"
#include "game/Star.h"
#include "game/Truck.h"

SceneGame* game = new SceneGame();

namespace {
const int kQuitWait = 50;
// Timings in seconds, counted in physics steps.
const double kCursorGatherTime = 0.06;
const double kCursorRepeatTime = 0.2;
const double kResultTime = 3.0;
const double kHintTime = 5.0;
const double kTitleTime = 2.0;

zel::ResourceManager& Store() { return *zel::ResourceManager::GetInstance(); }
zel::Image& Picture(const std::string& key) { return Store().GetImage(key); }
zel::Application& App() { return *zel::Application::GetInstance(); }
float ScreenWidth() { return static_cast<float>(App().GetWidth()); }
float ScreenHeight() { return static_cast<float>(App().GetHeight()); }
void Send(zel::EVENT_RECEIVER receiver, const zel::GameEvent& event) {
    zel::EventManager::GetInstance()->PushEvent(receiver, event);
}
}

SceneGame::SceneGame()
    : zel::Scene("game"), picker(board.GetSwitches()), score(0), finished(false), won(true),
      quitting(false), showResult(false), resultSoundPlayed(false), endTimer(0), livesLost(0),
      levelNumber(0), scoreText(" ", 0, 0, Text::Small), shownScore(-1), touch(0, true, false),
      pauseKey(zel::Key::Escape, false, false), actionKeys(zel::Key::LAlt | zel::Key::LControl, false, false),
      quickKey(zel::Key::Tab, false, false), levelFolder("levels/"), progressFile(Progress::FILE_NAME),
      levelRequested(false) {}

void SceneGame::SetLevelFolder(const std::string& folder) { levelFolder = folder; }

void SceneGame::SetProgressFile(const std::string& path) { progressFile = path; }

// The whole part of rate x seconds: the rate is not rounded first, so 3
// seconds at 99.5 steps a second are 298 steps.
int SceneGame::StepsFor(double seconds) const {
    return static_cast<int>(static_cast<double>(App().GetFPS()) * seconds);
}

// ---- Set-up and tear-down ----

void SceneGame::Initialize() {
    ReadEvents();
    std::string path;
    if (levelRequested) path = Campaign::LevelPath(levelFolder, levelNumber);
    SetUp(Level(path));
    if (levelRequested && !board.GetLevel().objects.empty()) RecordProgress();
}

void SceneGame::Start(Level loaded) {
    ReadEvents();
    SetUp(std::move(loaded));
}

void SceneGame::ReadEvents() {
    score = 0;
    levelRequested = false;
    zel::EventManager* events = zel::EventManager::GetInstance();
    while (events->HasEvent(zel::RECEIVER_GAME)) {
        zel::GameEvent& event = events->PeekEvent(zel::RECEIVER_GAME);
        if (event.type == zel::GameEvent::CHANGE_LEVEL) {
            levelNumber = event.value;
            levelRequested = true;
        } else if (event.type == zel::GameEvent::CHANGE_SCORE) {
            score = event.value;
        }
        events->PopEvent(zel::RECEIVER_GAME);
    }
}

// A level without a grid is a level that does not exist: the game ends.
void SceneGame::SetUp(Level loaded) {
    board.Load(std::move(loaded));
    if (board.GetLevel().objects.empty()) LeaveFor(false);
    menu.Reset(ScreenWidth());
    effects.Reset(ScreenWidth(), ScreenHeight());
    background = zel::Sprite(Picture("level"));
    MakeClickAnimation();
    sounds.Bind();
    ResetPlayState();
    effects.GetTitle().Show(levelNumber, Campaign::CountLevels(levelFolder), board.GetLevel().name,
                            StepsFor(kTitleTime));
    scoreText.SetSize(Text::Medium);
    scoreText.SetPosition(5.0f, ScreenHeight() - 23.0f);
    shownScore = -1;
    pictures.Find(board.GetLevel(), board.GetDrawList());
    Store().GetMusic("game").Play();
}

// Reaching a level of the campaign is remembered, so that a later game can
// start there. A file that cannot be read or written is named on the error
// stream and play goes on.
void SceneGame::RecordProgress() {
    if (progressFile.empty()) return;
    Progress progress(progressFile);
    progress.Load();
    if (!progress.Reach(levelNumber) && !progress.GetProblem().empty()) std::cerr << progress.GetProblem() << std::endl;
}

// The burst over a switch that was touched.
void SceneGame::MakeClickAnimation() {
    clickAnimation = zel::Animation();
    clickAnimation.SetLoop(false);
    clickAnimation.SetSpeed(0.5f);
    for (int n = 1; n <= 10; ++n) {
        zel::Image& frame = Picture("click " + std::to_string(n));
        frame.PrepareDrawing();
        clickAnimation.AddFrame(frame);
    }
    zel::Image& firstClick = Picture("click 1");
    clickAnimation.SetCenter(static_cast<float>(firstClick.GetWidth() / 2),
                             static_cast<float>(firstClick.GetHeight() / 2));
}

void SceneGame::ResetPlayState() {
    touch.Open();
    pauseKey.Open();
    actionKeys.Open();
    quickKey.Open();
    picker.Reset(StepsFor(kCursorRepeatTime));
    finished = false;
    quitting = false;
    showResult = false;
    resultSoundPlayed = false;
    won = true;
    endTimer = 0;
    livesLost = 0;
}

void SceneGame::Terminate() {
    picker.Drop();
    board.Clear();
    effects.Clear();
    Store().GetMusic("game").Stop();
}

// ---- The step ----

void SceneGame::Step() {
    zel::RenderWindow& window = *Window();
    ReadKeys(window);
    ReadTouch(window);
    if (IsPlaying()) PlayBoard(window);
    CountDown();
    effects.FlyStars();
    EndLevel();
    effects.SlideMessage();
    JudgeEndOfPlay();
}

// The pause key, then the quit and switch keys, then the menu's choice.
void SceneGame::ReadKeys(zel::RenderWindow& window) {
    ReadPauseKey(window);
    ReadActionKeys(window);
    ReadQuickCursorKey(window);
    if (menu.IsOpen() && !finished) menu.ReadChoice(window);
}

// A touch acts on the step the pointer goes down.
void SceneGame::ReadTouch(zel::RenderWindow& window) {
    if (touch.TakePress(window)) Touch(zel::Vector2f(window.GetMouseX(), window.GetMouseY()));
}

// The title counts down, the key cursor moves, the board moves and what it
// delivered is scored.
void SceneGame::PlayBoard(zel::RenderWindow& window) {
    effects.GetTitle().Step();
    picker.MoveCursor(window, StepsFor(kCursorGatherTime), StepsFor(kCursorRepeatTime));
    ApplyMoves(board.Step());
}

void SceneGame::CountDown() {
    if (endTimer > 0) --endTimer;
    picker.Tick();
}

// The one place that ends play, once the board has moved in this step: the
// lives first, then the board, so a fifth life lost on the level's last crate
// loses the game instead of clearing the level. The result shows from the
// next step.
void SceneGame::JudgeEndOfPlay() {
    if (finished) return;
    if (livesLost >= Effects::LIVES)
        EndPlay(false);
    else if (board.IsCleared())
        EndPlay(true);
}

void SceneGame::EndPlay(bool cleared) {
    finished = true;
    showResult = true;
    quitting = false;
    won = cleared;
    endTimer = StepsFor(kResultTime);
}

void SceneGame::ReadPauseKey(zel::RenderWindow& window) {
    if (pauseKey.TakePress(window) && !finished) Pause(!menu.IsOpen());
}

// The quit key wins over the switch key when both go down in one step.
void SceneGame::ReadActionKeys(zel::RenderWindow& window) {
    if (!actionKeys.TakePress(window) || finished) return;
    bool paused = menu.IsOpen();
    if (window.IsKeyDown(zel::Key::LAlt)) {
        if (paused) Quit();
    } else if (!paused) {
        if (picker.GetSelected() == nullptr) return;
        static_cast<Conveyor*>(picker.GetSelected())->Switch();
        sounds.switchSound.Play();
    } else {
        ConfirmPauseMenu();
    }
}

// The quick-cursor key (L on a pad) puts the key cursor on the switch the
// next crate will reach; pressed again, on the one after.
void SceneGame::ReadQuickCursorKey(zel::RenderWindow& window) {
    if (quickKey.TakePress(window) && IsPlaying()) picker.JumpAlong(board.SwitchesInArrivalOrder());
}

// The switch key confirms the menu's choice: quitting, or playing on.
void SceneGame::ConfirmPauseMenu() {
    if (menu.IsQuitChosen())
        Quit();
    else
        Pause(false);
}

// A touch drops the key cursor, then works the buttons or the switches.
void SceneGame::Touch(const zel::Vector2f& point) {
    picker.Drop();
    if (!finished && menu.IsOnPauseButton(point)) Pause(!menu.IsOpen());
    if (menu.IsOpen() && !finished) {
        if (menu.IsOnQuitButton(point)) Quit();
        return;
    }
    Object* touched = picker.FindClickedObject(point);
    if (touched != nullptr) SwitchConveyor(*touched);
}

void SceneGame::SwitchConveyor(Object& conveyor) {
    static_cast<Conveyor&>(conveyor).Switch();
    clickAnimation.SetPosition(TransformMapToScreen(conveyor.position));
    clickAnimation.Play();
    sounds.switchSound.Play();
}

// ---- What the board did ----

bool SceneGame::DoCrate(Crate& crate) {
    bool gone = board.DoCrate(crate);
    ApplyMoves(board.TakeMoves());
    return gone;
}

bool SceneGame::DoTruck(Truck& truck) {
    board.DoTruck(truck);
    ApplyMoves(board.TakeMoves());
    return false;
}

void SceneGame::ApplyMoves(const Board::Moves& moves) {
    for (const Board::Delivery& delivery : moves.deliveries) ApplyDelivery(delivery);
    for (int i = 0; i < moves.cratesUnloaded; ++i) sounds.crateSound.Play();
    for (int i = 0; i < moves.trucksBacking; ++i) sounds.backSound.Play();
    for (int i = 0; i < moves.trucksDriving; ++i) sounds.driveSound.Play();
}

// A right crate scores and throws stars to the right end of the score line;
// a wrong one costs a life, whose icon waits where the crate went wrong.
void SceneGame::ApplyDelivery(const Board::Delivery& delivery) {
    zel::Vector2f gate = TransformMapToScreen(delivery.position);
    if (delivery.right) {
        score += delivery.points;
        zel::Vector2f scoreLineEnd = scoreText.GetPosition() + zel::Vector2f(static_cast<float>(scoreText.GetWidth()), 0.0f);
        effects.ThrowScoreStars(gate, scoreLineEnd, delivery.stars);
        sounds.pointSound.Play();
    } else {
        livesLost += 1;
        effects.ThrowLifeIcon(gate - zel::Vector2f(0.0f, 5.0f), livesLost);
        sounds.lifeSound.Play();
    }
}

// ---- The end of a level ----

void SceneGame::EndLevel() {
    if (finished && endTimer < 1 && !showResult && !quitting)
        LeaveFor(won);
    else if (finished && showResult && !quitting)
        ShowResult();
    else if (endTimer < 1 && quitting)
        LeaveFor(false);
}

// A cleared level goes on to the next level file with the score; anything
// else ends the game in the highscore table.
void SceneGame::LeaveFor(bool nextLevel) {
    if (nextLevel) {
        ChangeScene("game");
        Send(zel::RECEIVER_GAME, zel::GameEvent::ChangeLevelEvent(levelNumber + 1));
        Send(zel::RECEIVER_GAME, zel::GameEvent::ChangeScoreEvent(score));
    } else {
        ChangeScene("highscore");
        Send(zel::RECEIVER_HIGHSCORE, zel::GameEvent::HighscoreEvent(score));
    }
}

void SceneGame::ShowResult() {
    Store().GetMusic("game").Stop();
    if (!resultSoundPlayed) {
        (won ? sounds.winSound : sounds.failSound).Play();
        resultSoundPlayed = true;
    }
    effects.ShowMessage(won ? "text win" : "text fail");
    showResult = false;
}

void SceneGame::Pause(bool on) {
    sounds.clickSound.Play();
    if (on) {
        menu.Open();
        effects.ShowMessage("text paused");
    } else {
        menu.Close();
        effects.HideMessage();
    }
}

void SceneGame::Quit() {
    sounds.clickSound.Play();
    endTimer = kQuitWait;
    menu.ConfirmQuit();
    showResult = false;
    quitting = true;
    won = false;
    finished = true;
}

// ---- Drawing ----

bool SceneGame::IsHintTime() const { return levelNumber == 1; }

// The hint's length as a real number of steps: 497.5 at 99.5 steps a second.
double SceneGame::HintSteps() const { return App().GetFPS() * kHintTime; }

bool SceneGame::IsSwitchLit(const Conveyor& conveyor) const {
    int steps = board.GetLevel().stepCount;
    if (&conveyor == picker.GetSelected()) return (steps / 10) % 2 == 0;
    if (IsHintTime()) return static_cast<double>(steps) > HintSteps() || (steps / 20) % 2 == 0;
    return true;
}

std::string SceneGame::ConveyorPictureKey(const Conveyor& conveyor) const {
    return BoardPictures::Key(conveyor, board.GetLevel(), conveyor.switchable && IsSwitchLit(conveyor));
}

// The score line is written anew only when the score changed.
void SceneGame::ShowScore() {
    if (score == shownScore) return;
    shownScore = score;
    scoreText.SetText("SCORE   " + std::to_string(score));
}

void SceneGame::Draw() {
    zel::RenderWindow& window = *Window();
    window.Draw(background);
    for (Object* object : board.GetDrawList()) {
        zel::Vector2f place = TransformMapToScreen(object->position);
        if (object->type == Object::CRATE) {
            place.y -= 5.0f;
        } else if (object->type == Object::TRUCK && object->direction == 1) {
            place = TransformMapToScreen(zel::Vector2f(object->position.x, object->position.y + 1.0f));
        } else if (object->type == Object::CONVEYOR && static_cast<Conveyor&>(*object).switchable) {
            Conveyor& conveyor = static_cast<Conveyor&>(*object);
            object->sprite.SetImage(pictures.ForSwitch(conveyor, IsSwitchLit(conveyor)));
            object->sprite.SetPosition(place);
            window.Draw(object->sprite);
            window.Draw(pictures.ExitArrow(conveyor, place));
            continue;
        }
        object->sprite.SetPosition(place);
        window.Draw(object->sprite);
    }
    // Over everything on the board, so that no crate or truck hides it.
    if (picker.GetSelected() != nullptr)
        window.Draw(pictures.Cursor(TransformMapToScreen(picker.GetSelected()->position)));
    for (Star& star : effects.GetStars()) {
        star.sprite.SetPosition(star.position);
        window.Draw(star.sprite);
    }
    if (!menu.IsOpen()) {
        int steps = board.GetLevel().stepCount;
        menu.LightPauseButton(IsHintTime() && static_cast<double>(steps) < HintSteps() && (steps / 20) % 2 == 0);
    }
    window.Draw(menu.GetPauseButton());
    if (menu.IsOpen()) window.Draw(menu.GetQuitButton());
    // The level's title gives way to the pause and result pictures.
    zel::Sprite* message = effects.GetMessage();
    if (message == nullptr) effects.GetTitle().Draw();
    if (message != nullptr) window.Draw(*message);
    if (clickAnimation.IsPlaying()) window.Draw(clickAnimation);
    ShowScore();
    scoreText.Draw();
}
