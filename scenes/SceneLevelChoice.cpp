/*
 * Lets the player pick a level between 1 and the highest one reached, by keys or by touch, and
 * starts the game there. Initialize works out that range from the progress file and the level
 * folder. Each move goes through Choose, which reads the level's file again to show its name.
 * Start and Back both set a flag that stops Step from reading more input until the scene is
 * initialized again, so a choice to leave is acted on once.
 */
#include "scenes/SceneLevelChoice.h"

#include <iostream>

#include "engine/Application.h"
#include "engine/EventManager.h"
#include "engine/ResourceManager.h"
#include "game/Campaign.h"
#include "game/Level.h"
#include "game/Progress.h"

SceneLevelChoice* levelChoice = new SceneLevelChoice();

// Where the picture "level choice" draws its arrows and plates.
const SceneLevelChoice::Area SceneLevelChoice::EARLIER = {4, 84, 48, 140};
const SceneLevelChoice::Area SceneLevelChoice::LATER = {272, 84, 316, 140};
const SceneLevelChoice::Area SceneLevelChoice::PLAY = {110, 162, 210, 192};
const SceneLevelChoice::Area SceneLevelChoice::BACK = {4, 3, 62, 22};

namespace {
// A held arrow moves on after this many steps, then every few steps.
const int kRepeatAfter = 30;
// Counting from the first step held, the repeats fall on steps 38, 46, 54 and so on.
const int kRepeatEvery = 8;
const float kNumberTop = 92;
const float kNameTop = 122;

void Send(zel::EVENT_RECEIVER receiver, const zel::GameEvent& event) {
    zel::EventManager::GetInstance()->PushEvent(receiver, event);
}

void Centre(Text& line, float top) {
    float width = static_cast<float>(zel::Application::GetInstance()->GetWidth());
    line.SetPosition((width - static_cast<float>(line.GetWidth())) / 2.0f, top);
}
}

SceneLevelChoice::SceneLevelChoice()
    : zel::Scene("levelchoice"), levelFolder("levels/"), progressFile(Progress::FILE_NAME), chosen(1), highest(1),
      levelCount(0),
      buttons(zel::Key::Left | zel::Key::Right | zel::Key::Up | zel::Key::Down | zel::Key::Return |
                  zel::Key::LControl | zel::Key::Escape | zel::Key::LAlt,
              false),
      touch(0, true), heldSteps(0), leaving(false),
      numberLine(" ", 0, 0, Text::Large), nameLine(" ", 0, 0, Text::Medium) {}

SceneLevelChoice::~SceneLevelChoice() {}

// Initialize reads both the folder and the progress file, so they are set before the scene starts.
void SceneLevelChoice::SetLevelFolder(const std::string& folder) { levelFolder = folder; }

void SceneLevelChoice::SetProgressFile(const std::string& path) { progressFile = path; }

// The highest level reached counts only as far as the campaign goes.
void SceneLevelChoice::Initialize() {
    Progress progress(progressFile);
    progress.Load();
    levelCount = Campaign::CountLevels(levelFolder);
    highest = progress.GetReached();
    // The lower limit is applied last, so the result is at least 1 even when no levels are found.
    // With 10 levels, a reached level of 12 becomes 10.
    if (highest > levelCount) highest = levelCount;
    if (highest < 1) highest = 1;
    buttons.Close();
    touch.Close();
    heldSteps = 0;
    leaving = false;
    zel::ResourceManager* store = zel::ResourceManager::GetInstance();
    background = zel::Sprite(store->GetImage("level choice"));
    click = zel::Sound(&store->GetSound("click"));
    // Comes after the count and the limits, because the line it shows includes the number of
    // levels.
    Choose(highest);
}

void SceneLevelChoice::Terminate() { background = zel::Sprite(); }

void SceneLevelChoice::Step() {
    if (leaving) return;
    ReadButtons();
    // The buttons may just have started the game or gone back, and a touch in the same step must
    // not choose again.
    if (!leaving) ReadTouch();
}

// One move per press; held, the choice runs on after a moment.
void SceneLevelChoice::ReadButtons() {
    zel::RenderWindow* window = Window();
    bool earlier = window->IsKeyDown(zel::Key::Left) || window->IsKeyDown(zel::Key::Up);
    bool later = window->IsKeyDown(zel::Key::Right) || window->IsKeyDown(zel::Key::Down);
    // Either direction keeps the count going, so changing straight from one to the other does not
    // restart the wait.
    heldSteps = (earlier || later) ? heldSteps + 1 : 0;
    bool repeat = heldSteps > kRepeatAfter && (heldSteps - kRepeatAfter) % kRepeatEvery == 0;
    if (buttons.IsOpen() || repeat) {
        if (earlier && chosen > 1) {
            Choose(chosen - 1);
            click.Play();
        } else if (later && chosen < highest) {
            Choose(chosen + 1);
            click.Play();
        }
    }
    // Checked after the arrows, so a confirm in the same step as a move starts the newly chosen
    // level.
    if (buttons.IsPressed(*window, zel::Key::Return | zel::Key::LControl))
        Start();
    else if (buttons.IsPressed(*window, zel::Key::Escape | zel::Key::LAlt))
        Back();
    buttons.Remember(*window);
}

void SceneLevelChoice::ReadTouch() {
    zel::RenderWindow* window = Window();
    if (!touch.TakePress(*window)) return;
    float x = window->GetMouseX();
    float y = window->GetMouseY();
    // The range is part of each arrow's test, which keeps the choice between 1 and the highest
    // level; Choose does not check it.
    if (EARLIER.Holds(x, y) && chosen > 1) {
        Choose(chosen - 1);
        click.Play();
    } else if (LATER.Holds(x, y) && chosen < highest) {
        Choose(chosen + 1);
        click.Play();
    } else if (PLAY.Holds(x, y)) {
        Start();
    } else if (BACK.Holds(x, y)) {
        Back();
    }
}

void SceneLevelChoice::Choose(int level) {
    chosen = level;
    ShowChoice();
}

// The chosen level's number and the name from its file.
void SceneLevelChoice::ShowChoice() {
    numberLine.SetText("Level " + std::to_string(chosen) + " of " + std::to_string(levelCount));
    Level level(Campaign::LevelPath(levelFolder, chosen));
    // The name is copied out before the level is terminated.
    std::string name = level.name;
    level.Terminate();
    // A file with Windows line endings can leave a carriage return at the end of the name, which
    // is not part of the text to show.
    if (!name.empty() && name.back() == '\r') name.pop_back();
    nameLine.SetText(name.empty() ? " " : name);
    // Centring measures the line, so it has to follow each change of text.
    Centre(numberLine, kNumberTop);
    Centre(nameLine, kNameTop);
}

// A run from any level starts with no points.
void SceneLevelChoice::Start() {
    leaving = true;
    click.Play();
    // Only starting a game stops the menu music; Back leaves it as it is.
    zel::ResourceManager::GetInstance()->GetMusic("menu").Stop();
    ChangeScene("game");
    // Both events wait in the game's queue, the level ahead of the score: choosing level 4 sends
    // 4, then 0.
    Send(zel::RECEIVER_GAME, zel::GameEvent::ChangeLevelEvent(chosen));
    Send(zel::RECEIVER_GAME, zel::GameEvent::ChangeScoreEvent(0));
}

void SceneLevelChoice::Back() {
    leaving = true;
    click.Play();
    ChangeScene("menu");
}

void SceneLevelChoice::Draw() {
    zel::RenderWindow* window = Window();
    window->Draw(background);
    numberLine.Draw();
    nameLine.Draw();
}
