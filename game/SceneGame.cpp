#include "game/SceneGame.h"

#include <cmath>
#include <cstdlib>

#include "engine/Application.h"
#include "engine/EventManager.h"
#include "engine/Image.h"
#include "engine/RenderWindow.h"
#include "engine/ResourceManager.h"
#include "game/Conveyor.h"
#include "game/Crate.h"
#include "game/Gate.h"
#include "game/ObjectHeight.h"
#include "game/Star.h"
#include "game/Truck.h"

SceneGame* game = new SceneGame();

namespace {
const float kPickRadiusSQ = 900.0f;  // 30 pixels
const float kNoNeighbor = 99999.0f;
const float kConeCosine = 0.7f;
const int kQuitWait = 50;
const int kLives = 5;
const unsigned int kSwitchPoints = 25;
const float kHalfSqrt2 = 0.70710677f;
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
// A sprite of a whole picture placed by its middle.
void ShowCentred(zel::Sprite& sprite, const std::string& key) {
    zel::Image& image = Picture(key);
    sprite.SetImage(image);
    sprite.SetCenter(image.GetWidth() / 2.0f, image.GetHeight() / 2.0f);
}
}

SceneGame::SceneGame()
    : zel::Scene("game"), score(0), paused(false), finished(false), won(true), quitting(false),
      showResult(false), resultSoundPlayed(false), endTimer(0), livesLost(0), levelNumber(0),
      scoreText(" ", 0, 0, Text::Small), message(nullptr), mouseWasDown(false),
      pauseKeyWasDown(false), actionKeyWasDown(false), cursorTimer(0), selected(nullptr),
      levelFolder("levels/"), levelRequested(false), quitChosen(false) {}

SceneGame::~SceneGame() { delete message; }

void SceneGame::SetLevelFolder(const std::string& folder) { levelFolder = folder; }

// The whole part of rate x seconds: the rate is not rounded first, so 3
// seconds at 99.5 steps a second are 298 steps.
int SceneGame::StepsFor(double seconds) const {
    return static_cast<int>(static_cast<double>(App().GetFPS()) * seconds);
}

// ---- Set-up and tear-down ----

void SceneGame::Initialize() {
    ReadEvents();
    std::string path;
    if (levelRequested) path = levelFolder + std::to_string(levelNumber) + ".lvl";
    SetUp(Level(path));
}

