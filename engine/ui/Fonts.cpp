/*
 * Keeps one process-wide registry of fonts by name and hands out SDL_ttf handles opened from a
 * single copy of each font's bytes. A font becomes usable in RegisterShared, which opens a probe,
 * drops handles made from older bytes and raises the generation. Open caches handles by name,
 * size, bold and outline, while Resolve uses the probes to choose between a font and its fallback;
 * either may fetch a deferred font through LoadDeferred. Handles read straight from the bytes, so
 * they must be closed before the bytes are released.
 */
#include "engine/ui/Fonts.h"

#include <SDL_ttf.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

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

// A font file's bytes: handed over in memory, or mapped from the file (the system fonts: a few
// megabytes, of which text touches only the tables and glyphs it draws).
class FontBytes {
 public:
  explicit FontBytes(std::shared_ptr<const std::vector<uint8_t>> bytes)
      : shared_(std::move(bytes)), data_(shared_->data()), size_(shared_->size()) {}
  // A copy would unmap the same region a second time.
  FontBytes(const FontBytes&) = delete;
  FontBytes& operator=(const FontBytes&) = delete;
  ~FontBytes() {
    if (mapped_) munmap(mapped_, size_);
  }
  // Null when the file cannot be opened or mapped.
  static std::shared_ptr<FontBytes> Map(const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat st {};
    void* at = MAP_FAILED;
    // mmap rejects a zero length, and the upper bound keeps the size within the int that OpenBytes
    // passes to SDL.
    if (fstat(fd, &st) == 0 && st.st_size > 0 && st.st_size < 0x7FFFFFFF)
      at = mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    close(fd);  // the mapping keeps the file
    if (at == MAP_FAILED) return nullptr;
    auto bytes = std::shared_ptr<FontBytes>(new FontBytes());
    bytes->mapped_ = at;
    bytes->data_ = static_cast<const uint8_t*>(at);
    bytes->size_ = static_cast<size_t>(st.st_size);
    return bytes;
  }
  const uint8_t* data() const { return data_; }
  size_t size() const { return size_; }

 private:
  FontBytes() = default;
  // Owns in-memory bytes and stays null for a mapped file, where mapped_ holds the region instead.
  std::shared_ptr<const std::vector<uint8_t>> shared_;
  void* mapped_ = nullptr;
  const uint8_t* data_ = nullptr;
  size_t size_ = 0;
};

struct Entry {
  std::shared_ptr<const FontBytes> bytes;
  Fonts::FontLoader load;  // deferred: asked for the bytes on first need
  std::string bold;
  std::string fallback;
  TTF_Font* probe = nullptr;  // for glyph tests
};

struct Registry {
  std::map<std::string, Entry, std::less<>> fonts;
  // Keyed by resolved name, pixel size, bold and outline width; a null value records an open that
  // failed.
  std::map<std::tuple<std::string, int, bool, int>, TTF_Font*> open;
  std::string defaultName;
  bool triedSystem = false;
  uint64_t generation = 1;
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

TTF_Font* OpenBytes(const FontBytes& bytes, int px) {
  // SDL reads this memory in place, so the bytes must outlive every handle opened here.
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  // The 1 hands the stream to SDL_ttf, which frees it with the font or when opening fails.
  return rw ? TTF_OpenFontRW(rw, 1, px) : nullptr;
}

const std::string kEmpty;

bool RegisterShared(const std::string& name, std::shared_ptr<const FontBytes> shared);

// Fetches a deferred font's bytes, once. True when the font is open now.
bool LoadDeferred(const std::string& name, Entry& e) {
  if (e.probe) return true;
  if (!e.load) return false;
  // Taking the loader out before calling it limits it to one call; after a failed fetch the entry
  // has neither probe nor loader, so later lookups give up at once.
  Fonts::FontLoader load = std::move(e.load);
  e.load = nullptr;
  auto bytes = load();
  if (!bytes) {
    Log::Errorf("Font \"{}\" could not be fetched; text that needs it is drawn without it", name);
    return false;
  }
  // RegisterShared finds the same map entry by name, so the caller's e holds the bytes and probe
  // afterwards.
  return RegisterShared(name, std::make_shared<const FontBytes>(std::move(bytes)));
}

bool RegisterShared(const std::string& name, std::shared_ptr<const FontBytes> shared) {
  if (!EnsureTtf()) return false;
  // Opening the probe first means unreadable bytes leave a font already registered under this name
  // as it was.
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
  // The old probe must close before the assignment below can release the bytes it reads.
  if (e.probe) TTF_CloseFont(e.probe);
  if (e.bytes) TextTextureCache::Clear();  // runs drawn with the old font must be redrawn
  e.bytes = std::move(shared);
  e.probe = probe;
  if (r.defaultName.empty()) r.defaultName = name;
  ++r.generation;
  return true;
}

}  // namespace

bool Fonts::Register(const std::string& name, std::vector<uint8_t> bytes) {
  return Register(name, std::make_shared<const std::vector<uint8_t>>(std::move(bytes)));
}

bool Fonts::Register(const std::string& name, std::shared_ptr<const std::vector<uint8_t>> bytes) {
  if (!bytes) {
    Log::Errorf("Font \"{}\" could not be read: no bytes", name);
    return false;
  }
  return RegisterShared(name, std::make_shared<const FontBytes>(std::move(bytes)));
}

