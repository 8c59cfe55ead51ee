// assetbake: bakes the game's asset package "DefaultPackage" (see AssetSources.h for what goes
// where, PackageBaker.h for the folder it writes). Run by the build; exits non-zero on any error.
#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <filesystem>

#include "AssetSources.h"
#include "BaseComponents/Resource/Encryption/FileStreamEncryption.h"
#include "PackageBaker.h"
#include "SoundEncoder.h"
#include "engine/core/Log.h"

#ifdef TULVANOR_HAVE_ART
#include "art/Art.h"
#endif

namespace {

struct Options {
  std::string assets, output, unbundled, contactSheet;
  // Works as an off switch: AddArt encodes only from -1 up, and -1 is itself a valid quality, so
  // the default must stay below it.
  int oggQuality = -2;  // below oggenc's range: the sounds stay WAV
  // Used when --font is absent; paths given there replace this list rather than extend it.
  std::vector<std::string> fonts = {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
                                    "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"};
};

#ifdef TULVANOR_HAVE_ART
// Generates the sprites and sounds in memory and converts them to the baker's source types. On
// failure it returns false with the reason in error.
bool AddArt(const Options& opt, bake::PackageBaker& baker, std::string& error) {
  std::vector<art::SpriteOut> drawn = art::GenerateSprites();
  // Must come before the loop below, which moves the names, atlases and pixels out of drawn. A
  // sheet that cannot be written only warns, since the package does not depend on it.
  if (!opt.contactSheet.empty() && !art::WriteContactSheet(drawn, opt.contactSheet))
    fmt::print(stderr, "assetbake: warning: cannot write the contact sheet {}\n", opt.contactSheet);
  std::vector<bake::SourceSprite> sprites;
  sprites.reserve(drawn.size());
  for (auto& s : drawn)
    sprites.push_back({std::move(s.name), std::move(s.atlas), s.width, s.height, std::move(s.rgba),
                       eng::SpriteBorder{float(s.border.left), float(s.border.right), float(s.border.top),
                                         float(s.border.bottom)},
                       s.pixelsPerUnit});
  std::vector<bake::SourceSound> sounds;
  for (auto& s : art::GenerateSounds()) {
    if (opt.oggQuality >= -1) {
      std::vector<uint8_t> ogg;
      // The encoder puts its reason in error, which is then prefixed with the sound's name so the
      // message tells which one failed.
      if (!bake::EncodeOggVorbis(s.wav, opt.oggQuality, ogg, error)) {
        error = fmt::format("sound {}: {}", s.name, error);
        return false;
      }
      s.wav = std::move(ogg);
    }
    sounds.push_back({std::move(s.name), std::move(s.wav)});
  }
  return bake::AddSprites(sprites, baker, error) && bake::AddSounds(sounds, baker, error);
}
#else
// Succeeds without adding anything, so the && chain in main carries on to the fonts and scenes.
bool AddArt(const Options&, bake::PackageBaker&, std::string&) {
  fmt::print(stderr, "assetbake: no art library yet; packing only the images under assets/\n");
  return true;
}
#endif

}  // namespace

int main(int argc, char** argv) {
  CLI::App app("Bakes the DefaultPackage asset package");
  Options opt;
  app.add_option("--assets", opt.assets, "source folder (configuration documents and tables, texts)")->required();
  app.add_option("--output", opt.output, "package folder to write")->required();
  app.add_option("--unbundled", opt.unbundled, "unbundled folder for the simulated play mode");
  app.add_option("--contact-sheet", opt.contactSheet, "PNG of every sprite, for review");
  app.add_option("--font", opt.fonts, "font files to pack");
  // The range check runs only on a value that is given, so the default of -2 passes although it
  // lies outside -1 to 10.
  app.add_option("--ogg-quality", opt.oggQuality, "encode the sounds as Ogg Vorbis at this quality (-1 to 10)")
      ->check(CLI::Range(-1, 10));
  // Returns from main right here on a bad option or on --help, before anything is baked.
  CLI11_PARSE(app, argc, argv);

  eng::Log::SetConsole(true);
  bake::PackageBaker baker("DefaultPackage");
  std::string error;
  FileStreamEncryption encryption;
  // The chain stops at the first step that fails, so error holds that step's message and Write,
  // coming last, runs only once every source has been added.
  const bool ok = bake::AddAssetsFolder(opt.assets, baker, error) && AddArt(opt, baker, error) &&
                  bake::AddFonts(opt.fonts, baker, error) && bake::AddScenes(baker, error) &&
                  baker.Write(opt.output, opt.unbundled, encryption, error);
  if (!ok) {
    fmt::print(stderr, "assetbake: {}\n", error);
    return 1;
  }
  fmt::print("assetbake: {} assets baked into {}\n", baker.AssetCount(), opt.output);
  return 0;
}
