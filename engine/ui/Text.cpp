/*
 * Turns a styled string into positioned runs and draws each visible run as one textured quad. Most
 * setters only mark the label dirty; layout() does the work when next asked, rebuilding if the
 * label is dirty, the wrap width moved or the fonts changed. Measuring, link hits, the caret and
 * drawing all call layout() first, then place its lines and runs in the rectangle with the
 * alignment helpers, which read the stored layout directly. Run textures are kept by run index, so
 * they are dropped with each new layout.
 */
#include "engine/ui/Text.h"

#include <SDL_ttf.h>

#include "engine/core/Node.h"
#include "engine/ui/Fonts.h"

namespace eng {

void Text::setText(std::string t) {
  if (t == text_) return;
  text_ = std::move(t);
  MarkDirty();
}
void Text::setFont(std::string name) {
  settings_.font = std::move(name);
  MarkDirty();
}
void Text::setFontSize(float size) {
  if (size == settings_.size) return;
  settings_.size = size;
  MarkDirty();
}
void Text::setBold(bool on) {
  settings_.bold = on;
  MarkDirty();
}
void Text::setWrap(bool on) {
  settings_.wrap = on;
  MarkDirty();
}
void Text::setRichText(bool on) {
  settings_.rich = on;
  MarkDirty();
}
void Text::setLineSpacing(float s) {
  settings_.lineSpacing = s;
  MarkDirty();
}
void Text::setSplitGlyphs(bool on) {
  settings_.splitGlyphs = on;
  MarkDirty();
}
// An outline leaves the layout as it is, so only the run textures go; the next draw fetches them
// again. Widths below 1 become 1.
void Text::setOutline(bool enabled, Color color, int width) {
  outline_ = {enabled, color, width < 1 ? 1 : width};
  textures_.clear();
}

float Text::WrapWidth() const { return settings_.wrap ? rect().size().x : 0; }

void Text::CatchUpWithFonts() const {
  // A font registered or replaced since the last layout changes the runs' fonts and sizes.
  if (fontsGeneration_ != Fonts::Generation()) dirty_ = true;
}

const TextLayoutResult& Text::layout() const {
  CatchUpWithFonts();
  float w = WrapWidth();
  // Without wrapping the width here is always 0, so resizing the rectangle then costs no new
  // layout.
  if (dirty_ || w != layoutWidth_) {
    TextLayoutSettings s = settings_;
    s.wrapWidth = w;
    s.color = Color::White();  // the label's colour is applied when drawn
    TextLayout::Build(text_, s, layout_);
    fontsGeneration_ = Fonts::Generation();  // after the build, which may bring the first fonts up
    layoutWidth_ = w;
    dirty_ = false;
    textures_.clear();
  }
  return layout_;
}

// Measures the text unwrapped in a separate result, leaving the current layout and its textures
// alone. A negative cached width means not measured yet.
float Text::preferredWidth() const {
  if (preferredWidth_ >= 0 && preferredFontsGeneration_ == Fonts::Generation()) return preferredWidth_;
  TextLayoutSettings s = settings_;
  s.wrap = false;
  TextLayoutResult r;
  TextLayout::Build(text_, s, r);
  preferredFontsGeneration_ = Fonts::Generation();
  preferredWidth_ = r.width;
  return r.width;
}

float Text::preferredHeight() const { return layout().height; }

float Text::LineLeft(const TextLine& line) const {
  Rect r = rect().rect();
  float ax = (static_cast<int>(alignment_) % 3) * 0.5f;
  return r.x + (r.w - line.width) * ax;
}

float Text::BlockTop() const {
  Rect r = rect().rect();
  // The quotient by 3 is the row, counted from the top. A block taller than the rectangle makes
  // the spare height negative, so in the middle row it sticks out equally above and below.
  float ay = (static_cast<int>(alignment_) / 3) * 0.5f;
  return r.y + r.h - (r.h - layout_.height) * ay;
}

Rect Text::RunRect(const TextRun& run) const {
  // The run comes from the current layout: placed in it as it is, never laid out anew under the
  // caller who walks its runs.
  const TextLayoutResult& l = layout_;
  float left = LineLeft(l.lines[run.line]) + run.x;
  // Run offsets count downwards while y points up: block top 50, run y 10 and height 20 give a
  // rectangle from 20 to 40.
  float top = BlockTop() - run.y;
  return {left, top - run.h, run.w, run.h};
}

std::string Text::LinkAt(Vec2 canvasPoint) const {
  const TextLayoutResult& l = layout();
  Vec2 p = rect().InverseTransformPoint(canvasPoint);
  for (const TextRun& run : l.runs)
    if (!run.link.empty() && RunRect(run).Contains(p)) return run.link;
  return {};
}

Rect Text::CaretRect(size_t index) const {
  const TextLayoutResult& l = layout();
  const TextRun* best = nullptr;
  for (const TextRun& run : l.runs)
    if (index >= run.sourceBegin && index <= run.sourceEnd) best = &run;  // the last line wins
  if (best) {
    Rect rr = RunRect(*best);
    TTF_Font* f = Fonts::Open(best->font, best->pixelSize, best->synthBold);
    int w = 0, h = 0;
    // Byte offsets: for a run beginning at 4, index 7 measures the run's first 3 bytes.
    std::string prefix = best->text.substr(0, index - best->sourceBegin);
    if (f && !prefix.empty()) TTF_SizeUTF8(f, prefix.c_str(), &w, &h);
    const TextLine& line = l.lines[best->line];
    float top = BlockTop() - line.y;
    return {rr.x + w, top - line.height, 0, line.height};
  }
  // No run holds it: the start of the line the index begins (or the first line).
  const TextLine* line = l.lines.empty() ? nullptr : &l.lines[0];
  for (const TextLine& ln : l.lines)
    if (ln.sourceBegin <= index) line = &ln;
  if (!line) return {LineLeft(TextLine{}), rect().rect().y, 0, settings_.size};
  return {LineLeft(*line), BlockTop() - line->y - line->height, 0, line->height};
}

void Text::BuildGeometry(DrawList& list, const DrawState& state) {
  const TextLayoutResult& l = layout();
  if (l.runs.empty()) return;
  Color base = DrawColor(state);
  Color tint = stateTint();
  textures_.resize(l.runs.size());
  textureColors_.resize(l.runs.size());
  Affine2 m = rect().LocalToWorld();
  for (size_t i = 0; i < l.runs.size(); ++i) {
    const TextRun& run = l.runs[i];
    if (run.text.find_first_not_of(" \t") == std::string::npos) continue;  // blanks draw nothing
    // A tagged colour keeps its own hue under the state tint but still fades with the label: tag
    // alpha 0.5 and base alpha 0.5 draw at 0.25.
    Color c = run.colorTagged ? Color(run.color.r * tint.r, run.color.g * tint.g, run.color.b * tint.b,
                                      run.color.a * base.a)
                              : base;
    Color vertex = c;
    if (outline_.enabled) {
      // The colours are baked: remake the texture when the opaque colour changed.
      Color opaque = c.WithAlpha(1);
      if (textures_[i] && !(textureColors_[i] == opaque)) textures_[i].reset();
      if (!textures_[i]) {
        TextRun coloured = run;
        coloured.color = opaque;
        textures_[i] = TextTextureCache::Get(coloured, outline_);
        textureColors_[i] = opaque;
      }
      // White, because the texture already holds the colours; alpha stays out of the texture, so a
      // fade doesn't remake it.
      vertex = Color(1, 1, 1, c.a);
    } else if (!textures_[i]) {
      textures_[i] = TextTextureCache::Get(run, outline_);
    }
    Texture* tex = textures_[i].get();
    if (!tex) continue;
    Rect rr = RunRect(run);
    float ow = outline_.enabled ? static_cast<float>(outline_.width) : 0.f;
    float top = rr.y + rr.h + ow;
    // Sized by the texture and pinned to the run's top-left corner, moved out by the outline: a
    // run at x 10 with outline 2 starts at 8.
    Rect q{rr.x - ow, top - tex->Height(), static_cast<float>(tex->Width()), static_cast<float>(tex->Height())};
    Vec2 corners[4] = {m.Apply({q.x, q.y}), m.Apply({q.x, q.y + q.h}), m.Apply({q.x + q.w, q.y + q.h}),
                       m.Apply({q.x + q.w, q.y})};
    list.Use(tex, state);
    list.AddQuad(corners, vertex, 0, 0, 1, 1);
  }
}

}  // namespace eng
