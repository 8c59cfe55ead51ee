#pragma once
// Scene tests of the resource and atlas services: a headless app on the manual clock, a package
// written to a temporary folder, and the services on one node, as in the loading scene.
#include <optional>

#include "BaseComponents/Resource/ResourceComponent.h"
#include "BaseComponents/SpriteAtlas/SpriteAtlasComponent.h"
#include "engine/assets/PackageFixture.h"
#include "engine/task/Tasks.h"
#include "support/CoreFixture.h"

template <class T>
eng::Task<void> StoreResult(eng::Task<T> task, std::optional<T>* out) {
  *out = co_await std::move(task);
}

class ServiceFixture : public CoreFixture {
 protected:
  ServiceFixture() : tp("DefaultPackage") { Reset(); }
  ~ServiceFixture() override {
    eng::Tasks::Clear();
    Reset();
  }
  static void Reset() {
    eng::PackageManager::Destroy();
    ResourceComponent::package.reset();
    ResourceComponent::SetPackageRoot("");
  }

  ResourceComponent* AddServices() {
    ResourceComponent::SetPackageRoot(tp.Base().string());
    services = eng::Node::Create("Services");
    return services->AddComponent<ResourceComponent>();
  }
  // Runs InitResourcePackage to its end.
  void OpenPackage(ResourceComponent* rc) {
    auto task = eng::Tasks::Start(rc->InitResourcePackage(), rc);
    for (int i = 0; i < 20 && task.IsRunning(); ++i) Step();
    ASSERT_FALSE(task.IsRunning());
  }
  // Runs a task to its end and gives its value.
  template <class T>
  T Run(eng::Task<T> task) {
    std::optional<T> out;
    auto h = eng::Tasks::Start(StoreResult(std::move(task), &out));
    for (int i = 0; i < 20 && h.IsRunning(); ++i) Step();
    EXPECT_TRUE(out.has_value());
    return out ? std::move(*out) : T{};
  }

  testpkg::TempPackage tp;
  eng::Node* services = nullptr;
};