void SceneGame::Start(const Level& loaded) {
    ReadEvents();
    SetUp(loaded);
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
void SceneGame::SetUp(const Level& loaded) {
    level = loaded;
    if (level.objects.empty()) {
        Send(zel::RECEIVER_APPLICATION, zel::GameEvent::ChangeSceneEvent("highscore"));
        Send(zel::RECEIVER_HIGHSCORE, zel::GameEvent::HighscoreEvent(score));
    }
    BuildBoard();
    PlaceButtons();
    delete message;
    message = nullptr;
    background = zel::Sprite(Picture("level"));
    clickAnimation = zel::Animation();
    clickAnimation.SetLoop(false);
    clickAnimation.SetSpeed(0.5f);
    for (int n = 1; n <= 10; ++n) clickAnimation.AddFrame(Picture("click " + std::to_string(n)));
    zel::Image& firstClick = Picture("click 1");
    clickAnimation.SetCenter(static_cast<float>(firstClick.GetWidth() / 2),
                             static_cast<float>(firstClick.GetHeight() / 2));
    MakeLifeShadows();
    BindSounds();
    ResetPlayState();
    title.Show(levelNumber, level.name, StepsFor(kTitleTime));
    scoreText.SetSize(Text::Medium);
    scoreText.SetPosition(5.0f, ScreenHeight() - 23.0f);
    Store().GetMusic("game").Play();
}

// Every gate gets a background half and a belt under it; these are only
// drawn, never part of the grid.
void SceneGame::BuildBoard() {
    for (Object* object : level.objects) {
        if (object == nullptr) continue;
        drawList.push_back(object);
        if (object->type == Object::GATE)
            AddGateParts(*object);
        else if (object->type == Object::CONVEYOR && static_cast<Conveyor*>(object)->switchable)
            switches.push_back(object);
    }
}

void SceneGame::AddGateParts(Object& gate) {
    Object* back = new Gate(gate.position.x, gate.position.y, gate.direction, gate.color, true);
    Object* belt = new Conveyor(gate.position.x, gate.position.y, gate.direction, false, true);
    for (Object* part : {back, belt}) {
        gateParts.push_back(part);
        drawList.push_back(part);
    }
}

void SceneGame::PlaceButtons() {
    float width = ScreenWidth();
    ShowCentred(pauseButton, "button pause");
    float pauseWidth = static_cast<float>(pauseButton.GetImage()->GetWidth());
    pauseButton.SetPosition(width - pauseWidth / 2.0f - 5.0f, pauseWidth / 2.0f + 5.0f);
    ShowCentred(quitButton, "button quit");
    float quitWidth = static_cast<float>(quitButton.GetImage()->GetWidth());
    float quitHeight = static_cast<float>(quitButton.GetImage()->GetHeight());
    quitButton.SetPosition(width - pauseWidth - quitWidth / 2.0f - 10.0f, quitHeight / 2.0f + 5.0f);
}

// The five empty slots of the lives row, bottom right.
void SceneGame::MakeLifeShadows() {
    zel::Image& image = Picture("life shadow");
    for (int j = 0; j < kLives; ++j) {
        Star* shadow = new Star(image, static_cast<float>(image.GetWidth() / 2),
                                static_cast<float>(image.GetHeight()), false);
        shadow->position = zel::Vector2f(ScreenWidth() - 100.0f + 18.0f * j, ScreenHeight());
        shadow->target = shadow->position;
        stars.push_back(shadow);
    }
}

void SceneGame::BindSounds() {
    switchSound = zel::Sound(&Store().GetSound("switch"));
    clickSound = zel::Sound(&Store().GetSound("click"));
    crateSound = zel::Sound(&Store().GetSound("crate"));
    backSound = zel::Sound(&Store().GetSound("back"));
    driveSound = zel::Sound(&Store().GetSound("drive"));
    pointSound = zel::Sound(&Store().GetSound("point"));
    lifeSound = zel::Sound(&Store().GetSound("life"));
    winSound = zel::Sound(&Store().GetSound("win"));
    failSound = zel::Sound(&Store().GetSound("fail"));
}

void SceneGame::ResetPlayState() {
    mouseWasDown = false;
    pauseKeyWasDown = false;
    actionKeyWasDown = false;
    cursorTimer = StepsFor(kCursorRepeatTime);
    cursorDirection = zel::Vector2f(0.0f, 0.0f);
    selected = nullptr;
    paused = false;
    finished = false;
    quitting = false;
    showResult = false;
    resultSoundPlayed = false;
    quitChosen = false;
    won = true;
    endTimer = 0;
    livesLost = 0;
}

// The crates are found by their type in the drawn list, so they go before
// the gate parts that list also holds.
void SceneGame::Terminate() {
    for (Object* object : drawList)
        if (object->type == Object::CRATE) delete object;
    drawList.clear();
    for (Object* part : gateParts) delete part;
    gateParts.clear();
    switches.clear();
    selected = nullptr;
    level.Terminate();
    delete message;
    message = nullptr;
    for (Star* star : stars) delete star;
    stars.clear();
    Store().GetMusic("game").Stop();
}

// ---- Geometry and picking ----

zel::Vector2f SceneGame::TransformMapToScreen(zel::Vector2f& point) {
    float x = (point.x * 40.0f) / 2.0f + (point.y * 40.0f) / 2.0f - 200.0f;
    float y = (point.x * -40.0f) / 4.0f + (point.y * 40.0f) / 4.0f + 120.0f;
    return zel::Vector2f(x, y);
}

float SceneGame::GetDistanceSQ(zel::Vector2f& a, zel::Vector2f& b) {
    float dx = a.x - b.x;
    float dy = a.y - b.y;
    float xx = dx * dx;
    float yy = dy * dy;
    return xx + yy;
}

Object* SceneGame::FindClickedObject(zel::Vector2f& point) {
    float best = kPickRadiusSQ;
    Object* found = nullptr;
    for (Object* conveyor : switches) {
        zel::Vector2f place = TransformMapToScreen(conveyor->position);
        float distance = GetDistanceSQ(place, point);
        if (distance < best) {
            best = distance;
            found = conveyor;
        }
    }
    return found;
}

// Within a cone of about 45 degrees around dir, one tile of distance weighs
// as much as 0.1 of the cosine of the angle.
Object* SceneGame::FindNeighborObject(Object* current, zel::Vector2f& dir) {
    if (current == nullptr) return switches.empty() ? nullptr : switches.front();
    float best = kNoNeighbor;
    Object* found = current;
    for (Object* conveyor : switches) {
        if (conveyor == current) continue;
        zel::Vector2f way = conveyor->position - current->position;
        float length = way.Length();
        way.Normalize();
        float dot = way.Dot(dir);
        if (dot <= kConeCosine) continue;
        float weight = (1.0f - dot) * 10.0f + length;
        if (weight < best) {
            best = weight;
            found = conveyor;
        }
    }
    return found;
}

// ---- The step ----

void SceneGame::Step() {
    zel::RenderWindow& window = *App().GetWindow();
    zel::Vector2f point(window.GetMouseX(), window.GetMouseY());
    bool down = window.IsMouseButtonDown();
    ReadPauseKey(window);
    ReadActionKeys(window);
    ReadPauseMenuChoice(window);
    if (down && !mouseWasDown) Touch(point);
    if (!paused && !finished) {
        level.Update();
        title.Step();
        MoveCursor(window);
        WalkBoard();
    }
    if (endTimer > 0) --endTimer;
    ++cursorTimer;
    FlyStars();
    EndLevel();
    SlideMessage();
    mouseWasDown = down;
    JudgeEndOfPlay();
}

// The one place that ends play, once the board has moved in this step: the
// lives first, then the board, so a fifth life lost on the level's last crate
// loses the game instead of clearing the level. The result shows from the
// next step.
void SceneGame::JudgeEndOfPlay() {
    if (finished) return;
    if (livesLost >= kLives)
        EndPlay(false);
    else if (IsLevelCleared())
        EndPlay(true);
}

// The truck returns are used up and nothing is left to deliver.
bool SceneGame::IsLevelCleared() const {
    return level.amountOfTrucks <= 0 && !HasCratesOnBoard() && !HasTruckStillUnloading();
}

void SceneGame::EndPlay(bool cleared) {
    finished = true;
    showResult = true;
    quitting = false;
    won = cleared;
    endTimer = StepsFor(kResultTime);
}

void SceneGame::ReadPauseKey(zel::RenderWindow& window) {
    if (!window.IsKeyDown(zel::Key::Escape)) {
        pauseKeyWasDown = false;
        return;
    }
    if (!pauseKeyWasDown && !finished) Pause(!paused);
    pauseKeyWasDown = true;
}

// The quit key and the switch key share one latch.
void SceneGame::ReadActionKeys(zel::RenderWindow& window) {
    if (window.IsKeyDown(zel::Key::LAlt)) {
        if (paused && !actionKeyWasDown && !finished) Quit();
        actionKeyWasDown = true;
    } else if (window.IsKeyDown(zel::Key::LControl)) {
        if (!paused && !actionKeyWasDown && !finished && selected != nullptr) {
            static_cast<Conveyor*>(selected)->Switch();
            switchSound.Play();
        } else if (paused && !actionKeyWasDown && !finished) {
            ConfirmPauseMenu();
        }
        actionKeyWasDown = true;
    } else {
        actionKeyWasDown = false;
    }
}

// The switch key confirms the menu's choice: quitting, or playing on.
void SceneGame::ConfirmPauseMenu() {
    if (quitChosen)
        Quit();
    else
        Pause(false);
}

// Left chooses quitting, right going on; the buttons' pictures show it.
void SceneGame::ReadPauseMenuChoice(zel::RenderWindow& window) {
    if (!paused || finished) return;
    if (window.IsKeyDown(zel::Key::Left)) {
        quitButton.SetImage(Picture("button quit active"));
        pauseButton.SetImage(Picture("button pause"));
        quitChosen = true;
    } else if (window.IsKeyDown(zel::Key::Right)) {
        quitButton.SetImage(Picture("button quit"));
        pauseButton.SetImage(Picture("button pause active"));
        quitChosen = false;
    }
}

// A touch drops the key cursor, then works the buttons or the switches.
void SceneGame::Touch(zel::Vector2f& point) {
    selected = nullptr;
    float pauseRadius = pauseButton.GetImage()->GetWidth() / 2.0f;
    if (!finished && GetDistanceSQ(point, pauseButton.GetPosition()) < pauseRadius * pauseRadius)
        Pause(!paused);
    if (paused && !finished) {
        float quitRadius = quitButton.GetImage()->GetWidth() / 2.0f;
        if (GetDistanceSQ(point, quitButton.GetPosition()) < quitRadius * quitRadius) Quit();
        return;
    }
    Object* touched = FindClickedObject(point);
    if (touched == nullptr) return;
    static_cast<Conveyor*>(touched)->Switch();
    clickAnimation.SetPosition(TransformMapToScreen(touched->position));
    clickAnimation.Play();
    switchSound.Play();
}

// A press opens a short window in which buttons pressed together make a
// diagonal; the cursor then moves once, and a held button repeats.
void SceneGame::MoveCursor(zel::RenderWindow& window) {
    int gather = StepsFor(kCursorGatherTime);
    int repeat = StepsFor(kCursorRepeatTime);
    if (cursorTimer < gather || cursorTimer > repeat) {
        if (window.IsKeyDown(zel::Key::Right)) cursorDirection.x = 1.0f;
        if (window.IsKeyDown(zel::Key::Left)) cursorDirection.x = -1.0f;
        if (window.IsKeyDown(zel::Key::Down)) cursorDirection.y = 1.0f;
        if (window.IsKeyDown(zel::Key::Up)) cursorDirection.y = -1.0f;
    }
    bool pressed = cursorDirection.x != 0.0f || cursorDirection.y != 0.0f;
    if (cursorTimer > repeat && pressed) cursorTimer = 0;
    if (cursorTimer == gather) {
        zel::Vector2f onBoard(kHalfSqrt2 * (cursorDirection.x - cursorDirection.y),
                              kHalfSqrt2 * (cursorDirection.x + cursorDirection.y));
        onBoard.Normalize();
        selected = FindNeighborObject(selected, onBoard);
        cursorDirection = zel::Vector2f(0.0f, 0.0f);
    }
}

// Moves every crate and truck, then lets each object handled sink towards
// the front of the list as far as its depth key asks: one insertion pass per
// step keeps the list in drawing order.
void SceneGame::WalkBoard() {
    auto it = drawList.begin();
    while (it != drawList.end()) {
        Object* object = *it;
        if (object->type == Object::CRATE && DoCrate(static_cast<Crate&>(*object))) {
            delete object;
            it = drawList.erase(it);
            continue;
        }
        if (object->type == Object::TRUCK) DoTruck(static_cast<Truck&>(*object));
        auto next = std::next(it);
        SortTowardsFront(it);
        it = next;
    }
}

void SceneGame::SortTowardsFront(std::list<Object*>::iterator it) {
    float key = SortKey(**it);
    auto place = it;
    while (place != drawList.begin() && SortKey(**std::prev(place)) > key) --place;
    if (place != it) drawList.splice(place, drawList, it);
}

float SceneGame::SortKey(Object& object) {
    zel::Vector2f sortPoint = SORT_POINT;
    float height = ObjectHeight[object.type];
    return GetDistanceSQ(object.position, sortPoint) + height * height;
}

// Score stars drift, then are pulled to the score line and vanish there;
// life icons wait, then fly stiffly into their slots and stay.
void SceneGame::FlyStars() {
    auto it = stars.begin();
    while (it != stars.end()) {
        Star& star = **it;
        zel::Vector2f way = star.target - star.position;
        if (star.removeOnArrival && way.LengthSQ() < 100.0f) {
            delete *it;
            it = stars.erase(it);
            continue;
        }
        if (star.delay > 0)
            --star.delay;
        else
            star.velocity += way / (star.removeOnArrival ? 500.0f : 100.0f);
        star.velocity *= star.removeOnArrival ? 0.95f : 0.85f;
        star.position += star.velocity;
        if (std::fabs(star.position.x - star.target.x) < 0.5f &&
            std::fabs(star.position.y - star.target.y) < 0.5f)
            star.position = star.target;
        ++it;
    }
}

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
        Send(zel::RECEIVER_APPLICATION, zel::GameEvent::ChangeSceneEvent("game"));
        Send(zel::RECEIVER_GAME, zel::GameEvent::ChangeLevelEvent(levelNumber + 1));
        Send(zel::RECEIVER_GAME, zel::GameEvent::ChangeScoreEvent(score));
    } else {
        Send(zel::RECEIVER_APPLICATION, zel::GameEvent::ChangeSceneEvent("highscore"));
        Send(zel::RECEIVER_HIGHSCORE, zel::GameEvent::HighscoreEvent(score));
    }
}

