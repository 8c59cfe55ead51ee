/*
 * Finds the package folder, opens the package and loads scenes from it. Opening runs in a fixed
 * order: create or find the package, initialise it for the play mode, request its version, then
 * load the manifest of that version. Each step is awaited by polling once per frame while Update
 * steps the package manager, so opening needs the component to keep updating. A failed step logs,
 * stores its reason in initError and ends the sequence.
 */
#include "BaseComponents/Resource/ResourceComponent.h"

#include <filesystem>

#include "BaseComponents/BaseComponent.h"
#include "BaseComponents/Resource/Decryption/FileStreamDecryption.h"
#include "BaseComponents/Resource/PackageConfigSource.h"
#include "Constants/Constant.Base.h"
#include "engine/core/Paths.h"

namespace {
// Empty means that no folder has been set, and PackageRoot then searches for one.
std::string& Root() {
  static std::string root;
  return root;
}

const char* PlayModeName(PlayMode mode) {
  switch (mode) {
    case PlayMode::EditorSimulateMode: return "EditorSimulateMode";
    case PlayMode::OfflinePlayMode: return "OfflinePlayMode";
  }
  // A number outside the enumeration has no name; the caller prints the number instead.
  return nullptr;
}
}  // namespace

void ResourceComponent::SetPackageRoot(std::string folder) { Root() = std::move(folder); }

// Beside the executable (a build tree), else where an install puts it: PREFIX/share/tulvanor for
// PREFIX/bin/tulvanor. With neither there, the folder of the executable (its messages name it).
std::string ResourceComponent::PackageRoot() {
  if (!Root().empty()) return Root();
  const std::string exeDir = eng::Paths::ExecutableDir();
  const std::string name(Constant::Base::PackageName);
  std::error_code ec;
  // With an error code passed in, a failing check reads as "not there" instead of throwing.
  if (std::filesystem::exists(eng::Paths::Join(exeDir, name), ec)) return exeDir;
  const std::filesystem::path installed = std::filesystem::path(exeDir).parent_path() / "share" / "tulvanor";
  if (std::filesystem::exists(installed / name, ec)) return installed.string();
  return exeDir;
}

// Only a found package is remembered; a null look-up is repeated on the next call.
std::shared_ptr<eng::ResourcePackage> ResourceComponent::GetPackage() {
  if (!package) package = eng::PackageManager::GetPackage(std::string(Constant::Base::PackageName));
  return package;
}

eng::Task<void> ResourceComponent::InitResourcePackage() {
  // Does nothing once the package is open. After a failure, another call starts again from the
  // first step.
  if (isInitialized) co_return;
  initError.clear();
  const std::string name(Constant::Base::PackageName);
  eng::PackageManager::Initialize();
  auto pkg = eng::PackageManager::GetPackage(name);
  // A retry finds the package created by the earlier attempt and reuses it.
  if (!pkg) {
    pkg = eng::PackageManager::CreatePackage(name);
    eng::PackageManager::SetDefaultPackage(pkg);
  }
  package = pkg;

  std::shared_ptr<eng::InitializationOperation> init;
  const ::PlayMode mode = BaseComponent::PlayMode();
  if (mode == ::PlayMode::OfflinePlayMode) {
    init = pkg->InitializeAsync({eng::PackagePlayMode::Offline, eng::Paths::Join(PackageRoot(), name),
                                 std::make_shared<FileStreamDecryption>()});
  } else if (mode == ::PlayMode::EditorSimulateMode) {
    // This mode reads the sibling folder with the ".unbundled" suffix and passes no decryption
    // service.
    init = pkg->InitializeAsync(
        {eng::PackagePlayMode::Simulate, eng::Paths::Join(PackageRoot(), name + ".unbundled"), nullptr});
  } else {
    const char* modeName = PlayModeName(mode);
    initError = "the play mode " + (modeName ? std::string(modeName) : std::to_string(int(mode))) + " is not supported";
    eng::Log::Error("不支持 " + (modeName ? std::string(modeName) : std::to_string(int(mode))) + " 运行模式");
    co_return;
  }
  const bool initOk = co_await Await(init);
  if (!initOk) {
    eng::Log::Error("资源包初始化失败：" + init->Error());
    initError = init->Error();
    co_return;
  }
  eng::Log::Info("资源包初始化成功！");

  auto version = pkg->RequestPackageVersionAsync(true, 60);
  const bool versionOk = co_await Await(version);
  if (!versionOk) {
    eng::Log::Error(version->Error());
    initError = version->Error();
    co_return;
  }
  eng::Log::Info("获取资源版本成功！");
  eng::Log::Info("Request package Version : " + version->PackageVersion());

  // Needs the version string from the step before, so the two requests cannot be swapped or run
  // together.
  auto manifest = pkg->UpdatePackageManifestAsync(version->PackageVersion(), 60);
  const bool manifestOk = co_await Await(manifest);
  if (!manifestOk) {
    eng::Log::Error(manifest->Error());
    initError = manifest->Error();
    co_return;
  }
  eng::Log::Info("获取资源清单成功！");
  // Set only after all three steps succeed; every failing exit above leaves it false.
  isInitialized = true;
}

std::shared_ptr<eng::SceneHandle> ResourceComponent::LoadSceneAsync(std::string location, LoadSceneMode sceneMode) {
  auto pkg = GetPackage();
  if (!pkg) {
    NoPackage(location);
    return nullptr;
  }
  if (sceneMode != LoadSceneMode::Single) {
    eng::Log::Error("scene " + location + ": only single-mode scene loads are supported");
    return nullptr;
  }
  return pkg->LoadSceneAsync(std::move(location));
}

eng::Task<bool> ResourceComponent::WaitFor(std::shared_ptr<eng::AsyncOperation> operation) {
  // A null operation counts as failed, so callers may pass on a load result without testing it
  // first.
  if (!operation) co_return false;
  const bool ok = co_await Await(operation);
  co_return ok;
}

bool ResourceComponent::NoPackage(const std::string& location) {
  eng::Log::Error("cannot load " + location + ": the asset package is not open yet (InitResourcePackage)");
  return false;
}

void ResourceComponent::Awake() {
  Instance = this;
  // A source installed before this component wakes stays in place.
  PackageConfigSource::InstallIfUnset();
}

void ResourceComponent::Update() { eng::PackageManager::Update(); }

void ResourceComponent::OnDestroy() {
  // Clears the pointer only if it is still this object, so destroying an older component leaves a
  // newer one registered.
  if (Instance == this) Instance = nullptr;
}
