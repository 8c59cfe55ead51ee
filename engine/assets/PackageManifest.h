#pragma once
// The package manifest: which bundles a package has, their files, sizes and CRCs, and the assets
// of each bundle by location, type and group. Stored as JSON next to the bundles, in the file
// "<package>_<version>.json"; the file "<package>.version" names the current version.
//
//   {
//     "format": 1,
//     "package": "DefaultPackage",
//     "version": "5f3a09c1",
//     "bundles": [
//       { "name": "configs_velmorandquistle", "file": "configs_velmorandquistle.bundle",
//         "size": 5120, "crc": 3735928559, "encrypted": true,
//         "assets": [ { "location": "GlobalConfig", "type": "TextAsset", "group": "configs" } ] }
//     ]
//   }
//
// "size" is the size of the file as stored; "crc" is the CRC-32 of the bundle file after
// unscrambling, which is what a reader can check whatever the scrambling. It covers the entries as
// the bundle stores them (compressed ones still compressed: see BundleFile), so damage is caught
// before anything is inflated. Locations are
// unique in the whole package; a bundle file name is a plain file name inside the package folder.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace eng {

struct ManifestAsset {
  std::string location;
  std::string type;
  std::string group;
};

struct ManifestBundle {
  std::string name;
  std::string file;
  uint64_t size = 0;
  uint32_t crc = 0;
  bool encrypted = false;
  std::vector<ManifestAsset> assets;
};

class PackageManifest {
 public:
  static constexpr int kFormat = 1;

  std::string package;
  std::string version;
  std::vector<ManifestBundle> bundles;

  // Parses and checks a manifest text; on failure returns nothing and sets error.
  static std::optional<PackageManifest> Parse(std::string_view text, std::string& error);
  std::string ToJson() const;

  // The bundle holding a location (index into bundles) and the asset's entry, or -1 / null.
  int BundleOf(std::string_view location) const;
  const ManifestAsset* Find(std::string_view location) const;

  // Rebuilds the location index; Parse does it, and so must whoever fills the fields by hand.
  void Index();

  static std::string VersionFileName(std::string_view package) { return std::string(package) + ".version"; }
  static std::string ManifestFileName(std::string_view package, std::string_view version) {
    return std::string(package) + "_" + std::string(version) + ".json";
  }
  // A version or bundle file name is used to build a path: only plain names are accepted.
  static bool IsPlainFileName(std::string_view name);

 private:
  struct Slot {
    int bundle;
    int asset;
  };
  std::unordered_map<std::string, Slot> index_;
};

}  // namespace eng