void SceneGame::ShowResult() {
    Store().GetMusic("game").Stop();
    if (!resultSoundPlayed) {
        (won ? winSound : failSound).Play();
        resultSoundPlayed = true;
    }
    ShowMessage(won ? "text win" : "text fail");
    showResult = false;
}

// The overlay picture starts just above the screen and drops in.
void SceneGame::ShowMessage(const std::string& picture) {
    delete message;
    message = new zel::Sprite();
    ShowCentred(*message, picture);
    message->SetPosition(ScreenWidth() / 2.0f, -message->GetImage()->GetHeight() / 2.0f);
}

void SceneGame::SlideMessage() {
    if (message == nullptr) return;
    zel::Vector2f place = message->GetPosition();
    place.y += (ScreenHeight() / 2.0f - place.y) / 8.0f;
    message->SetPosition(place);
}

bool SceneGame::HasCratesOnBoard() const {
    for (Object* object : drawList)
        if (object->type == Object::CRATE) return true;
    return false;
}

// A truck at its dock with crates left and a cell to put them on still has
// work to do, even when no truck is coming back.
bool SceneGame::HasTruckStillUnloading() const {
    for (Object* object : drawList) {
        if (object->type != Object::TRUCK) continue;
        Truck& truck = static_cast<Truck&>(*object);
        if (truck.docked && truck.cratesLeft > 0 && FrontCell(truck.dock, truck.direction) != nullptr)
            return true;
    }
    return false;
}

