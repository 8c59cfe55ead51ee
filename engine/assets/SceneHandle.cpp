/*
 * Runs a scene load in two phases: the first Execute reads the descriptor and starts the build,
 * later ones poll it until isDone.
 */
#include "engine/assets/SceneHandle.h"

#include "engine/assets/ResourcePackage.h"
#include "engine/assets/SceneAsset.h"
#include "engine/core/Scene.h"

namespace eng {

void SceneHandle::Execute() {
  if (!load_) {
    std::string error;
    auto descriptor = package_->LoadAssetNow<SceneAsset>(location_, error);
    if (!descriptor) return Fail(error);
    builder_ = descriptor->builder();
    if (!SceneManager::IsRegistered(builder_)) return Fail("no scene builder is registered as " + builder_);
    load_ = SceneManager::LoadSceneAsync(builder_);
    if (!load_) return Fail("the scene manager refused to load " + builder_);
    // Neither Succeed nor Fail yet: load_ is now set, so the next Execute goes to the poll.
    return;
  }
  if (!load_->isDone) return;
  load_->succeeded ? Succeed() : Fail("scene " + builder_ + " failed to build");
}

}  // namespace eng
