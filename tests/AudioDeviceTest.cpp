#include "engine/AudioDevice.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/Application.h"
#include "engine/EventManager.h"
#include "engine/ResourceManager.h"
#include "engine/Sound.h"
#include "devtools/Harness.h"

namespace {

// In a child process: the game on a machine whose sound card cannot be
// opened. The window must open all the same, and the splash (which loads
// every sound and piece of music), the menu (which starts its music), sound
// effects and the volume keys must all go on in silence.
void PlayWithoutSoundDevice() {
    zel::Application* app = zel::Application::GetInstance();
    app->GetWindow()->Close();
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    if (!app->Initialize(320, 240, 16, "Dockvolt")) std::exit(2);
    if (zel::AudioDevice::IsOpen()) std::exit(3);
    app->Start();
    Harness::RunSteps(20);
    zel::EventManager::GetInstance()->PushEvent(zel::RECEIVER_APPLICATION,
                                                zel::GameEvent::ChangeSceneEvent("menu"));
    Harness::RunSteps(20);
    zel::ResourceManager* store = zel::ResourceManager::GetInstance();
    zel::Sound(&store->GetSound("click")).Play();
    zel::Music& music = store->GetMusic("game");
    music.Play();
    music.Stop();
    Harness::PressKey(SDLK_PLUS);
    Harness::RunSteps(10);
    Harness::DrawFrame();
    bool silent = store->GetSound("click").GetBuffer() == nullptr && !music.IsPlaying();
    std::exit(silent && app->GetVolume() == 50 && app->IsRunning() ? 0 : 4);
}

TEST(AudioDeviceTest, GamePlaysOnInSilenceWithoutASoundDevice) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(PlayWithoutSoundDevice(), ::testing::ExitedWithCode(0),
                "^Failed to open audio: playing on without sound\n$");
}

} // namespace