void SceneGame::Pause(bool on) {
    clickSound.Play();
    paused = on;
    if (on) {
        pauseButton.SetImage(Picture("button pause active"));
        ShowMessage("text paused");
    } else {
        pauseButton.SetImage(Picture("button pause"));
        quitButton.SetImage(Picture("button quit"));
        quitChosen = false;
        delete message;
        message = nullptr;
    }
}

void SceneGame::Quit() {
    clickSound.Play();
    endTimer = kQuitWait;
    quitButton.SetImage(Picture("button quit active"));
    quitChosen = true;
    showResult = false;
    quitting = true;
    won = false;
    finished = true;
}

// ---- Crates ----

// The neighbour cell of the cell under place, in a direction.
Object* SceneGame::FrontCell(zel::Vector2f& place, int direction) const {
    int x = static_cast<int>(place.x);
    int y = static_cast<int>(place.y);
    return level.GetObjectAt(x + Object::StepX(direction), y + Object::StepY(direction));
}

// A crate travels the current crate speed along the belts, cell by cell; it
// always holds one claim, on the cell it heads for or, while the way ahead
// is taken, on the cell it stands on.
bool SceneGame::DoCrate(Crate& crate) {
    if (crate.link == nullptr) return true;
    float budget = level.GetCrateSpeed();
    // However fast it is, a crate crosses each cell of the grid at most once
    // a step; beyond that it would only be circling a loop.
    size_t cellsLeft = level.objects.size() + 1;
    while (budget > 0.0f) {
        if (cellsLeft-- == 0) break;
        Object& target = *crate.link;
        float distanceSQ = GetDistanceSQ(crate.position, target.position);
        if (distanceSQ > budget * budget) {
            zel::Vector2f way = target.position - crate.position;
            crate.position += way / sqrtf(distanceSQ) * budget;
            break;
        }
        if (ArriveAt(crate, target, budget)) return true;
    }
    return false;
}

