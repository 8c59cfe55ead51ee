/*
 * Takes an asset package from its folder on disk to asset bytes. Initialising stores the folder
 * and mode, the version request reads a small text file, and the manifest update fills manifest_,
 * on which lookups by location depend. A read then goes from location to bundle index to an entry
 * in bundles_, opened on first use, or straight to a loose file in simulated mode. The load
 * templates in the header call Resolve, ReadPayload and Open, and put decoded objects in cache_,
 * which this code only looks up and empties.
 */
#include "engine/assets/ResourcePackage.h"

#include <fmt/format.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/assets/SceneHandle.h"
#include "engine/core/Log.h"

namespace eng {

namespace fs = std::filesystem;

namespace {

// Null means the file could not be opened; an empty file gives an empty string, so callers still
// have to judge the content.
std::optional<std::string> ReadWholeFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The tail goes first: " 1.2\r\n" has its last other character at index 3, so erasing from 4
// leaves " 1.2", then one leading character goes. For blank text find_last_not_of gives npos, and
// npos + 1 wraps to 0, which erases everything.
std::string Trimmed(std::string s) {
  const char* ws = " \t\r\n";
  s.erase(s.find_last_not_of(ws) + 1);
  s.erase(0, s.find_first_not_of(ws));
  return s;
}

}  // namespace

void InitializationOperation::Execute() {
  std::error_code ec;
  if (params_.rootDirectory.empty() || !fs::is_directory(params_.rootDirectory, ec))
    return Fail(fmt::format("package folder '{}' does not exist; build the package (make) first",
                            params_.rootDirectory));
  // Stored only after the folder check, so a failed call leaves the package's earlier parameters
  // and state as they were.
  package_->params_ = params_;
  package_->initialized_ = true;
  Succeed();
}

void RequestPackageVersionOperation::Execute() {
  if (!package_->initialized_) return Fail("package " + package_->name_ + " is not initialised");
  const fs::path file = fs::path(package_->params_.rootDirectory) / PackageManifest::VersionFileName(package_->name_);
  auto text = ReadWholeFile(file);
  if (!text) return Fail("cannot read the version file " + file.string());
  std::string version = Trimmed(*text);
  // The version becomes part of the manifest's file name in the next step, so it has to be a plain
  // name of at most 64 characters.
  if (!PackageManifest::IsPlainFileName(version) || version.size() > 64)
    return Fail("the version file " + file.string() + " holds no valid version");
  version_ = version;
  Succeed();
}

void UpdatePackageManifestOperation::Execute() {
  auto& p = *package_;
  if (!p.initialized_) return Fail("package " + p.name_ + " is not initialised");
  if (!PackageManifest::IsPlainFileName(version_)) return Fail("bad package version '" + version_ + "'");
  const fs::path file = fs::path(p.params_.rootDirectory) / PackageManifest::ManifestFileName(p.name_, version_);
  auto text = ReadWholeFile(file);
  if (!text) return Fail("cannot read the manifest " + file.string());
  std::string error;
  auto manifest = PackageManifest::Parse(*text, error);
  if (!manifest) return Fail(file.string() + ": " + error);
  // The file name alone proves nothing about the content: a copied or renamed manifest is refused
  // here, while the old one is still in place.
  if (manifest->package != p.name_ || manifest->version != version_)
    return Fail(fmt::format("{} belongs to {} {}, not {} {}", file.string(), manifest->package, manifest->version,
                            p.name_, version_));
  p.manifest_ = std::move(manifest);
  p.version_ = version_;
  // Bundles are keyed by their index in the manifest, and the same index may mean another bundle
  // in the new one. Cached assets go too, as a location may now have other content; objects held
  // elsewhere live on through their own shared pointers.
  p.bundles_.clear();
  p.cache_.clear();
  Succeed();
}

// Each operation holds a shared pointer to the package and so keeps it alive until it is done.
// shared_from_this needs the package to be owned by a shared_ptr already, and throws otherwise.
std::shared_ptr<InitializationOperation> ResourcePackage::InitializeAsync(PackageInitParameters params) {
  return StartOperation<InitializationOperation>(shared_from_this(), std::move(params));
}

std::shared_ptr<RequestPackageVersionOperation> ResourcePackage::RequestPackageVersionAsync(bool, int) {
  return StartOperation<RequestPackageVersionOperation>(shared_from_this());
}

std::shared_ptr<UpdatePackageManifestOperation> ResourcePackage::UpdatePackageManifestAsync(std::string version,
                                                                                           int) {
  return StartOperation<UpdatePackageManifestOperation>(shared_from_this(), std::move(version));
}

std::shared_ptr<SceneHandle> ResourcePackage::LoadSceneAsync(std::string location) {
  return StartOperation<SceneHandle>(shared_from_this(), std::move(location));
}

bool ResourcePackage::CheckLocationValid(std::string_view location) const {
  return manifest_ && manifest_->Find(location) != nullptr;
}

const ManifestAsset* ResourcePackage::Resolve(const std::string& location, std::string_view type,
                                              std::string& error) const {
  if (!manifest_) {
    error = "package " + name_ + " has no manifest yet; update the manifest first";
    return nullptr;
  }
  const ManifestAsset* asset = manifest_->Find(location);
  if (!asset) {
    error = "no asset at location '" + location + "' in package " + name_;
    return nullptr;
  }
  // An empty type accepts an asset of any type, which CheckBundleOf and LoadAllAssetsNow rely on.
  if (!type.empty() && asset->type != type) {
    error = fmt::format("the asset at '{}' is a {}, not a {}", location, asset->type, type);
    return nullptr;
  }
  return asset;
}

// The key's type_index is what lets callers cast the void pointer back to T: one location loaded
// as two types has two entries.
std::shared_ptr<void> ResourcePackage::CachedOrNull(const CacheKey& key) const {
  auto it = cache_.find(key);
  return it == cache_.end() ? nullptr : it->second;
}

void ResourcePackage::LogFailure(const std::string& location, const std::string& error) const {
  Log::Errorf("[{}] cannot load '{}': {}", name_, location, error);
}

// Callers resolve the location first; the manifest and the bundle index are used here without
// another check.
std::optional<std::vector<uint8_t>> ResourcePackage::ReadPayload(const std::string& location, std::string& error) {
  const int index = manifest_->BundleOf(location);
  if (params_.mode == PackagePlayMode::Simulate) {
    // The unbundled build: <root>/<bundle folder>/<location>.
    if (!PackageManifest::IsPlainFileName(location)) {
      error = "location '" + location + "' cannot name a file";
      return std::nullopt;
    }
    const fs::path file = fs::path(params_.rootDirectory) / manifest_->bundles[index].file / location;
    auto text = ReadWholeFile(file);
    if (!text) {
      error = "cannot read " + file.string();
      return std::nullopt;
    }
    return std::vector<uint8_t>(text->begin(), text->end());
  }
  const OpenBundle* open = Open(index, error);
  if (!open) return std::nullopt;
  const BundleEntry* entry = open->bundle->File().Find(location);
  if (!entry) {
    error = fmt::format("bundle {} does not hold '{}'", manifest_->bundles[index].name, location);
    return std::nullopt;
  }
  auto bytes = open->bundle->File().Read(*entry, error);
  if (!bytes) error = fmt::format("bundle {}: {}", manifest_->bundles[index].name, error);
  return bytes;
}

// The pointer returned stays good while other bundles are opened, since a std::map does not move
// its elements, but not past ReleaseBundleOf or a manifest update. Failures are not remembered, so
// the next call tries the file again.
const ResourcePackage::OpenBundle* ResourcePackage::Open(int bundleIndex, std::string& error) {
  if (auto it = bundles_.find(bundleIndex); it != bundles_.end()) return &it->second;
  const ManifestBundle& b = manifest_->bundles[bundleIndex];
  OpenBundle opened;
  if (!OpenOffline(b, opened, error)) {
    Log::Errorf("[{}] cannot open bundle {}: {}", name_, b.name, error);
    error = "bundle " + b.name + ": " + error;
    return nullptr;
  }
  return &bundles_.emplace(bundleIndex, std::move(opened)).first->second;
}

bool ResourcePackage::OpenOffline(const ManifestBundle& b, OpenBundle& out, std::string& error) {
  const fs::path file = fs::path(params_.rootDirectory) / b.file;
  std::error_code ec;
  const auto size = fs::file_size(file, ec);
  if (ec) {
    error = "bundle file " + file.string() + " is missing";
    return false;
  }
  // Comparing sizes first turns away a cut-off file before any of it is loaded.
  if (size != b.size) {
    error = fmt::format("bundle file {} has {} bytes, the manifest says {}", file.string(), size, b.size);
    return false;
  }
  if (!b.encrypted) {
    out.bundle = AssetBundle::LoadFromFile(file.string(), b.crc, 0, error);
    return out.bundle != nullptr;
  }
  if (!params_.decryptionServices) {
    error = "the bundle is encrypted and the package has no decryption service";
    return false;
  }
  // The expected CRC is handed on to the service; nothing here compares it for an encrypted
  // bundle.
  DecryptResult r = params_.decryptionServices->LoadAssetBundle({b.name, file.string(), b.crc});
  if (!r.result) {
    error = r.error.empty() ? "the decryption service could not open it" : r.error;
    return false;
  }
  out.bundle = std::move(r.result);
  out.stream = std::move(r.managedStream);
  return true;
}

bool ResourcePackage::CheckBundleOf(const std::string& location, std::string& error) {
  if (!Resolve(location, "", error)) return false;
  const int index = manifest_->BundleOf(location);
  if (params_.mode == PackagePlayMode::Simulate) {
    const fs::path folder = fs::path(params_.rootDirectory) / manifest_->bundles[index].file;
    std::error_code ec;
    if (fs::is_directory(folder, ec)) return true;
    error = "bundle " + manifest_->bundles[index].name + ": its folder " + folder.string() + " is missing";
    return false;
  }
  return Open(index, error) != nullptr;
}

bool ResourcePackage::BundleOpenFor(const std::string& location) const {
  if (params_.mode == PackagePlayMode::Simulate || !manifest_) return true;
  const int index = manifest_->BundleOf(location);
  return index < 0 || bundles_.count(index) > 0;
}

uint64_t ResourcePackage::BundleBytesOf(const std::string& location) const {
  if (params_.mode == PackagePlayMode::Simulate || !manifest_) return 0;
  const int index = manifest_->BundleOf(location);
  return index < 0 ? 0 : manifest_->bundles[static_cast<size_t>(index)].size;
}

// Zero makes AssetHandle treat the read as cheap. A compressed entry of 300,000 plain bytes is
// over kSlowInflateBytes (262,144) and counts as slow; the same entry merely stored gives 0.
uint32_t ResourcePackage::InflatedSizeOf(const std::string& location) const {
  if (params_.mode == PackagePlayMode::Simulate || !manifest_) return 0;
  auto it = bundles_.find(manifest_->BundleOf(location));
  if (it == bundles_.end()) return 0;
  const BundleEntry* entry = it->second.bundle->File().Find(location);
  return entry && entry->compression != BundleCompression::Stored ? entry->plainSize : 0;
}

void ResourcePackage::ReleaseBundleOf(const std::string& location) {
  if (!manifest_) return;
  if (const int index = manifest_->BundleOf(location); index >= 0) bundles_.erase(index);
}

// A count of 1 means the cache holds the only reference. Handles share ownership through
// static_pointer_cast, so an asset they still hold counts higher and stays.
void ResourcePackage::UnloadUnusedAssets() {
  for (auto it = cache_.begin(); it != cache_.end();)
    it = it->second.use_count() == 1 ? cache_.erase(it) : std::next(it);
}

}  // namespace eng
