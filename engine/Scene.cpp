/*
 * Registers each scene with the application from its base constructor, before the derived part
 * exists.
 */
#include "engine/Scene.h"

#include "engine/Application.h"

namespace zel {

Scene::Scene(std::string name) : name(name) {
    Application::GetInstance()->AddScene(this);
}

Scene::~Scene() {}

std::string Scene::GetName() { return name; }

} // namespace zel
