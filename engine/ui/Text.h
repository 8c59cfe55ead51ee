#pragma once
// A label: UTF-8 text in a registered font at a size (canvas units), a colour and an alignment,
// wrapped at the rect's width (or not), with the rich-text subset of RichText and an optional
// outline. Links (<link="id">) can be hit-tested. Each run of one style on one line draws as one
// cached texture; the layout is redone only when something it depends on changes.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/TextTextureCache.h"

namespace eng {

class Text : public Graphic {
 public:
  const std::string& text() const { return text_; }
  void setText(std::string t);
  const std::string& font() const { return settings_.font; }  // empty: the default font
  void setFont(std::string name);
  float fontSize() const { return settings_.size; }
  void setFontSize(float size);
  bool bold() const { return settings_.bold; }
  void setBold(bool on);
  TextAnchor alignment() const { return alignment_; }
  void setAlignment(TextAnchor a) { alignment_ = a; }
  bool wrap() const { return settings_.wrap; }
  void setWrap(bool on);
  bool richText() const { return settings_.rich; }
  void setRichText(bool on);
  float lineSpacing() const { return settings_.lineSpacing; }
  void setLineSpacing(float s);
  // One run per character, so a mesh modifier can move each one.
  void setSplitGlyphs(bool on);
  const TextOutline& outline() const { return outline_; }
  void setOutline(bool enabled, Color color = Color::Black(), int width = 2);

  // Width of the text on one line per paragraph; height when wrapped at the rect's width.
  float preferredWidth() const;
  float preferredHeight() const;
  // The id of the link under a canvas point, or empty.
  std::string LinkAt(Vec2 canvasPoint) const;
  // The caret's place before source byte `index`: a local rect (x, bottom, width 0, line height).
  Rect CaretRect(size_t index) const;
  // Local rects of the runs (one per run), for selection highlights and tests.
  Rect RunRect(const TextRun& run) const;
  const TextLayoutResult& layout() const;

 protected:
  void BuildGeometry(DrawList& list, const DrawState& state) override;

 private:
  void MarkDirty() {
    dirty_ = true;
    preferredWidth_ = -1;
  }
  void CatchUpWithFonts() const;
  float WrapWidth() const;
  float LineLeft(const TextLine& line) const;
  float BlockTop() const;

  std::string text_;
  TextLayoutSettings settings_;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  TextOutline outline_;
  mutable TextLayoutResult layout_;
  mutable bool dirty_ = true;
  mutable float layoutWidth_ = -1;
  mutable uint64_t fontsGeneration_ = 0;           // of the fonts the layout was built with
  mutable uint64_t preferredFontsGeneration_ = 0;  // and the preferred width measured with
  mutable float preferredWidth_ = -1;  // cached until the text or its style changes
  mutable std::vector<std::shared_ptr<Texture>> textures_;  // per run
  mutable std::vector<Color> textureColors_;                // baked colours of outlined runs
};

}  // namespace eng