bool Fonts::Register(const std::string& name, const std::string& path) {
  if (auto mapped = FontBytes::Map(path)) return RegisterShared(name, std::move(mapped));
  // Not mappable (an empty file, a pipe): read as it is.
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Log::Errorf("Font file {} could not be opened for \"{}\"", path, name);
    return false;
  }
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return Register(name, std::move(bytes));
}

void Fonts::RegisterDeferred(const std::string& name, FontLoader load) {
  // If the name already has an open font, that font stays in use and the loader is not called.
  Entry& e = Reg().fonts[name];
  e.load = std::move(load);
  ++Reg().generation;
}

void Fonts::SetBoldVariant(const std::string& name, const std::string& boldName) {
  Reg().fonts[name].bold = boldName;
  ++Reg().generation;
}
void Fonts::SetFallback(const std::string& name, const std::string& fallbackName) {
  Reg().fonts[name].fallback = fallbackName;
  ++Reg().generation;
}
void Fonts::SetDefault(const std::string& name) {
  Reg().defaultName = name;
  ++Reg().generation;
}
uint64_t Fonts::Generation() { return Reg().generation; }
const std::string& Fonts::Default() { return Reg().defaultName; }

bool Fonts::Has(const std::string& name) {
  auto it = Reg().fonts.find(name);
  return it != Reg().fonts.end() && it->second.bytes;
}

bool Fonts::RegisterSystemFonts() {
  Registry& r = Reg();
  // Set before the attempt, so EnsureRegistered does not repeat a failed one until Clear.
  r.triedSystem = true;
  const SystemFontFiles files = SystemFontPaths();
  if (files.regular.empty()) return false;
  bool ok = Register("DejaVuSans", files.regular);
  if (Register("DejaVuSans-Bold", files.bold)) SetBoldVariant("DejaVuSans", "DejaVuSans-Bold");
  if (Register("WenQuanYi", files.fallback)) {
    SetFallback("DejaVuSans", "WenQuanYi");
    SetFallback("DejaVuSans-Bold", "WenQuanYi");
  }
  // Replaces whatever default an earlier registration left; only the regular font decides the
  // result.
  if (ok) SetDefault("DejaVuSans");
  return ok;
}

void Fonts::Clear() {
  Registry& r = Reg();
  // Handles close before the entries, which hold the bytes, are erased.
  r.CloseAll();
  r.fonts.clear();
  r.defaultName.clear();
  r.triedSystem = false;
  ++r.generation;
  TextTextureCache::Clear();  // runs drawn with the fonts just closed
}

void Fonts::EnsureRegistered() {
  // Text laid out before anyone registered fonts uses the system's; every lookup asks first, so a
  // label's runs all resolve against the same set.
  Registry& r = Reg();
  // Any entry, even a deferred one, keeps the system fonts out.
  if (r.fonts.empty() && !r.triedSystem) RegisterSystemFonts();
}

TTF_Font* Fonts::Open(const std::string& nameIn, int px, bool bold, int outline) {
  EnsureRegistered();
  Registry& r = Reg();
  const std::string& name = nameIn.empty() ? r.defaultName : nameIn;
  // The key holds the resolved name, so an empty name and the default's own name share one handle.
  auto key = std::make_tuple(name, px, bold, outline);
  if (auto it = r.open.find(key); it != r.open.end()) return it->second;
  auto e = r.fonts.find(name);
  // This null is not cached, so a font registered later under the name is found.
  if (e == r.fonts.end() || px <= 0) return nullptr;
  if (!e->second.bytes) LoadDeferred(e->first, e->second);
  if (!e->second.bytes) return nullptr;
  TTF_Font* f = OpenBytes(*e->second.bytes, px);
  if (f) {
    if (bold) TTF_SetFontStyle(f, TTF_STYLE_BOLD);  // synthesised: the font has no bold variant
    if (outline > 0) TTF_SetFontOutline(f, outline);
    TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
  }
  // A failed open is stored too and is not retried until the font is registered again or the
  // registry cleared.
  r.open[key] = f;
  return f;
}

std::string Fonts::BoldNameOf(const std::string& nameIn) {
  EnsureRegistered();
  const std::string& name = nameIn.empty() ? Reg().defaultName : nameIn;
  auto it = Reg().fonts.find(name);
  return it != Reg().fonts.end() ? it->second.bold : std::string();
}

// Returns nameIn, the default name or a registry key by reference, so the argument must outlive
// the result.
const std::string& Fonts::Resolve(const std::string& nameIn, const std::string& utf8) {
  EnsureRegistered();
  Registry& r = Reg();
  const std::string& name = nameIn.empty() ? r.defaultName : nameIn;
  auto it = r.fonts.find(name);
  if (it == r.fonts.end() || !it->second.probe) return name;
  const std::string& fb = it->second.fallback;
  auto fit = fb.empty() ? r.fonts.end() : r.fonts.find(fb);
  if (fit == r.fonts.end() || (!fit->second.probe && !fit->second.load)) return name;
  bool lacks = false;
  ForEachCodepoint(utf8, [&](uint32_t cp, size_t) {
    if (lacks || cp <= 0x20 || TTF_GlyphIsProvided32(it->second.probe, cp)) return;
    // The first character the font lacks brings a deferred fallback in.
    if (LoadDeferred(fit->first, fit->second) && TTF_GlyphIsProvided32(fit->second.probe, cp)) lacks = true;
  });
  // One missing character moves the whole string: for "A中" with 中 only in the fallback, both
  // characters are drawn with the fallback.
  return lacks ? fit->first : name;
}

}  // namespace eng
