/*
 * Keeps the menu's state in one value, selected, which is -1 until a key or a touch picks an item.
 * Step lets the keys and then the touch change it, confirms it on a release or a button press, and
 * last has both latches remember the input, so that the next step can tell a new press from a held
 * one. Confirming asks for another scene; starting a game directly also queues its level and
 * score.
 */
#include "scenes/SceneMenu.h"

#include <iostream>

#include "engine/Application.h"
#include "engine/EventManager.h"
#include "engine/ResourceManager.h"
#include "game/Campaign.h"
#include "game/Progress.h"

SceneMenu* menu = new SceneMenu();

namespace {

// The items' band on the title picture: item k spans y from ITEM_TOP +
// ITEM_HEIGHT * k to just before the next one.
const float ITEM_LEFT = 18;
const float ITEM_RIGHT = 104;
const float ITEM_TOP = 79;
const float ITEM_HEIGHT = 37;

// These are positions in the items list that Initialize fills: selected is both the row on the
// picture and the case taken in Confirm, so the two orders must agree.
const int PLAY = 0;
const int HOW_TO_PLAY = 1;
const int HIGHSCORE = 2;
const int QUIT = 3;

} // namespace

SceneMenu::SceneMenu()
    : zel::Scene("menu"), selected(-1), touch(0, true),
      buttons(zel::Key::Escape | zel::Key::Return | zel::Key::LControl | zel::Key::Up | zel::Key::Down, false),
      progressFile(Progress::FILE_NAME) {}

SceneMenu::~SceneMenu() {}

void SceneMenu::Initialize() {
    selected = -1;
    touch.Close();
    buttons.Close();
    items = {"Play", "How to Play", "Highscore", "Quit"};
    zel::ResourceManager* store = zel::ResourceManager::GetInstance();
    background = zel::Sprite(store->GetImage("title"));
    highlight = zel::Sprite(store->GetImage("menu selected"));
    click = zel::Sound(&store->GetSound("click"));
    zel::Music& music = store->GetMusic("menu");
    // Terminate leaves the music running, so a return from another page must not start it again
    // from the top.
    if (!music.IsPlaying()) music.Play();
}

void SceneMenu::Terminate() {
    background = zel::Sprite();
    items.clear();
}

void SceneMenu::Step() {
    zel::RenderWindow* window = Window();
    bool touchDown = touch.IsAnyHeld(*window);
    float x = window->GetMouseX();
    float y = window->GetMouseY();

    MoveSelection();
    FollowTouch(touchDown, x, y);
    // The finger was down when the latch last looked and is up now. Right after Initialize this
    // also holds without a touch, as the latch was closed there; selected is still -1 then, so
    // nothing is confirmed.
    bool released = !touchDown && !touch.IsOpen();
    bool confirmPressed = buttons.IsPressed(*window, zel::Key::Return | zel::Key::LControl);
    if (selected >= 0 && (released || confirmPressed)) Confirm();
    if (buttons.IsPressed(*window, zel::Key::Escape)) ChangeScene("credits");

    buttons.Remember(*window);
    touch.Remember(*window);
}

void SceneMenu::MoveSelection() {
    if (!buttons.IsOpen()) return;
    int last = static_cast<int>(items.size()) - 1;
    if (Window()->IsKeyDown(zel::Key::Down)) {
        if (selected < last) ++selected;
    } else if (Window()->IsKeyDown(zel::Key::Up)) {
        if (selected < 0)
            selected = 0;
        else if (selected > 0)
            --selected;
    }
}

// A touch selects on touch-down, with a click; sliding off the item while the
// finger is down cancels it.
void SceneMenu::FollowTouch(bool touchDown, float x, float y) {
    if (touchDown && touch.IsOpen()) {
        selected = ItemAt(x, y);
        if (selected >= 0) click.Play();
    } else if (touchDown) {
        // After a cancel, sliding back does not select the item again; that takes a new touch.
        if (ItemAt(x, y) != selected) selected = -1;
    }
}

// The item under a touch, or -1 outside the band.
int SceneMenu::ItemAt(float x, float y) {
    // y is tested before the division because the cast cuts towards zero: y = 60 would give -19 /
    // 37 and so item 0. Inside the band y = 115 gives 0, y = 116 gives 1, and y = 227 gives 4,
    // which is past the last item.
    if (x < ITEM_LEFT || x > ITEM_RIGHT || y < ITEM_TOP) return -1;
    int item = static_cast<int>((y - ITEM_TOP) / ITEM_HEIGHT);
    return item < static_cast<int>(items.size()) ? item : -1;
}

void SceneMenu::Confirm() {
    zel::EventManager* events = zel::EventManager::GetInstance();
    switch (selected) {
    case PLAY:
        if (HasProgress()) {
            ChangeScene("levelchoice");
            break;
        }
        ChangeScene("game");
        events->PushEvent(zel::RECEIVER_GAME, zel::GameEvent::ChangeLevelEvent(1));
        events->PushEvent(zel::RECEIVER_GAME, zel::GameEvent::ChangeScoreEvent(0));
        zel::ResourceManager::GetInstance()->GetMusic("menu").Stop();
        break;
    case HOW_TO_PLAY:
        ChangeScene("howtoplay");
        break;
    case HIGHSCORE:
        ChangeScene("highscore");
        break;
    case QUIT:
        ChangeScene("credits");
        break;
    default:
        break;
    }
}

// Beyond level 1 there is a level to choose; a progress file the game cannot
// use is named on the error stream, and play starts at level 1.
bool SceneMenu::HasProgress() {
    Progress progress(progressFile);
    progress.Load();
    if (!progress.GetProblem().empty()) std::cerr << progress.GetProblem() << std::endl;
    return progress.GetReached() > 1 && Campaign::CountLevels("levels/") > 1;
}

void SceneMenu::SetProgressFile(const std::string& path) { progressFile = path; }

void SceneMenu::Draw() {
    zel::RenderWindow* window = Window();
    window->Draw(background);
    if (selected < 0) return;
    highlight.SetPosition(ITEM_LEFT, ITEM_TOP + ITEM_HEIGHT * selected);
    window->Draw(highlight);
}

int SceneMenu::GetSelected() { return selected; }
