#pragma once
// A named asset package: a manifest and its bundles in one folder, opened in one of two play modes.
//
//   Offline  the folder holds "<name>.version", "<name>_<version>.json" (the manifest) and the
//            bundle files it lists. Every bundle is checked against its size and CRC when opened;
//            bundles marked "encrypted" are opened through the decryption service.
//   Simulate the folder is the unbundled build the baker writes beside the package: the same
//            version file and manifest, and for each bundle a subfolder (the bundle's "file")
//            holding every asset's plain bytes as a file named after its location. Nothing is
//            scrambled, compressed or checked; it exists so development can skip bundling.
//
// The steps, each an operation finished by PackageManager::Update(): InitializeAsync,
// RequestPackageVersionAsync, UpdatePackageManifestAsync; then assets and scenes load by location.
// Loaded assets are kept (one object per location and type) until UnloadUnusedAssets drops the
// ones nobody holds any more. Opened bundles stay open for the rest of the run unless released.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/assets/AssetTraits.h"
#include "engine/assets/AsyncOperation.h"
#include "engine/assets/DecryptionServices.h"
#include "engine/assets/PackageManifest.h"

namespace eng {

enum class PackagePlayMode { Offline, Simulate };

struct PackageInitParameters {
  PackagePlayMode mode = PackagePlayMode::Offline;
  std::string rootDirectory;
  std::shared_ptr<IDecryptionServices> decryptionServices;  // offline mode, for encrypted bundles
};

class ResourcePackage;

class InitializationOperation final : public AsyncOperation {
 public:
  InitializationOperation(std::shared_ptr<ResourcePackage> package, PackageInitParameters params)
      : package_(std::move(package)), params_(std::move(params)) {}

 protected:
  void Execute() override;

 private:
  std::shared_ptr<ResourcePackage> package_;
  PackageInitParameters params_;
};

class RequestPackageVersionOperation final : public AsyncOperation {
 public:
  explicit RequestPackageVersionOperation(std::shared_ptr<ResourcePackage> package) : package_(std::move(package)) {}
  const std::string& PackageVersion() const { return version_; }

 protected:
  void Execute() override;

 private:
  std::shared_ptr<ResourcePackage> package_;
  std::string version_;
};

class UpdatePackageManifestOperation final : public AsyncOperation {
 public:
  UpdatePackageManifestOperation(std::shared_ptr<ResourcePackage> package, std::string version)
      : package_(std::move(package)), version_(std::move(version)) {}

 protected:
  void Execute() override;

 private:
  std::shared_ptr<ResourcePackage> package_;
  std::string version_;
};

template <class T>
class AssetHandle;

template <class T>
class AllAssetsHandle;
class SceneHandle;

class ResourcePackage : public std::enable_shared_from_this<ResourcePackage> {
 public:
  explicit ResourcePackage(std::string name) : name_(std::move(name)) {}

  const std::string& PackageName() const { return name_; }
  bool IsInitialized() const { return initialized_; }
  PackagePlayMode PlayMode() const { return params_.mode; }

  std::shared_ptr<InitializationOperation> InitializeAsync(PackageInitParameters params);
  // The version named by the package's version file. The package is read from local files, so
  // there is no cache to bust and nothing to time out; the parameters keep the usual call shape.
  std::shared_ptr<RequestPackageVersionOperation> RequestPackageVersionAsync(bool appendTimeTicks = true,
                                                                             int timeoutSeconds = 60);
  std::shared_ptr<UpdatePackageManifestOperation> UpdatePackageManifestAsync(std::string version,
                                                                             int timeoutSeconds = 60);
  const std::string& GetPackageVersion() const { return version_; }
  const PackageManifest* Manifest() const { return manifest_ ? &*manifest_ : nullptr; }
  bool CheckLocationValid(std::string_view location) const;

  template <LoadableAsset T>
  std::shared_ptr<AssetHandle<T>> LoadAssetAsync(std::string location);
  // Every asset of type T in the asset group of `location` (that asset included), manifest order.
  template <LoadableAsset T>
  std::shared_ptr<AllAssetsHandle<T>> LoadAllAssetsAsync(std::string location);
  std::shared_ptr<SceneHandle> LoadSceneAsync(std::string location);

  // The synchronous forms the handles run; null (error set, and logged) when the load fails.
  template <LoadableAsset T>
  std::shared_ptr<T> LoadAssetNow(const std::string& location, std::string& error);
  // Whether the asset is loaded and kept (a load of it costs nothing).
  template <LoadableAsset T>
  bool HasLoaded(const std::string& location) const {
    return CachedOrNull({location, std::type_index(typeid(T))}) != nullptr;
  }
  template <LoadableAsset T>
  std::optional<std::vector<std::shared_ptr<T>>> LoadAllAssetsNow(const std::string& location, std::string& error);