// The crate reaches a cell: it is delivered, runs off the belts, waits, or
// claims the next cell and goes on with what is left of its budget. True
// when the crate is gone.
bool SceneGame::ArriveAt(Crate& crate, Object& target, float& budget) {
    float distance = sqrtf(GetDistanceSQ(crate.position, target.position));
    crate.position = target.position;
    if (target.type == Object::GATE) {
        Deliver(crate, target);
        return true;
    }
    if (target.type == Object::CONVEYOR)
        crate.direction = static_cast<Conveyor&>(target).GetCurDirection();
    else
        crate.direction = target.direction;
    Object* next = FrontCell(crate.position, crate.direction);
    if (next == nullptr) {
        target.link = nullptr;
        return true;
    }
    if (next->link != nullptr) {
        budget = 0.0f;
        return false;
    }
    target.link = nullptr;
    next->link = &crate;
    crate.link = next;
    budget -= distance;
    if (next->type == Object::CONVEYOR && static_cast<Conveyor*>(next)->switchable) {
        int slot = level.GetIndex(static_cast<int>(next->position.x), static_cast<int>(next->position.y));
        if (crate.visitedSwitches.insert(slot).second) crate.score += kSwitchPoints;
    }
    return false;
}

void SceneGame::Deliver(Crate& crate, Object& gate) {
    if (crate.color == gate.color) {
        score += static_cast<int>(crate.score);
        ThrowScoreStars(crate);
        pointSound.Play();
    } else {
        livesLost += 1;
        ThrowLifeIcon(crate);
        lifeSound.Play();
    }
    gate.link = nullptr;
    crate.link = nullptr;
}

