#include "game/GameSounds.h"

#include "engine/ResourceManager.h"

void GameSounds::Bind() {
    zel::ResourceManager& store = *zel::ResourceManager::GetInstance();
    switched = zel::Sound(&store.GetSound("switch"));
    click = zel::Sound(&store.GetSound("click"));
    crate = zel::Sound(&store.GetSound("crate"));
    back = zel::Sound(&store.GetSound("back"));
    drive = zel::Sound(&store.GetSound("drive"));
    point = zel::Sound(&store.GetSound("point"));
    life = zel::Sound(&store.GetSound("life"));
    win = zel::Sound(&store.GetSound("win"));
    fail = zel::Sound(&store.GetSound("fail"));
}
