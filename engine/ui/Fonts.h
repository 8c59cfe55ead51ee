#pragma once
// The font registry: fonts are registered by name from bytes (the asset package) or from a file,
// and opened through SDL_ttf at the pixel sizes texts ask for. A font may name a bold variant and
// a fallback used for text whose characters it lacks (Chinese in a Latin font). Every size of a
// font is opened from the one copy of its bytes that the registry holds.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace eng {

class Fonts {
 public:
  // Registers the system fonts when nobody registered any yet.
  static void EnsureRegistered();
  // The first registered font becomes the default. False (logged) when the bytes are no font.
  // Register before building labels: a replaced font reaches labels when their text next changes.
  static bool Register(const std::string& name, std::vector<uint8_t> bytes);
  // Shares the bytes with whoever else holds them (a loaded asset): nothing is copied.
  static bool Register(const std::string& name, std::shared_ptr<const std::vector<uint8_t>> bytes);
  // A font whose bytes are fetched only when text first needs them: a fallback that only some
  // characters ask for (Chinese) costs nothing until they are drawn. `load` is asked once; null
  // bytes (logged) leave the font out for the rest of the run.
  using FontLoader = std::function<std::shared_ptr<const std::vector<uint8_t>>()>;
  static void RegisterDeferred(const std::string& name, FontLoader load);
  static bool Register(const std::string& name, const std::string& path);
  static void SetBoldVariant(const std::string& name, const std::string& boldName);
  static void SetFallback(const std::string& name, const std::string& fallbackName);
  static void SetDefault(const std::string& name);
  static const std::string& Default();
  static bool Has(const std::string& name);
  // The fonts of the system: "DejaVuSans" (default, bold variant "DejaVuSans-Bold") and
  // "WenQuanYi" as their fallback. Used until the package registers its own. A browser page has
  // no font files of the system: there it registers nothing and says nothing.
  static bool RegisterSystemFonts();
  // Where the platform keeps those three files (Fonts.Desktop.cpp, Fonts.Web.cpp); empty where
  // there are none.
  struct SystemFontFiles {
    std::string regular, bold, fallback;
  };
  static SystemFontFiles SystemFontPaths();
  // Closes every font and forgets the registry (shutdown, tests, or before a new set replaces it).
  static void Clear();
  // Changes with every change of the registry, so labels laid out before a font arrived (or was
  // replaced) lay themselves out again.
  static uint64_t Generation();

  // For the text layout. `name` empty means the default; registers the system fonts when nothing
  // is registered. Null when the font cannot be opened.
  static TTF_Font* Open(const std::string& name, int pixelSize, bool bold = false, int outline = 0);
  // The registered name that draws `utf8` best: the font itself, else its fallback when the
  // fallback has glyphs the font lacks.
  static const std::string& Resolve(const std::string& name, const std::string& utf8);
  static std::string BoldNameOf(const std::string& name);
};

}  // namespace eng
