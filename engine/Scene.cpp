/*
 * Registers scenes with the application and queues their switch requests as events, so the running
 * step finishes first.
 */
#include "engine/Scene.h"

#include "engine/Application.h"
#include "engine/EventManager.h"

namespace zel {

Scene::Scene(std::string name) : name(name) {
    // The derived part is not built yet, so its overrides cannot run here.
    Application::GetInstance()->AddScene(this);
}

Scene::~Scene() {}

std::string Scene::GetName() { return name; }

RenderWindow* Scene::Window() { return Application::GetInstance()->GetWindow(); }

void Scene::ChangeScene(const std::string& name) {
    EventManager::GetInstance()->PushEvent(RECEIVER_APPLICATION, GameEvent::ChangeSceneEvent(name));
}

} // namespace zel
