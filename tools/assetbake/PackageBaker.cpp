/*
 * Turns the assets gathered by Add into a package folder on disk. Add files each asset under its
 * bundle and records its location; Write then clears the folder, has BuildManifest write the
 * bundles and describe them, stamps the manifest with a version and writes it, optionally followed
 * by the unbundled copy. Steps report failure through the shared error string, and Write stops at
 * the first one. The baking methods are const, so the collected assets stay in place after a bake.
 */
#include "PackageBaker.h"

#include <fmt/format.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/BundleFile.h"
#include "engine/assets/Crc32.h"

namespace bake {

namespace fs = std::filesystem;

namespace {

// Writes to a ".tmp" sibling and renames it over the target, so a reader never opens a
// half-written file under the final name. The inner block closes the stream before the rename.
bool WriteFile(const fs::path& path, const void* data, size_t size, std::string& error) {
  const fs::path tmp = path.string() + ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!out) {
      error = "cannot write " + tmp.string();
      return false;
    }
  }
  std::error_code ec;
  fs::rename(tmp, path, ec);
  if (ec) error = "cannot replace " + path.string() + ": " + ec.message();
  return !ec;
}

bool WriteFile(const fs::path& path, const std::string& text, std::string& error) {
  return WriteFile(path, text.data(), text.size(), error);
}

// Removes what an earlier bake left in a folder of ours, so stale bundles never linger.
void ClearPackageFolder(const fs::path& dir, const std::string& package) {
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) return;
  for (const auto& e : fs::directory_iterator(dir, ec)) {
    const std::string name = e.path().filename().string();
    // Matches bundles by extension and manifests and version files by their package-name prefix;
    // rfind with position 0 tests only the start of the name.
    const bool ours = e.path().extension() == ".bundle" || name.rfind(package, 0) == 0;
    if (ours && e.is_regular_file()) fs::remove(e.path(), ec);
    // A folder is deleted only if it carries the ".unbundled" marker that WriteUnbundled puts
    // there, so other subfolders survive.
    if (e.is_directory() && fs::exists(e.path() / ".unbundled")) fs::remove_all(e.path(), ec);
  }
}

}  // namespace

eng::BundleCompression PackageBaker::CompressionFor(std::string_view type) {
  // Sprites and atlases carry PNG pages, which deflate cannot shrink further; inflating them on
  // every load would cost time and save nothing.
  if (type == "Sprite" || type == "SpriteAtlas") return eng::BundleCompression::Stored;
  return eng::BundleCompression::Zlib;
}

bool PackageBaker::Add(const std::string& bundle, BakeAsset asset, std::string& error) {
  if (asset.location.empty() || !eng::PackageManifest::IsPlainFileName(asset.location)) {
    error = "bad asset location '" + asset.location + "'";
    return false;
  }
  // Locations are unique across the whole package, not per bundle. Both checks run before either
  // map is touched, so a refused asset leaves no trace.
  if (auto it = locations_.find(asset.location); it != locations_.end()) {
    error = fmt::format("location '{}' is used twice (bundles {} and {})", asset.location, it->second, bundle);
    return false;
  }
  // Must come before the push_back below, which moves the asset and its location away.
  locations_[asset.location] = bundle;
  bundles_[bundle].push_back(std::move(asset));
  return true;
}

eng::PackageManifest PackageBaker::BuildManifest(eng::IEncryptionServices& encryption, const std::string& outDir,
                                                 std::string& error) const {
  eng::PackageManifest m;
  m.package = package_;
  for (const auto& [name, assets] : bundles_) {
    eng::BundleWriter writer;
    eng::ManifestBundle mb;
    mb.name = name;
    mb.file = name + ".bundle";
    for (const auto& a : assets) {
      writer.Add(a.location, a.type, a.payload, CompressionFor(a.type));
      mb.assets.push_back({a.location, a.type, a.group});
    }
    const std::vector<uint8_t> plain = writer.Finish();
    // The CRC covers the plain bytes, while the size set below is that of the file as it lies on
    // disk, encrypted or not.
    mb.crc = eng::Crc32::Of(plain);
    const fs::path file = fs::path(outDir) / mb.file;
    if (!WriteFile(file, plain.data(), plain.size(), error)) return {};
    // The hook is handed the path of the plain file just written; if it encrypts, its output
    // replaces that file.
    eng::EncryptResult enc = encryption.Encrypt({name, file.string()});
    if (enc.encrypted && !WriteFile(file, enc.encryptedData.data(), enc.encryptedData.size(), error)) return {};
    mb.encrypted = enc.encrypted;
    mb.size = enc.encrypted ? enc.encryptedData.size() : plain.size();
    m.bundles.push_back(std::move(mb));
  }
  return m;
}

bool PackageBaker::Write(const std::string& outDir, const std::string& unbundledDir,
                         eng::IEncryptionServices& encryption, std::string& error) const {
  std::error_code ec;
  fs::create_directories(outDir, ec);
  if (ec) {
    error = "cannot create " + outDir + ": " + ec.message();
    return false;
  }
  ClearPackageFolder(outDir, package_);
  // BuildManifest signals failure only through this string, so text left by an earlier call would
  // look like a failed bake.
  error.clear();
  eng::PackageManifest m = BuildManifest(encryption, outDir, error);
  if (!error.empty()) return false;
  // Taken while the version is still unset, so the stamp does not depend on itself.
  m.version = fmt::format("{:08x}", eng::Crc32::Of({reinterpret_cast<const uint8_t*>(m.ToJson().data()),
                                                    m.ToJson().size()}));
  const fs::path dir(outDir);
  if (!WriteFile(dir / eng::PackageManifest::ManifestFileName(package_, m.version), m.ToJson(), error)) return false;
  // A failure here also keeps the packed folder from getting its version file.
  if (!unbundledDir.empty() && !WriteUnbundled(m, unbundledDir, error)) return false;
  return WriteFile(dir / eng::PackageManifest::VersionFileName(package_), m.version + "\n", error);
}

bool PackageBaker::WriteUnbundled(const eng::PackageManifest& packed, const std::string& dir,
                                  std::string& error) const {
  std::error_code ec;
  fs::create_directories(dir, ec);
  ClearPackageFolder(dir, package_);
  // The copy keeps the packed version, so both forms carry the same stamp even though the bundle
  // fields below differ.
  eng::PackageManifest m = packed;
  for (auto& b : m.bundles) {
    const auto& assets = bundles_.at(b.name);
    b.file = b.name;
    b.size = 0;
    b.crc = 0;
    b.encrypted = false;
    const fs::path folder = fs::path(dir) / b.file;
    fs::create_directories(folder, ec);
    // The marker goes in before the assets, so a folder left half filled by a failure is still
    // recognised and removed by the next bake.
    if (ec || !WriteFile(folder / ".unbundled", std::string(), error)) {
      error = "cannot create " + folder.string();
      return false;
    }
    for (const auto& a : assets)
      if (!WriteFile(folder / a.location, a.payload.data(), a.payload.size(), error)) return false;
  }
  if (!WriteFile(fs::path(dir) / eng::PackageManifest::ManifestFileName(package_, m.version), m.ToJson(), error))
    return false;
  return WriteFile(fs::path(dir) / eng::PackageManifest::VersionFileName(package_), m.version + "\n", error);
}

}  // namespace bake
