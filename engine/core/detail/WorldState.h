/*
 * Holds the one process-wide state that SceneManager fills and World consumes.
 */
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"

namespace eng {
class Behaviour;
}

namespace eng::detail {

struct WorldState {
  std::unique_ptr<Scene> persistent;
  std::unique_ptr<Scene> active;
  std::map<std::string, SceneManager::Builder> builders;
  std::vector<std::shared_ptr<SceneLoadOperation>> pendingLoads;
  // Refs do not own their targets, so entries may have become empty by the time they are read.
  std::vector<Ref<Behaviour>> pendingStart;
  std::vector<Ref<Object>> destroyQueue;
  std::vector<Ref<Behaviour>> walk;  // reused snapshot of the update walk

  // Built on the first call, so it does not depend on static initialisation order.
  static WorldState& Get() {
    static WorldState state;
    return state;
  }
};

}  // namespace eng::detail
