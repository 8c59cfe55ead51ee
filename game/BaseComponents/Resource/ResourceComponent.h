#pragma once
// The game's asset package service: opens "DefaultPackage" during the launch and loads assets and
// scenes from it by location. It also steps the package manager every frame (its Update), which
// is what makes the package's loads finish on the main loop, so it lives on the surviving object
// of the loading scene.
//
// Where the package is: <root>/DefaultPackage (the bundles, offline play mode) and
// <root>/DefaultPackage.unbundled (the simulated play mode), both written by the build. The root
// is the folder of the executable unless SetPackageRoot says otherwise.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/PackageManager.h"
#include "engine/assets/SceneHandle.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/task/Task.h"
#include "engine/task/Wait.h"

enum class LoadSceneMode : int32_t { Single = 0, Additive = 1 };

class ResourceComponent : public eng::Behaviour {
 public:
  static inline ResourceComponent* Instance = nullptr;
  // The opened package, kept after the first look-up.
  static inline std::shared_ptr<eng::ResourcePackage> package;

  bool isInitialized = false;
  // Why the last InitResourcePackage did not finish (one line); empty when it did.
  std::string initError;

  static void SetPackageRoot(std::string folder);
  static std::string PackageRoot();

  // Opens the package step by step (initialise, version, manifest); isInitialized tells how it went.
  eng::Task<void> InitResourcePackage();

  static std::shared_ptr<eng::ResourcePackage> GetPackage();

  // The asset of type T at location, or null (the package has logged why).
  template <eng::LoadableAsset T>
  static eng::Task<std::shared_ptr<T>> LoadAssetAsync(std::string location);
  // Every asset of type T in the asset group of location; none when any of them fails.
  template <eng::LoadableAsset T>
  static eng::Task<std::optional<std::vector<std::shared_ptr<T>>>> LoadAllAssetsAsync(std::string location);
  // Loads the scene whose descriptor sits at location ("Game", "Home"), replacing the current one.
  // Null (logged) when there is no package or the mode is not Single.
  static std::shared_ptr<eng::SceneHandle> LoadSceneAsync(std::string location,
                                                          LoadSceneMode sceneMode = LoadSceneMode::Single);
  // Waits for any package operation; true when it succeeded.
  static eng::Task<bool> WaitFor(std::shared_ptr<eng::AsyncOperation> operation);

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  // Checks once per frame. (Not WaitUntil with a lambda holding the operation: GCC 12 destroys
  // such an awaiter temporary twice, which frees the operation under us.)
  template <class Op>
  static eng::Task<bool> Await(std::shared_ptr<Op> operation) {
    while (!operation->IsDone()) co_await eng::NextFrame();
    co_return operation->Succeeded();
  }
  static bool NoPackage(const std::string& location);
};

template <eng::LoadableAsset T>
eng::Task<std::shared_ptr<T>> ResourceComponent::LoadAssetAsync(std::string location) {
  auto pkg = GetPackage();
  if (!pkg) {
    NoPackage(location);
    co_return nullptr;
  }
  auto handle = pkg->LoadAssetAsync<T>(location);
  co_await Await(handle);
  co_return handle->AssetObject();
}

template <eng::LoadableAsset T>
eng::Task<std::optional<std::vector<std::shared_ptr<T>>>> ResourceComponent::LoadAllAssetsAsync(std::string location) {
  auto pkg = GetPackage();
  if (!pkg) {
    NoPackage(location);
    co_return std::nullopt;
  }
  auto handle = pkg->LoadAllAssetsAsync<T>(location);
  const bool ok = co_await Await(handle);
  if (!ok) co_return std::nullopt;
  co_return handle->AllAssetObjects();
}