  // Opens the bundle that holds `location` without loading any of its assets, which checks the
  // bundle whole (size and CRC) now rather than at the first load that needs it; it stays open for
  // those loads. False, with error set, when the bundle is missing or damaged (simulated mode:
  // when its folder is missing).
  bool CheckBundleOf(const std::string& location, std::string& error);
  // Closes the bundle that holds `location` (its bytes leave memory) once the assets wanted from it
  // are loaded; those assets stay. A later load opens and checks it again.
  void ReleaseBundleOf(const std::string& location);
  // Forgets loaded assets that no one else holds.
  void UnloadUnusedAssets();
  // How many bundles are open (tests: a second load of a bundle's asset opens nothing).
  size_t OpenBundleCount() const { return bundles_.size(); }
  // Whether a load of `location` finds its bundle open (or needs none: simulated mode, or a
  // location no bundle holds, whose load fails at once).
  bool BundleOpenFor(const std::string& location) const;
  // The size `location` inflates to when its open bundle stores it compressed; 0 when stored as
  // it is, or not known yet (its bundle is not open).
  uint32_t InflatedSizeOf(const std::string& location) const;
  // The size of the bundle file that holds `location` (0: none, or simulated mode).
  uint64_t BundleBytesOf(const std::string& location) const;
  // Opening (and checking) a bundle file of this size or more, or inflating an entry to this
  // size or more, takes a good part of a frame (the fonts, the music).
  static constexpr uint64_t kSlowBundleBytes = 256u << 10;
  static constexpr uint32_t kSlowInflateBytes = 256u << 10;

 private:
  friend class InitializationOperation;
  friend class RequestPackageVersionOperation;
  friend class UpdatePackageManifestOperation;
  template <class>
  friend class AssetHandle;

  struct OpenBundle {
    std::shared_ptr<AssetBundle> bundle;
    std::shared_ptr<Stream> stream;  // what the decryption service asked to keep open
  };
  using CacheKey = std::pair<std::string, std::type_index>;

  // Checks the location and its type; the asset's entry, or null with error set.
  const ManifestAsset* Resolve(const std::string& location, std::string_view type, std::string& error) const;
  std::optional<std::vector<uint8_t>> ReadPayload(const std::string& location, std::string& error);
  const OpenBundle* Open(int bundleIndex, std::string& error);
  bool OpenOffline(const ManifestBundle& b, OpenBundle& out, std::string& error);
  std::shared_ptr<void> CachedOrNull(const CacheKey& key) const;
  void LogFailure(const std::string& location, const std::string& error) const;

  std::string name_;
  bool initialized_ = false;
  PackageInitParameters params_;
  std::string version_;
  std::optional<PackageManifest> manifest_;
  std::map<int, OpenBundle> bundles_;
  std::map<CacheKey, std::shared_ptr<void>> cache_;
};

// A load in up to three kinds of step, so that no frame pays for more than one slow piece of it:
// opening (and checking) a large bundle when it is not open yet, reading the asset's bytes
// (inflating a large compressed entry), and decoding them (an image page a band of rows a step,
// for types with a stepped decoder). A step whose piece is cheap goes on with the next at once.
template <class T>
class AssetHandle final : public AsyncOperation {
 public:
  AssetHandle(std::shared_ptr<ResourcePackage> package, std::string location)
      : package_(std::move(package)), location_(std::move(location)) {}
  const std::shared_ptr<T>& AssetObject() const { return asset_; }
  bool NextStepIsSlow() const override {
    if (package_->HasLoaded<T>(location_)) return false;
    if (stage_ == Stage::Open && !package_->BundleOpenFor(location_) &&
        package_->BundleBytesOf(location_) >= ResourcePackage::kSlowBundleBytes)
      return true;
    if (stage_ != Stage::Decode && package_->InflatedSizeOf(location_) >= ResourcePackage::kSlowInflateBytes)
      return true;  // (a bundle not open yet is small: opened and read in one step)
    return SlowToDecode<T>();
  }