// Stars burst from the gate and fly to the right end of the score line.
void SceneGame::ThrowScoreStars(Crate& crate) {
    zel::Image& image = Picture("star");
    unsigned int count = crate.score / 8 + 4;
    zel::Vector2f target = scoreText.GetPosition() + zel::Vector2f(static_cast<float>(scoreText.GetWidth()), 0.0f);
    for (unsigned int i = 0; i < count; ++i) {
        Star* star = new Star(image, static_cast<float>(image.GetWidth() / 2),
                              static_cast<float>(image.GetHeight() / 2), true);
        star->target = target;
        star->position = TransformMapToScreen(crate.position);
        float vx = (rand() % 10 - 5) / 2.0f;
        float vy = (rand() % 10 - 5) / 2.0f;
        star->velocity = zel::Vector2f(vx, vy);
        star->delay = rand() % 40;
        stars.push_back(star);
    }
}

// A life icon waits where the crate went wrong, then flies to its slot.
void SceneGame::ThrowLifeIcon(Crate& crate) {
    zel::Image& image = Picture("life");
    Star* icon = new Star(image, 20.0f, static_cast<float>(image.GetHeight() - 10), false);
    icon->target = zel::Vector2f(ScreenWidth() + 18.0f * livesLost - 118.0f, ScreenHeight() - 12.0f);
    icon->position = TransformMapToScreen(crate.position) - zel::Vector2f(0.0f, 5.0f);
    icon->delay = 100;
    stars.push_back(icon);
}

// ---- Trucks ----

bool SceneGame::DoTruck(Truck& truck) {
    if (truck.docked && truck.cratesLeft > 0)
        Unload(truck);
    else if (truck.cratesLeft < 1 || truck.waitCountdown > 0 || level.amountOfTrucks < 1)
        LeaveOrWait(truck);
    else
        Arrive(truck);
    return false;
}

// At the dock a truck puts a crate on the cell in front of it whenever its
// countdown has run out and the cell is free. With no gate colour to paint
// crates in, its load is empty.
void SceneGame::Unload(Truck& truck) {
    truck.engineSoundPlayed = false;
    if (level.colors.empty()) {
        truck.cratesLeft = 0;
        return;
    }
    bool atDock = truck.position.x == truck.dock.x && truck.position.y == truck.dock.y;
    if (truck.crateCountdown <= 0 && atDock) {
        Object* front = FrontCell(truck.dock, truck.direction);
        if (front != nullptr && front->link == nullptr) {
            truck.cratesLeft -= 1;
            truck.crateCountdown = truck.crateInterval;
            Crate* crate = new Crate(truck.dock.x, truck.dock.y, truck.direction, level.GetRandomColor(), 0);
            drawList.push_back(crate);
            crate->link = front;
            front->link = crate;
            crateSound.Play();
        }
    }
    truck.crateCountdown -= 1;
}

