#include "engine/ui/Fonts.h"

#include <SDL_ttf.h>

#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <tuple>

#include "engine/core/Log.h"
#include "engine/ui/TextTextureCache.h"
#include "engine/ui/Utf8.h"

namespace eng {
namespace {

struct Entry {
  std::shared_ptr<std::vector<uint8_t>> bytes;
  std::string bold;
  std::string fallback;
  TTF_Font* probe = nullptr;  // for glyph tests
};

struct Registry {
  std::map<std::string, Entry, std::less<>> fonts;
  std::map<std::tuple<std::string, int, bool, int>, TTF_Font*> open;
  std::string defaultName;
  bool triedSystem = false;
  ~Registry() { CloseAll(); }
  void CloseAll() {
    if (!TTF_WasInit()) return;
    for (auto& [k, f] : open)
      if (f) TTF_CloseFont(f);
    open.clear();
    for (auto& [k, e] : fonts)
      if (e.probe) TTF_CloseFont(e.probe), e.probe = nullptr;
  }
};

Registry& Reg() {
  static Registry r;
  return r;
}

bool EnsureTtf() {
  if (TTF_WasInit()) return true;
  if (TTF_Init() != 0) {
    Log::Errorf("SDL_ttf could not start: {}", TTF_GetError());
    return false;
  }
  return true;
}

TTF_Font* OpenBytes(const std::vector<uint8_t>& bytes, int px) {
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  return rw ? TTF_OpenFontRW(rw, 1, px) : nullptr;
}

const std::string kEmpty;

}  // namespace

bool Fonts::Register(const std::string& name, std::vector<uint8_t> bytes) {
  if (!EnsureTtf()) return false;
  auto shared = std::make_shared<std::vector<uint8_t>>(std::move(bytes));
  TTF_Font* probe = OpenBytes(*shared, 32);
  if (!probe) {
    Log::Errorf("Font \"{}\" could not be read: {}", name, TTF_GetError());
    return false;
  }
  Registry& r = Reg();
  // Re-registering replaces the font: drop what was opened from the old bytes.
  for (auto it = r.open.begin(); it != r.open.end();) {
    if (std::get<0>(it->first) == name) {
      TTF_CloseFont(it->second);
      it = r.open.erase(it);
    } else {
      ++it;
    }
  }
  Entry& e = r.fonts[name];
  if (e.probe) TTF_CloseFont(e.probe);
  if (e.bytes) TextTextureCache::Clear();  // runs drawn with the old font must be redrawn
  e.bytes = std::move(shared);
  e.probe = probe;
  if (r.defaultName.empty()) r.defaultName = name;
  return true;
}

bool Fonts::Register(const std::string& name, const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Log::Errorf("Font file {} could not be opened for \"{}\"", path, name);
    return false;
  }
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return Register(name, std::move(bytes));
}

void Fonts::SetBoldVariant(const std::string& name, const std::string& boldName) { Reg().fonts[name].bold = boldName; }
void Fonts::SetFallback(const std::string& name, const std::string& fallbackName) {
  Reg().fonts[name].fallback = fallbackName;
}
void Fonts::SetDefault(const std::string& name) { Reg().defaultName = name; }
const std::string& Fonts::Default() { return Reg().defaultName; }

bool Fonts::Has(const std::string& name) {
  auto it = Reg().fonts.find(name);
  return it != Reg().fonts.end() && it->second.bytes;
}

bool Fonts::RegisterSystemFonts() {
  Registry& r = Reg();
  r.triedSystem = true;
  bool ok = Register("DejaVuSans", std::string("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"));
  if (Register("DejaVuSans-Bold", std::string("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf")))
    SetBoldVariant("DejaVuSans", "DejaVuSans-Bold");
  if (Register("WenQuanYi", std::string("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"))) {
    SetFallback("DejaVuSans", "WenQuanYi");
    SetFallback("DejaVuSans-Bold", "WenQuanYi");
  }
  if (ok) SetDefault("DejaVuSans");
  return ok;
}

void Fonts::Clear() {
  Registry& r = Reg();
  r.CloseAll();
  r.fonts.clear();
  r.defaultName.clear();
  r.triedSystem = false;
}

void Fonts::EnsureRegistered() {
  // Text laid out before anyone registered fonts uses the system's; every lookup asks first, so a
  // label's runs all resolve against the same set.
  Registry& r = Reg();
  if (r.fonts.empty() && !r.triedSystem) RegisterSystemFonts();
}

TTF_Font* Fonts::Open(const std::string& nameIn, int px, bool bold, int outline) {
  EnsureRegistered();
  Registry& r = Reg();
  const std::string& name = nameIn.empty() ? r.defaultName : nameIn;
  auto key = std::make_tuple(name, px, bold, outline);
  if (auto it = r.open.find(key); it != r.open.end()) return it->second;
  auto e = r.fonts.find(name);
  if (e == r.fonts.end() || !e->second.bytes || px <= 0) return nullptr;
  TTF_Font* f = OpenBytes(*e->second.bytes, px);
  if (f) {
    if (bold) TTF_SetFontStyle(f, TTF_STYLE_BOLD);  // synthesised: the font has no bold variant
    if (outline > 0) TTF_SetFontOutline(f, outline);
    TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
  }
  r.open[key] = f;
  return f;
}

std::string Fonts::BoldNameOf(const std::string& nameIn) {
  EnsureRegistered();
  const std::string& name = nameIn.empty() ? Reg().defaultName : nameIn;
  auto it = Reg().fonts.find(name);
  return it != Reg().fonts.end() ? it->second.bold : std::string();
}

const std::string& Fonts::Resolve(const std::string& nameIn, const std::string& utf8) {
  EnsureRegistered();
  Registry& r = Reg();
  const std::string& name = nameIn.empty() ? r.defaultName : nameIn;
  auto it = r.fonts.find(name);
  if (it == r.fonts.end() || !it->second.probe) return name;
  const std::string& fb = it->second.fallback;
  auto fit = fb.empty() ? r.fonts.end() : r.fonts.find(fb);
  if (fit == r.fonts.end() || !fit->second.probe) return name;
  bool lacks = false;
  ForEachCodepoint(utf8, [&](uint32_t cp, size_t) {
    if (!lacks && cp > 0x20 && !TTF_GlyphIsProvided32(it->second.probe, cp) &&
        TTF_GlyphIsProvided32(fit->second.probe, cp))
      lacks = true;
  });
  return lacks ? fit->first : name;
}

}  // namespace eng