 protected:
  void Execute() override {
    std::string error;
    // Loaded by another handle meanwhile: the same object.
    if (auto kept = package_->CachedOrNull({location_, std::type_index(typeid(T))})) {
      asset_ = std::static_pointer_cast<T>(kept);
      return Succeed();
    }
    if (stage_ == Stage::Open) {
      if (!package_->Resolve(location_, AssetTraits<T>::kType, error)) return Failed(error);
      stage_ = Stage::Read;
      if (!package_->BundleOpenFor(location_)) {
        if (!package_->CheckBundleOf(location_, error)) return Failed(error);
        // A large bundle was this step's work.
        if (package_->BundleBytesOf(location_) >= ResourcePackage::kSlowBundleBytes) return;
      }
    }
    if (stage_ == Stage::Read) {
      const bool slowRead = package_->InflatedSizeOf(location_) >= ResourcePackage::kSlowInflateBytes;
      auto bytes = package_->ReadPayload(location_, error);
      if (!bytes) return Failed(error);
      stage_ = Stage::Decode;
      if constexpr (SteppedDecode<T>) {
        if (!decoder_.Begin(location_, std::move(*bytes), error)) return Failed(error);
      } else {
        bytes_ = std::move(*bytes);
      }
      if (slowRead && SlowToDecode<T>()) return;  // inflating was this step's work
    }
    std::shared_ptr<T> asset;
    if constexpr (SteppedDecode<T>) {
      if (!decoder_.Step(error)) return Failed(error);
      if (!decoder_.Done()) return;
      asset = decoder_.Finish(error);
    } else {
      asset = AssetTraits<T>::Decode(location_, bytes_, error);
      bytes_ = {};
    }
    if (!asset) return Failed(error);
    package_->cache_[{location_, std::type_index(typeid(T))}] = asset;
    asset_ = std::move(asset);
    Succeed();
  }

 private:
  enum class Stage { Open, Read, Decode };
  void Failed(const std::string& error) {
    package_->LogFailure(location_, error);
    Fail(error);
  }
  std::shared_ptr<ResourcePackage> package_;
  std::string location_;
  std::shared_ptr<T> asset_;
  Stage stage_ = Stage::Open;
  std::vector<uint8_t> bytes_;
  typename StepDecoderOf<T>::type decoder_;
};

template <class T>
class AllAssetsHandle final : public AsyncOperation {
 public:
  AllAssetsHandle(std::shared_ptr<ResourcePackage> package, std::string location)
      : package_(std::move(package)), location_(std::move(location)) {}
  const std::vector<std::shared_ptr<T>>& AllAssetObjects() const { return assets_; }

 protected:
  void Execute() override {
    std::string error;
    auto all = package_->LoadAllAssetsNow<T>(location_, error);
    if (!all) return Fail(error);
    assets_ = std::move(*all);
    Succeed();
  }

 private:
  std::shared_ptr<ResourcePackage> package_;
  std::string location_;
  std::vector<std::shared_ptr<T>> assets_;
};

template <LoadableAsset T>
std::shared_ptr<AssetHandle<T>> ResourcePackage::LoadAssetAsync(std::string location) {
  return StartOperation<AssetHandle<T>>(shared_from_this(), std::move(location));
}

template <LoadableAsset T>
std::shared_ptr<AllAssetsHandle<T>> ResourcePackage::LoadAllAssetsAsync(std::string location) {
  return StartOperation<AllAssetsHandle<T>>(shared_from_this(), std::move(location));
}

template <LoadableAsset T>
std::shared_ptr<T> ResourcePackage::LoadAssetNow(const std::string& location, std::string& error) {
  if (!Resolve(location, AssetTraits<T>::kType, error)) return LogFailure(location, error), nullptr;
  const CacheKey key{location, std::type_index(typeid(T))};
  if (auto hit = CachedOrNull(key)) return std::static_pointer_cast<T>(hit);
  auto bytes = ReadPayload(location, error);
  std::shared_ptr<T> asset = bytes ? AssetTraits<T>::Decode(location, *bytes, error) : nullptr;
  if (!asset) return LogFailure(location, error), nullptr;
  cache_[key] = asset;
  return asset;
}

template <LoadableAsset T>
std::optional<std::vector<std::shared_ptr<T>>> ResourcePackage::LoadAllAssetsNow(const std::string& location,
                                                                                 std::string& error) {
  const ManifestAsset* anchor = Resolve(location, "", error);
  if (!anchor) return LogFailure(location, error), std::nullopt;
  const std::string group = anchor->group;
  std::vector<std::shared_ptr<T>> out;
  for (const auto& b : manifest_->bundles)
    for (const auto& a : b.assets) {
      if (a.group != group || (!AssetTraits<T>::kType.empty() && a.type != AssetTraits<T>::kType)) continue;
      auto asset = LoadAssetNow<T>(a.location, error);
      if (!asset) return std::nullopt;
      out.push_back(std::move(asset));
    }
  return out;
}

}  // namespace eng
