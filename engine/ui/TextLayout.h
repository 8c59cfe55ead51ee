#pragma once
// Lays out a label's text: rich-text spans cut into words (CJK characters break anywhere), placed
// on lines that wrap at a width, and merged back into runs of one style per line. Each run is one
// cached texture when drawn. Positions are in canvas units from the top-left of the text block,
// y pointing down.
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/RichText.h"

namespace eng {

struct TextRun {
  std::string text;
  std::string font;   // registered font name (bold variant already chosen)
  int pixelSize = 0;
  bool synthBold = false;  // bold wanted but the font has no bold variant
  Color color;
  bool colorTagged = false;
  std::string link;
  float x = 0, y = 0, w = 0, h = 0;
  size_t sourceBegin = 0, sourceEnd = 0;  // byte range in the source text
  int line = 0;
};

struct TextLine {
  float y = 0, height = 0, width = 0, ascent = 0;
  size_t sourceBegin = 0;
};

struct TextLayoutSettings {
  std::string font;  // empty: the default font
  float size = 32;
  Color color = Color::White();
  bool bold = false;
  bool rich = true;
  bool wrap = true;
  float wrapWidth = 0;
  float lineSpacing = 1;
  bool splitGlyphs = false;  // one run per character (text bent along a curve)
};

struct TextLayoutResult {
  std::vector<TextRun> runs;
  std::vector<TextLine> lines;
  float width = 0, height = 0;
  void Clear() {
    runs.clear();
    lines.clear();
    width = height = 0;
  }
};

class TextLayout {
 public:
  static void Build(std::string_view source, const TextLayoutSettings& settings, TextLayoutResult& out);
};

}  // namespace eng