// An empty truck drives back the way it came and stops 7 tiles out; there it
// waits, and each time a wait ends it uses up one truck return of the level.
void SceneGame::LeaveOrWait(Truck& truck) {
    if (truck.waitCountdown <= 0) {
        if (truck.direction == 0) {
            truck.position.x -= truck.speed;
            if (truck.position.x <= truck.dock.x - 7.0f && truck.position.y == truck.dock.y) {
                truck.waitCountdown = truck.delay;
                truck.position = zel::Vector2f(truck.dock.x - 7.0f, truck.dock.y);
            }
        } else {
            truck.position.y -= truck.speed;
            if (truck.position.x == truck.dock.x && truck.position.y >= truck.dock.y + 7.0f) {
                truck.waitCountdown = truck.delay;
                truck.position = zel::Vector2f(truck.dock.x, truck.dock.y + 7.0f);
            }
        }
        if (!truck.engineSoundPlayed) {
            truck.engineSoundPlayed = true;
            driveSound.Play();
        }
    } else if (level.amountOfTrucks > 0) {
        truck.waitCountdown -= 1;
        if (truck.waitCountdown == 0) {
            truck.cratesLeft = truck.cratesPerLoad;
            truck.docked = false;
            truck.engineSoundPlayed = false;
            level.amountOfTrucks -= 1;
        }
    }
}

void SceneGame::Arrive(Truck& truck) {
    if (truck.direction == 0)
        truck.position.x += truck.speed;
    else
        truck.position.y += truck.speed;
    if (!truck.engineSoundPlayed) {
        truck.engineSoundPlayed = true;
        backSound.Play();
    }
    if (truck.position.x >= truck.dock.x && truck.position.y <= truck.dock.y) {
        truck.docked = true;
        truck.position = truck.dock;
    }
}

// ---- Drawing ----

bool SceneGame::IsHintTime() const { return levelNumber == 1; }

// The hint's length as a real number of steps: 497.5 at 99.5 steps a second.
double SceneGame::HintSteps() const { return App().GetFPS() * kHintTime; }

std::string SceneGame::ConveyorPictureKey(const Conveyor& conveyor) const {
    int steps = level.stepCount;
    if (conveyor.switchable) {
        bool high;
        if (&conveyor == selected)
            high = (steps / 10) % 2 == 0;
        else if (IsHintTime())
            high = static_cast<double>(steps) > HintSteps() || (steps / 20) % 2 == 0;
        else
            high = true;
        return "conveyor " + std::to_string(conveyor.GetTurnPicture()) + " turn" + (high ? " high" : "");
    }
    bool neighbours[4];
    int x = static_cast<int>(conveyor.position.x);
    int y = static_cast<int>(conveyor.position.y);
    for (int d = 0; d < 4; ++d)
        neighbours[d] = level.GetObjectAt(x + Object::StepX(d), y + Object::StepY(d)) != nullptr;
    std::string key = Conveyor::FixedPictureKey(conveyor.direction, neighbours);
    return key.empty() ? Object::PictureKey(Object::CONVEYOR, conveyor.direction, conveyor.color) : key;
}

void SceneGame::Draw() {
    zel::RenderWindow& window = *App().GetWindow();
    window.Draw(background);
    for (Object* object : drawList) {
        zel::Vector2f place = TransformMapToScreen(object->position);
        if (object->type == Object::CRATE) {
            place.y -= 5.0f;
        } else if (object->type == Object::TRUCK && object->direction == 1) {
            zel::Vector2f further(object->position.x, object->position.y + 1.0f);
            place = TransformMapToScreen(further);
        } else if (object->type == Object::CONVEYOR) {
            object->sprite.SetImage(Picture(ConveyorPictureKey(static_cast<Conveyor&>(*object))));
        }
        object->sprite.SetPosition(place);
        window.Draw(object->sprite);
    }
    for (Star* star : stars) {
        star->sprite.SetPosition(star->position);
        window.Draw(star->sprite);
    }
    if (!paused) {
        int steps = level.stepCount;
        bool blink = IsHintTime() && static_cast<double>(steps) < HintSteps() && (steps / 20) % 2 == 0;
        pauseButton.SetImage(Picture(blink ? "button pause active" : "button pause"));
    }
    window.Draw(pauseButton);
    if (paused) window.Draw(quitButton);
    // The level's title gives way to the pause and result pictures.
    if (message == nullptr) title.Draw();
    if (message != nullptr) window.Draw(*message);
    if (clickAnimation.IsPlaying()) window.Draw(clickAnimation);
    scoreText.SetText("SCORE   " + std::to_string(score));
    scoreText.Draw();
}
