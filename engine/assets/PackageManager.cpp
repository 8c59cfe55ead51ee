/*
 * Keeps the named packages and the queue of unfinished operations in one shared state, without
 * locking. Operations enter the queue through EnqueueOperation, and each Update takes the whole
 * queue and puts back what is unfinished or deferred. Packages can be created only after
 * Initialize, and again only after another Initialize once Destroy has run.
 */
#include "engine/assets/PackageManager.h"

#include <map>
#include <vector>

#include "engine/core/Log.h"

namespace eng {

namespace {
struct State {
  bool initialized = false;
  std::map<std::string, std::shared_ptr<ResourcePackage>> packages;
  std::shared_ptr<ResourcePackage> defaultPackage;
  std::vector<std::shared_ptr<AsyncOperation>> pending;
};
State& S() {
  static State s;
  return s;
}
}  // namespace

namespace detail {
void EnqueueOperation(std::shared_ptr<AsyncOperation> op) { S().pending.push_back(std::move(op)); }
}  // namespace detail

void PackageManager::Initialize() { S().initialized = true; }
bool PackageManager::IsInitialized() { return S().initialized; }

std::shared_ptr<ResourcePackage> PackageManager::GetPackage(const std::string& name) {
  auto it = S().packages.find(name);
  return it == S().packages.end() ? nullptr : it->second;
}

std::shared_ptr<ResourcePackage> PackageManager::CreatePackage(const std::string& name) {
  if (!S().initialized) {
    Log::Error("PackageManager is not initialised; call PackageManager::Initialize first");
    return nullptr;
  }
  if (S().packages.count(name)) {
    Log::Errorf("Package {} already exists", name);
    return nullptr;
  }
  auto package = std::make_shared<ResourcePackage>(name);
  S().packages[name] = package;
  return package;
}

void PackageManager::SetDefaultPackage(std::shared_ptr<ResourcePackage> package) {
  S().defaultPackage = std::move(package);
}

std::shared_ptr<ResourcePackage> PackageManager::GetDefaultPackage() { return S().defaultPackage; }

void PackageManager::Update() {
  // Taking the queue out first lets a step enqueue new operations without invalidating the loop's
  // iterators.
  auto batch = std::move(S().pending);
  S().pending.clear();
  // One slow step a frame: eight atlas pages decoded in one frame would take a whole frame and
  // more; the others keep their place in the queue for the frames after.
  bool slowStepped = false;
  for (auto& op : batch) {
    if (op->NextStepIsSlow()) {
      if (slowStepped) {
        // With slow A and B queued, A steps and B is requeued unstepped; if A is still unfinished,
        // it goes back ahead of B and keeps its turn.
        S().pending.push_back(op);
        continue;
      }
      slowStepped = true;
    }
    op->Step();
    if (!op->IsDone()) S().pending.push_back(op);
  }
}

size_t PackageManager::PendingOperationCount() { return S().pending.size(); }

void PackageManager::Destroy() {
  auto& s = S();
  // Dropped operations are not completed: one still held elsewhere keeps its status, and Update no
  // longer steps it.
  s.pending.clear();
  s.packages.clear();
  s.defaultPackage.reset();
  s.initialized = false;
}

}  // namespace eng
