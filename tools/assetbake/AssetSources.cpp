/*
 * Turns loose files, drawn sprites, sounds, fonts and scene names into BakeAsset records and files
 * each with the shared PackageBaker under a bundle name. Pictures end up as an encoded sprite
 * sheet whether they come from a PNG on disk or from raw pixels, so both kinds carry frame data
 * beside the image. Each public function stops at its first failure and returns false with the
 * reason in the caller's error string; assets added before that stay in the baker.
 */
#include "AssetSources.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "PngWriter.h"
#include "engine/assets/ImageCodec.h"
#include "engine/assets/SceneAsset.h"
#include "engine/assets/SpriteSheet.h"

namespace bake {

namespace fs = std::filesystem;

namespace {

// The folders of assets/ whose bundle is stored scrambled: configuration carries keys and addresses.
const char* const kScrambledFolders[] = {"configs"};
constexpr const char* kScrambleMarker = "velmorandquistle";
// The configuration loader reads every text asset of the group holding "GlobalConfig" as a JSON
// document, so the four tables (read one by one, by location) get a group of their own.
const char* const kConfigTables[] = {"AudioConfig", "PanelConfig", "SkinConfig", "PropConfig"};

// Only the file name decides whether an asset is a table, whatever its folder: AudioConfig in
// configs gives "configs/tables", while GlobalConfig there stays in "configs". Files lying
// directly in the assets folder have an empty folder and go to "misc".
std::string GroupOf(const std::string& folder, const std::string& location) {
  for (const char* t : kConfigTables)
    if (location == t) return (folder.empty() ? std::string("misc") : folder) + "/tables";
  return folder.empty() ? "misc" : folder;
}

// Expects the extension with its dot, as path.extension() gives it, and ignores case, so ".PNG" is
// a Sprite too. The lambda takes unsigned char because tolower is undefined for negative values.
std::string TypeOf(std::string ext) {
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  if (ext == ".json" || ext == ".txt" || ext == ".csv") return "TextAsset";
  if (ext == ".png") return "Sprite";
  if (ext == ".wav") return "AudioClip";
  if (ext == ".ttf" || ext == ".ttc" || ext == ".otf") return "Font";
  return "Binary";
}

// Takes the first folder only, so configs/a.json and configs/sub/b.json share a bundle although
// their groups differ.
std::string BundleOfFolder(const std::string& topFolder) {
  if (topFolder.empty()) return "misc";
  for (const char* f : kScrambledFolders)
    if (topFolder == f) return topFolder + "_" + kScrambleMarker;
  return topFolder;
}

// False means the file could not be opened; an empty file succeeds with an empty payload.
bool ReadFile(const fs::path& path, std::vector<uint8_t>& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), {});
  return true;
}

// A PNG as a single sprite: its own bytes, with one frame covering the image.
bool SpriteFromPng(const std::string& name, std::vector<uint8_t>& payload, std::string& error) {
  // Decoding serves to reject a broken image and to learn its size; the decoded pixels are dropped
  // and the original PNG bytes are stored.
  auto texture = eng::ImageCodec::DecodeRgba(payload, name, error);
  if (!texture) return false;
  eng::SpriteFrame frame{name, eng::Rect(0, 0, float(texture->Width()), float(texture->Height()))};
  payload = eng::SpriteSheet::Encode({frame}, payload);
  return true;
}

// An empty result means the PNG could not be encoded, and the callers test for that.
std::vector<uint8_t> EncodeSheet(const std::vector<eng::SpriteFrame>& frames, int w, int h,
                                 const std::vector<uint8_t>& rgba) {
  auto png = PngWriter::Encode(w, h, rgba);
  return png.empty() ? png : eng::SpriteSheet::Encode(frames, png);
}

}  // namespace

