/*
 * Shows a row of pictures one at a time, with an iterator as the current page and its end position
 * as the finished state. Step turns pages by key and, once finished, lets the exit delay run out
 * before it asks for the menu; Draw shows black in that state. One latch covers both directions,
 * so a held key turns a single page.
 */
#include "scenes/SceneHowToPlay.h"

#include <string>

#include "engine/Application.h"
#include "engine/ResourceManager.h"

SceneHowToPlay* howToPlay = new SceneHowToPlay();

namespace {
const int PAGE_COUNT = 4;
// Physics steps of black screen between the last page and the menu.
const int EXIT_DELAY = 25;

} // namespace

SceneHowToPlay::SceneHowToPlay()
    : zel::Scene("howtoplay"), currentPage(pages.end()),
      forward(zel::Key::Return | zel::Key::LControl | zel::Key::Right, true),
      pageTurn(zel::Key::Return | zel::Key::LControl | zel::Key::Right | zel::Key::Left, true), exitDelay(0) {}

SceneHowToPlay::~SceneHowToPlay() {}

void SceneHowToPlay::Initialize() {
    zel::ResourceManager* store = zel::ResourceManager::GetInstance();
    pages.clear();
    for (int n = 1; n <= PAGE_COUNT; ++n)
        pages.push_back(zel::Sprite(store->GetImage("tutorial " + std::to_string(n))));
    // Set only after the loop, because push_back may move the pages and leave an older iterator
    // invalid.
    currentPage = pages.begin();
    click = zel::Sound(&store->GetSound("click"));
    pageTurn.Close();
}

void SceneHowToPlay::Terminate() {
    pages.clear();
    currentPage = pages.end();
    exitDelay = 0;
}

void SceneHowToPlay::Step() {
    zel::RenderWindow* window = Window();
    // Counted down before the keys are read, so a delay of 25 set in this step ends 25 steps
    // later.
    if (exitDelay > 0) --exitDelay;

    if (forward.IsAnyHeld(*window)) {
        if (pageTurn.IsOpen() && currentPage != pages.end()) {
            ++currentPage;
            click.Play();
            pageTurn.Close();
            if (currentPage == pages.end()) exitDelay = EXIT_DELAY;
        }
    } else if (window->IsKeyDown(zel::Key::Left)) {
        if (pageTurn.IsOpen() && currentPage != pages.begin()) {
            --currentPage;
            click.Play();
            pageTurn.Close();
        }
    } else {
        pageTurn.OpenIfReleased(*window);
    }

    // Finish runs in each step the key is down and sets the delay anew, so the pause counts from
    // the key's release.
    if (window->IsKeyDown(zel::Key::Escape) || window->IsKeyDown(zel::Key::LAlt)) Finish();

    if (currentPage == pages.end() && exitDelay == 0) ChangeScene("menu");
}

// Finished: a black screen, and the menu once the delay has run out.
void SceneHowToPlay::Finish() {
    currentPage = pages.end();
    exitDelay = EXIT_DELAY;
}

void SceneHowToPlay::Draw() {
    zel::RenderWindow* window = Window();
    if (currentPage == pages.end())
        window->Clear(0, 0, 0);
    else
        window->Draw(*currentPage);
}

int SceneHowToPlay::GetPageIndex() { return static_cast<int>(currentPage - pages.begin()); }
