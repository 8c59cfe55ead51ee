#pragma once
// The game's art and sound, drawn with cairo and synthesised at bake time.
//
// The asset baker calls GenerateSprites() and GenerateSounds() and packs what they return; nothing here
// touches the package format. Everything is deterministic: the same build yields the same pixels and
// samples, so packages are reproducible.
//
// Sprites
//   Sizes are given in units of the 1080 x 1920 reference canvas. `width` and `height` are the image's
//   pixel size; `pixelsPerUnit` says how many pixels one canvas unit holds, so the native size of a
//   sprite in canvas units is width / pixelsPerUnit by height / pixelsPerUnit. Everything is drawn at
//   1 pixel per unit except the wallpapers, which are stored at half resolution (540 x 960,
//   pixelsPerUnit 0.5) because they are soft gradients that scale up without visible loss and this
//   keeps the package small.
//   `rgba` is straight (not premultiplied) RGBA8, row-major, top row first, width * height * 4 bytes.
//   `border` holds the 9-slice borders in pixels (0 when the sprite is not sliced).
//   `atlas` is the atlas the sprite belongs to: a member name of the game's atlas list ("Ball", "Tube",
//   "SkinIcons", "RewardIcons", "PropIcons", "GuessBalls"), or one of the two extra atlases "UI"
//   (panel, button and widget parts, loaded by the panel builders) and "Effects" (particle sprites),
//   or "" for a single sprite asset whose asset location is its name ("Wallpaper_{k}", "Tube_{k}").
//   Sprite names are unique across all atlases.
//
// Names produced (k = 0..4 skins, c = 0..9 colours):
//   Ball:        Ball_{k}_{c}, Ball_0_100 (the chip ball)                                  75 x 75
//   Tube:        Tube_{k}_Front, Tube_{k}_Back                                             100 x 340
//                Tube_{k}_Cork (square, corkSize[k] = 88, 95, 90, 65, 85; plug below, cap above:
//                centre it on the mouth, at about (50, 13) of the tube)
//   single:      Tube_{k} (glow halo, 130 x 370: the tube outline with 15 units of margin on every
//                side, to be centred on the tube), Wallpaper_{k} (whole canvas)
//   SkinIcons:   Wallpaper_{k}_icon (135 x 240), TubeSkin_{k}_icon, BallSkin_{k}_icon (160 x 160)
//   PropIcons:   Replay, Undo, Hint, AddEmptyTube                                          120 x 120
//   RewardIcons: Coin, Chip                                                                88 x 88
//   GuessBalls:  Ball_0, Ball_1, Ball_2                                                    80 x 80
//   UI and Effects: listed by UiSprites() in ArtNames.h; how each part is meant to be used is in
//                UiArt.h and EffectArt.h.
//
// Tube geometry (units, origin top left of the 100 x 340 image): glass walls at x 6..94 (about 84
// inside), a rim lip from y 2 to 22, a round bottom whose inside is lowest at about y 336. Four
// 75-unit balls stacked from there fill y 36..336 (centres at y 298.5, 223.5, 148.5 and 73.5).
//
// Sounds
//   `wav` is a complete RIFF/WAVE file: 16-bit PCM mono, 22050 Hz for effects, 16000 Hz for the
//   background loop "BGM" (30 s, loops without a seam). Every effect starts and ends at silence.
//
// Fonts are not made here: the baker copies the system's DejaVu Sans
// (/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf, DejaVuSans-Bold.ttf) and WenQuanYi Micro Hei
// (/usr/share/fonts/truetype/wqy/wqy-microhei.ttc). The few baked-in letters (the bravo banner) are
// drawn with DejaVu Sans Bold through fontconfig.
#include <cstdint>
#include <string>
#include <vector>

namespace art {

struct SpriteBorder {
  int left = 0, right = 0, top = 0, bottom = 0;
};

struct SpriteOut {
  std::string name;
  std::string atlas;
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;  // straight RGBA8
  SpriteBorder border;
  float pixelsPerUnit = 1.0f;
};

struct SoundOut {
  std::string name;  // AudioClipName member name
  std::vector<uint8_t> wav;
};

// Every sprite of the game, drawn on worker threads; the order of the result is fixed. GenerateSprites
// and WriteContactSheet release cairo's font caches when they finish, so do not run them at the same
// time as each other or as other cairo drawing in the process.
std::vector<SpriteOut> GenerateSprites();
// Every sound of the game, one per AudioClipName member.
std::vector<SoundOut> GenerateSounds();
// A PNG of every sprite on a neutral grey background, each in a labelled cell. False when the file
// cannot be written.
bool WriteContactSheet(const std::vector<SpriteOut>& sprites, const std::string& pngPath);
// Writes one sprite as a PNG file (used by the preview tool and the contact sheet's callers).
bool WriteSpritePng(const SpriteOut& sprite, const std::string& pngPath);

}  // namespace art
