#pragma once
// The registry of named packages, and the stepper of their operations. Update() must run once per
// frame on the main thread (the game's resource service does it from its Update), so every load
// finishes on the main loop; tests call it themselves.
#include <memory>
#include <string>

#include "engine/assets/ResourcePackage.h"

namespace eng {

class PackageManager {
 public:
  static void Initialize();
  static bool IsInitialized();
  // The package of that name, or null.
  static std::shared_ptr<ResourcePackage> GetPackage(const std::string& name);
  // A new package; null (and an error logged) when the name is taken or the manager is not up.
  static std::shared_ptr<ResourcePackage> CreatePackage(const std::string& name);
  static void SetDefaultPackage(std::shared_ptr<ResourcePackage> package);
  static std::shared_ptr<ResourcePackage> GetDefaultPackage();

  // Steps every pending operation once, but only the first whose step is slow (an image page to
  // decode): the other slow ones wait for later frames, in order. Operations started during the
  // step wait for the next.
  static void Update();
  static size_t PendingOperationCount();
  // Forgets every package and pending operation (tests, and shutdown).
  static void Destroy();
};

}  // namespace eng