bool AddAssetsFolder(const std::string& assetsDir, PackageBaker& baker, std::string& error) {
  std::error_code ec;
  if (!fs::is_directory(assetsDir, ec)) return true;  // nothing written yet
  std::vector<fs::path> files;
  for (const auto& e : fs::recursive_directory_iterator(assetsDir, ec))
    if (e.is_regular_file() && e.path().filename().string()[0] != '.') files.push_back(e.path());
  // Directory iteration has no specified order; sorting makes the assets reach the baker in the
  // same order on every run.
  std::sort(files.begin(), files.end());
  for (const auto& path : files) {
    const fs::path rel = fs::relative(path, assetsDir);
    const std::string group = rel.parent_path().generic_string();
    // For a file directly in the assets folder the first path component is the file name itself,
    // so the parent check keeps it from being taken for a folder. For configs/sub/b.json the top
    // is "configs" and the group "configs/sub".
    const std::string top = rel.begin() != rel.end() && rel.has_parent_path() ? rel.begin()->string() : "";
    BakeAsset a{path.stem().string(), TypeOf(path.extension().string()), GroupOf(group, path.stem().string()), {}};
    if (!ReadFile(path, a.payload)) {
      error = "cannot read " + path.string();
      return false;
    }
    if (a.type == "Sprite" && !SpriteFromPng(a.location, a.payload, error)) {
      error = path.string() + ": " + error;
      return false;
    }
    if (!baker.Add(BundleOfFolder(top), std::move(a), error)) return false;
  }
  return true;
}

// Sprites without an atlas are added at once in input order; the others are gathered by atlas name
// and packed afterwards. The map holds pointers into the given vector and iterates in name order.
bool AddSprites(const std::vector<SourceSprite>& sprites, PackageBaker& baker, std::string& error) {
  std::map<std::string, std::vector<const SourceSprite*>> atlases;
  for (const auto& s : sprites) {
    if (!s.atlas.empty()) {
      atlases[s.atlas].push_back(&s);
      continue;
    }
    // The frame covers the whole picture with its pivot in the centre, and carries the border and
    // pixels per unit that a PNG from the assets folder has no source for.
    eng::SpriteFrame frame{s.name, eng::Rect(0, 0, float(s.width), float(s.height)), {0.5f, 0.5f}, s.border,
                           s.pixelsPerUnit};
    auto payload = EncodeSheet({frame}, s.width, s.height, s.rgba);
    if (payload.empty()) {
      error = "cannot encode sprite " + s.name;
      return false;
    }
    if (!baker.Add("sprites", {s.name, "Sprite", "sprites", std::move(payload)}, error)) return false;
  }
  for (const auto& [name, members] : atlases) {
    auto page = AtlasPacker::Pack(members, error);
    if (!page) {
      error = "atlas " + name + ": " + error;
      return false;
    }
    auto payload = EncodeSheet(page->frames, page->width, page->height, page->rgba);
    if (payload.empty()) {
      error = "cannot encode atlas " + name;
      return false;
    }
    std::string bundle = "atlas_" + name;
    // Only the bundle name is lowercased; the location keeps its case, so an atlas named "Balls"
    // would be location "Balls" in bundle "atlas_balls".
    std::transform(bundle.begin(), bundle.end(), bundle.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    if (!baker.Add(bundle, {name, "SpriteAtlas", "atlases", std::move(payload)}, error)) return false;
  }
  return true;
}

bool AddSounds(const std::vector<SourceSound>& sounds, PackageBaker& baker, std::string& error) {
  for (const auto& s : sounds)
    if (!baker.Add("audio", {s.name, "AudioClip", "audio", s.wav}, error)) return false;
  return true;
}

bool AddFonts(const std::vector<std::string>& fontPaths, PackageBaker& baker, std::string& error) {
  for (const auto& p : fontPaths) {
    // The type is set here without looking at the extension, and the location is the file name
    // without it.
    BakeAsset a{fs::path(p).stem().string(), "Font", "fonts", {}};
    if (!ReadFile(p, a.payload)) {
      fmt::print(stderr, "assetbake: warning: font {} not found (install fonts-dejavu-core, fonts-wqy-microhei)\n", p);
      continue;
    }
    if (!baker.Add("fonts", std::move(a), error)) return false;
  }
  return true;
}

// The same name serves as the location and as the input to the JSON, whose text is stored byte for
// byte without a terminating zero.
bool AddScenes(PackageBaker& baker, std::string& error) {
  for (const char* scene : {"Game", "Home"}) {
    const std::string json = eng::SceneAsset::ToJson(scene);
    if (!baker.Add("scenes", {scene, "Scene", "scenes", std::vector<uint8_t>(json.begin(), json.end())}, error))
      return false;
  }
  return true;
}

}  // namespace bake
