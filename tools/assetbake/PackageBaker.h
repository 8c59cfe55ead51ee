#pragma once
// Collects assets into bundles and writes a package folder: the bundle files (scrambled where the
// encryption hook says so), the manifest "<package>_<version>.json" and, last, the version file
// "<package>.version" (the build's stamp: it exists only once everything else is written). Also
// writes the unbundled form the simulated play mode reads: the same manifest and version file,
// and one folder per bundle holding each asset's bytes in a file named after its location.
// The version is the CRC-32 of the manifest's content, so an unchanged input gives the same package.
// Entries are compressed inside their bundle (fonts, sounds, texts: see CompressionFor) before the
// bundle is scrambled, so the reader unscrambles, checks the CRC and only then inflates.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/BundleFile.h"
#include "engine/assets/EncryptionServices.h"
#include "engine/assets/PackageManifest.h"

namespace bake {

struct BakeAsset {
  std::string location;
  std::string type;
  std::string group;
  std::vector<uint8_t> payload;
};

class PackageBaker {
 public:
  explicit PackageBaker(std::string packageName) : package_(std::move(packageName)) {}

  // False (error set) when the location is already taken anywhere in the package.
  bool Add(const std::string& bundle, BakeAsset asset, std::string& error);
  size_t AssetCount() const { return locations_.size(); }
  // How an asset of a type is stored in its bundle: compressed unless its bytes already are. The
  // bundle writer still keeps an entry stored when compressing it gains nothing.
  static eng::BundleCompression CompressionFor(std::string_view type);

  bool Write(const std::string& outDir, const std::string& unbundledDir, eng::IEncryptionServices& encryption,
             std::string& error) const;

 private:
  eng::PackageManifest BuildManifest(eng::IEncryptionServices& encryption, const std::string& outDir,
                                     std::string& error) const;
  bool WriteUnbundled(const eng::PackageManifest& manifest, const std::string& dir, std::string& error) const;

  std::string package_;
  std::map<std::string, std::vector<BakeAsset>> bundles_;  // by bundle name: a fixed order
  std::map<std::string, std::string> locations_;           // location -> bundle
};

}  // namespace bake
