/*
 * Fetches the scene's sounds from the resource store by key and wraps them for playing. Until Bind
 * has run, the members are default-constructed and tied to none of these sounds.
 */
#include "game/GameSounds.h"

#include "engine/ResourceManager.h"

void GameSounds::Bind() {
    zel::ResourceManager& store = *zel::ResourceManager::GetInstance();
    switchSound = zel::Sound(&store.GetSound("switch"));
    clickSound = zel::Sound(&store.GetSound("click"));
    crateSound = zel::Sound(&store.GetSound("crate"));
    backSound = zel::Sound(&store.GetSound("back"));
    driveSound = zel::Sound(&store.GetSound("drive"));
    pointSound = zel::Sound(&store.GetSound("point"));
    lifeSound = zel::Sound(&store.GetSound("life"));
    winSound = zel::Sound(&store.GetSound("win"));
    failSound = zel::Sound(&store.GetSound("fail"));
}
