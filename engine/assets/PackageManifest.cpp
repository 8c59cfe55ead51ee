/*
 * Converts the package manifest between JSON and its structs and answers lookups by location.
 * Parse checks the text from the top down, through ReadBundle and ReadAsset, and gives up at the
 * first fault with a message in error. It then builds the location index that BundleOf and Find
 * search; ToJson writes the same fields back from the bundle list and does not use the index.
 */
#include "engine/assets/PackageManifest.h"

#include <nlohmann/json.hpp>

namespace eng {

using Json = nlohmann::ordered_json;

namespace {

bool ReadString(const Json& j, const char* key, std::string& out, std::string& error) {
  auto it = j.find(key);
  if (it == j.end() || !it->is_string() || it->get_ref<const std::string&>().empty()) {
    error = std::string("manifest: missing or empty \"") + key + "\"";
    return false;
  }
  out = it->get<std::string>();
  return true;
}

bool ReadUnsigned(const Json& j, const char* key, uint64_t max, uint64_t& out, std::string& error) {
  auto it = j.find(key);
  if (it == j.end() || !it->is_number_unsigned() || it->get<uint64_t>() > max) {
    error = std::string("manifest: missing or bad \"") + key + "\"";
    return false;
  }
  out = it->get<uint64_t>();
  return true;
}

bool ReadAsset(const Json& j, ManifestAsset& a, std::string& error) {
  if (!j.is_object()) {
    error = "manifest: an asset is not an object";
    return false;
  }
  if (!ReadString(j, "location", a.location, error) || !ReadString(j, "type", a.type, error)) return false;
  // The group may be absent or empty, unlike location and type; ToJson writes an empty group, and
  // that reads back.
  auto g = j.find("group");
  if (g != j.end() && !g->is_string()) {
    error = "manifest: bad \"group\"";
    return false;
  }
  if (g != j.end()) a.group = g->get<std::string>();
  return true;
}

bool ReadBundle(const Json& j, ManifestBundle& b, std::string& error) {
  if (!j.is_object()) {
    error = "manifest: a bundle is not an object";
    return false;
  }
  uint64_t size = 0, crc = 0;
  // The UINT32_MAX limit on crc makes the narrowing cast below lossless.
  if (!ReadString(j, "name", b.name, error) || !ReadString(j, "file", b.file, error) ||
      !ReadUnsigned(j, "size", UINT64_MAX, size, error) || !ReadUnsigned(j, "crc", UINT32_MAX, crc, error))
    return false;
  // The name is later joined to the package folder, so a separator or ".." could lead out of it.
  if (!PackageManifest::IsPlainFileName(b.file)) {
    error = "manifest: bundle file \"" + b.file + "\" is not a plain file name";
    return false;
  }
  b.size = size;
  b.crc = static_cast<uint32_t>(crc);
  auto enc = j.find("encrypted");
  if (enc != j.end() && !enc->is_boolean()) {
    error = "manifest: bad \"encrypted\"";
    return false;
  }
  b.encrypted = enc != j.end() && enc->get<bool>();
  auto assets = j.find("assets");
  if (assets == j.end() || !assets->is_array()) {
    error = "manifest: bundle \"" + b.name + "\" has no asset list";
    return false;
  }
  for (const auto& ja : *assets) {
    ManifestAsset a;
    if (!ReadAsset(ja, a, error)) return false;
    b.assets.push_back(std::move(a));
  }
  return true;
}

}  // namespace

bool PackageManifest::IsPlainFileName(std::string_view name) {
  if (name.empty() || name == "." || name == ".." || name.size() > 255) return false;
  for (char c : name)
    if (c == '/' || c == '\\' || c == '\0') return false;
  return true;
}

std::optional<PackageManifest> PackageManifest::Parse(std::string_view text, std::string& error) {
  // With exceptions off, malformed text gives a discarded value, which the next check turns into
  // an ordinary error.
  Json j = Json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (j.is_discarded() || !j.is_object()) {
    error = "manifest: not a JSON object";
    return std::nullopt;
  }
  auto format = j.find("format");
  if (format == j.end() || !format->is_number_integer() || format->get<int64_t>() != kFormat) {
    error = "manifest: unsupported format";
    return std::nullopt;
  }
  PackageManifest m;
  if (!ReadString(j, "package", m.package, error) || !ReadString(j, "version", m.version, error))
    return std::nullopt;
  auto bundles = j.find("bundles");
  if (bundles == j.end() || !bundles->is_array()) {
    error = "manifest: no bundle list";
    return std::nullopt;
  }
  for (const auto& jb : *bundles) {
    ManifestBundle b;
    if (!ReadBundle(jb, b, error)) return std::nullopt;
    m.bundles.push_back(std::move(b));
  }
  m.Index();
  // Index keeps the first entry for a location and drops repeats, so the counts differ exactly
  // when there is a duplicate: three assets at "a", "b" and "a" give a total of 3 but an index of
  // 2.
  size_t total = 0;
  for (const auto& b : m.bundles) total += b.assets.size();
  if (total != m.index_.size()) {
    error = "manifest: a location appears more than once";
    return std::nullopt;
  }
  return m;
}

// Slots hold positions rather than pointers, so the index stays correct when the manifest is
// copied or moved. Adding, removing or reordering bundles or assets makes it stale until this runs
// again.
void PackageManifest::Index() {
  index_.clear();
  for (int b = 0; b < static_cast<int>(bundles.size()); ++b)
    for (int a = 0; a < static_cast<int>(bundles[b].assets.size()); ++a)
      index_.emplace(bundles[b].assets[a].location, Slot{b, a});
}

int PackageManifest::BundleOf(std::string_view location) const {
  auto it = index_.find(std::string(location));
  return it == index_.end() ? -1 : it->second.bundle;
}

// The pointer leads into bundles and lasts only as long as those vectors are unchanged.
const ManifestAsset* PackageManifest::Find(std::string_view location) const {
  auto it = index_.find(std::string(location));
  return it == index_.end() ? nullptr : &bundles[it->second.bundle].assets[it->second.asset];
}

// The ordered JSON type keeps keys in the order they are set here, so equal manifests give
// identical text.
std::string PackageManifest::ToJson() const {
  Json j;
  j["format"] = kFormat;
  j["package"] = package;
  j["version"] = version;
  j["bundles"] = Json::array();
  for (const auto& b : bundles) {
    Json jb;
    jb["name"] = b.name;
    jb["file"] = b.file;
    jb["size"] = b.size;
    jb["crc"] = b.crc;
    jb["encrypted"] = b.encrypted;
    jb["assets"] = Json::array();
    for (const auto& a : b.assets) jb["assets"].push_back({{"location", a.location}, {"type", a.type}, {"group", a.group}});
    j["bundles"].push_back(std::move(jb));
  }
  return j.dump(1);
}

}  // namespace eng
