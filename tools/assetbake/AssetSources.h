#pragma once
// What goes into the game's package, bundle by bundle:
//   assets/<folder>/...   every file, location = file name without extension, group = its folder
//                         relative to assets/, bundle = its top folder (configuration is scrambled:
//                         bundle "configs_velmorandquistle"); .json/.txt -> TextAsset, .png ->
//                         Sprite, .wav -> AudioClip, .ttf/.ttc/.otf -> Font, else Binary; the four
//                         configuration tables are grouped apart from the JSON documents
//                         ("configs/tables"), since the documents are loaded as one group
//   atlases               one bundle "atlas_<name>" per atlas: location = atlas name, SpriteAtlas
//   single sprites        bundle "sprites": wallpapers and tube glows, location = sprite name
//   sounds                bundle "audio": location = the clip's name, AudioClip (WAV bytes)
//   fonts                 bundle "fonts": the system fonts, location = file name without extension
//   scenes                bundle "scenes": "Game" and "Home", each naming its scene builder
#include <string>
#include <vector>

#include "AtlasPacker.h"
#include "PackageBaker.h"

namespace bake {

struct SourceSound {
  std::string name;
  std::vector<uint8_t> wav;
};

bool AddAssetsFolder(const std::string& assetsDir, PackageBaker& baker, std::string& error);
bool AddSprites(const std::vector<SourceSprite>& sprites, PackageBaker& baker, std::string& error);
bool AddSounds(const std::vector<SourceSound>& sounds, PackageBaker& baker, std::string& error);
// Missing fonts are reported on stderr and skipped: text falls back, the bake goes on.
bool AddFonts(const std::vector<std::string>& fontPaths, PackageBaker& baker, std::string& error);
bool AddScenes(PackageBaker& baker, std::string& error);

}  // namespace bake
