#pragma once
// A scene load through the package: the scene's descriptor (a "Scene" asset naming a builder) is
// read, then the scene manager is asked to build that scene. Done once the new scene is built,
// which takes frames, so a scene load cannot be finished synchronously.
#include <memory>
#include <string>

#include "engine/assets/AsyncOperation.h"

namespace eng {

struct SceneLoadOperation;
class ResourcePackage;

class SceneHandle final : public AsyncOperation {
 public:
  SceneHandle(std::shared_ptr<ResourcePackage> package, std::string location)
      : package_(std::move(package)), location_(std::move(location)) {}
  const std::string& Location() const { return location_; }
  // The builder named by the descriptor, once it has been read.
  const std::string& SceneName() const { return builder_; }

 protected:
  void Execute() override;
  bool CanFinishNow() const override { return false; }

 private:
  std::shared_ptr<ResourcePackage> package_;
  std::string location_;
  std::string builder_;
  std::shared_ptr<SceneLoadOperation> load_;
};

}  // namespace eng
