/*
 * Creates scenes with an active root node, and keeps the scene builders and queued loads in the
 * shared WorldState. LoadSceneAsync only queues an operation; World::ProcessSceneLoads later looks
 * the name up and runs the builder.
 */
#include "engine/core/Scene.h"

#include <map>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/core/detail/WorldState.h"

namespace eng {

Scene::Scene(std::string name) : name_(std::move(name)), root_(std::make_unique<Node>(name_)) {
  root_->scene_ = this;
  // The root has to be active, since World::CollectBehaviours skips an inactive node with its
  // whole subtree.
  root_->activeInHierarchy_ = true;
  root_->rect().SetStretched();
}

Scene::~Scene() = default;

void SceneManager::RegisterScene(const std::string& name, Builder builder) {
  detail::WorldState::Get().builders[name] = std::move(builder);
}

bool SceneManager::IsRegistered(const std::string& name) {
  return detail::WorldState::Get().builders.count(name) > 0;
}

Scene& SceneManager::ActiveScene() {
  auto& w = detail::WorldState::Get();
  if (!w.active) w.active = std::make_unique<Scene>("Untitled");
  return *w.active;
}

Scene& SceneManager::PersistentScene() {
  auto& w = detail::WorldState::Get();
  if (!w.persistent) w.persistent = std::make_unique<Scene>("DontDestroyOnLoad");
  return *w.persistent;
}

std::shared_ptr<SceneLoadOperation> SceneManager::LoadSceneAsync(const std::string& name) {
  auto op = std::make_shared<SceneLoadOperation>();
  // The name is not checked here; an unregistered one is reported when the queue is processed.
  op->sceneName = name;
  detail::WorldState::Get().pendingLoads.push_back(op);
  return op;
}

}  // namespace eng
