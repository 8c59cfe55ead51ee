/*
 * Breaks styled text into positioned runs and lines. Build parses the source into spans, Split
 * cuts those into words, spaces and newlines, and LineBuilder places the pieces from left to
 * right, wrapping where needed and merging neighbours that share a style and font. A run's
 * vertical position is settled only when its line ends, because a later piece may raise the line's
 * ascent. Finish must come last, as it closes the open line and computes the total size.
 */
#include "engine/ui/TextLayout.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/ui/Fonts.h"
#include "engine/ui/Utf8.h"

namespace eng {
namespace {

enum class PieceKind { Word, Space, Newline };

struct Piece {
  PieceKind kind;
  std::string text;
  // Points into the span list, which must outlive the pieces and not be resized while they are in
  // use.
  const TextStyle* style;
  size_t sourceBegin;
};

struct FontChoice {
  std::string name;
  int px;
  bool synth;
  TTF_Font* font;
};

FontChoice Choose(const TextLayoutSettings& s, const TextStyle& style, const std::string& text) {
  // Fonts open at whole pixel sizes of at least 1: a size of 15.6 becomes 16, and 0.3 becomes 1.
  int px = std::max(1, static_cast<int>(std::lround(style.size)));
  std::string name = s.font.empty() ? Fonts::Default() : s.font;
  bool synth = false;
  if (style.bold) {
    // A registered bold face is preferred; synthetic bold is requested only when there is none.
    std::string b = Fonts::BoldNameOf(name);
    if (!b.empty() && Fonts::Has(b)) name = b; else synth = true;
  }
  name = Fonts::Resolve(name, text);
  return {name, px, synth, Fonts::Open(name, px, synth)};
}

float Measure(TTF_Font* f, const std::string& text) {
  int w = 0, h = 0;
  if (f && !text.empty()) TTF_SizeUTF8(f, text.c_str(), &w, &h);
  return static_cast<float>(w);
}

void Split(const std::vector<StyledSpan>& spans, bool splitGlyphs, std::vector<Piece>& out) {
  for (const StyledSpan& sp : spans) {
    std::string_view t = sp.text;
    size_t i = 0;
    while (i < t.size()) {
      size_t len;
      uint32_t cp = DecodeUtf8(t, i, len);
      PieceKind kind = cp == '\n' ? PieceKind::Newline : (cp == ' ' || cp == '\t') ? PieceKind::Space : PieceKind::Word;
      size_t j = i + len;
      // A CJK character is a piece of its own, so a line can break between any two of them. Other
      // text is grouped until the kind changes or a CJK character follows: "ab cd" gives a word, a
      // space and a word.
      if (kind != PieceKind::Newline && !splitGlyphs && !IsCjk(cp)) {
        while (j < t.size()) {
          size_t l2;
          uint32_t c2 = DecodeUtf8(t, j, l2);
          PieceKind k2 = c2 == '\n' ? PieceKind::Newline : (c2 == ' ' || c2 == '\t') ? PieceKind::Space : PieceKind::Word;
          if (k2 != kind || IsCjk(c2)) break;
          j += l2;
        }
      }
      if (cp != '\r') out.push_back({kind, std::string(t.substr(i, j - i)), &sp.style, sp.sourceBegin + i});
      i = j;
    }
  }
}

class LineBuilder {
 public:
  // The first line is opened here, so lines.back() is valid in all later steps and an empty source
  // still yields one line.
  LineBuilder(const TextLayoutSettings& s, TextLayoutResult& out) : s_(s), out_(out) { NewLine(0); }

  void Place(const Piece& p) {
    if (p.kind == PieceKind::Newline) {
      EndLine();
      NewLine(p.sourceBegin + 1);
      return;
    }
    FontChoice fc = Choose(s_, *p.style, p.text);
    float w = Measure(fc.font, p.text);
    // The small tolerance keeps rounding in the summed widths from wrapping text that fits
    // exactly.
    bool overflow = s_.wrap && s_.wrapWidth > 0 && x_ + w > s_.wrapWidth + 0.01f;
    if (overflow && p.kind == PieceKind::Space) {  // a space at a wrap is dropped
      EndLine();
      NewLine(p.sourceBegin + p.text.size());
      return;
    }
    // A line that holds no word yet is not broken, which would only leave a blank line above the
    // word.
    if (overflow && lineHasContent_) {
      EndLine();
      NewLine(p.sourceBegin);
    }
    // A word wider than a whole line is cut between characters. A single character can't be cut,
    // so it is placed even if it sticks out.
    if (s_.wrap && s_.wrapWidth > 0 && w > s_.wrapWidth && p.kind == PieceKind::Word && CodepointCount(p.text) > 1) {
      PlaceByCharacters(p);
      return;
    }
    Add(p, fc, w);
  }

  void Finish() {
    EndLine();
    float width = 0;
    for (auto& l : out_.lines) width = std::max(width, l.width);
    out_.width = width;
    out_.height = out_.lines.empty() ? 0 : out_.lines.back().y + out_.lines.back().height;
  }

 private:
  void PlaceByCharacters(const Piece& p) {
    ForEachCodepoint(p.text, [&](uint32_t, size_t i) {
      size_t n = NextCodepoint(p.text, i) - i;
      Piece one{PieceKind::Word, p.text.substr(i, n), p.style, p.sourceBegin + i};
      FontChoice fc = Choose(s_, *p.style, one.text);
      float w = Measure(fc.font, one.text);
      // Each line takes at least one character, however narrow the width is.
      if (lineHasContent_ && x_ + w > s_.wrapWidth + 0.01f) {
        EndLine();
        NewLine(one.sourceBegin);
      }
      Add(one, fc, w);
    });
  }

  void Add(const Piece& p, const FontChoice& fc, float w) {
    const TextStyle& st = *p.style;
    // The last run may belong to the previous line, so merging also requires a run on this line.
    if (!s_.splitGlyphs && !out_.runs.empty() && lineRuns_ > 0) {
      TextRun& last = out_.runs.back();
      // The source ranges must touch, so that an offset within a run maps directly to a source
      // byte, as caret placement needs. A tag between two pieces leaves a gap and starts a new run
      // even when the style is the same.
      if (last.font == fc.name && last.pixelSize == fc.px && last.synthBold == fc.synth && last.color == st.color && last.colorTagged == st.colorTagged &&
          last.link == st.link && last.sourceEnd == p.sourceBegin) {
        last.text += p.text;
        last.w += w;
        last.sourceEnd = p.sourceBegin + p.text.size();
        x_ += w;
        // Spaces advance x_ but not the line's width, so trailing spaces don't shift centred or
        // right-aligned text.
        if (p.kind == PieceKind::Word) TakeMetrics(fc, x_);
        return;
      }
    }
    TextRun r;
    r.text = p.text;
    r.font = fc.name;
    r.pixelSize = fc.px;
    r.synthBold = fc.synth;
    r.color = st.color;
    r.colorTagged = st.colorTagged;
    r.link = st.link;
    r.x = x_;
    r.w = w;
    r.h = fc.font ? static_cast<float>(TTF_FontHeight(fc.font)) : fc.px;
    r.y = fc.font ? static_cast<float>(TTF_FontAscent(fc.font)) : fc.px;  // ascent until the line ends
    r.sourceBegin = p.sourceBegin;
    r.sourceEnd = p.sourceBegin + p.text.size();
    r.line = static_cast<int>(out_.lines.size()) - 1;
    out_.runs.push_back(std::move(r));
    ++lineRuns_;
    x_ += w;
    // The -1 marks a space: its font still counts towards the line's height, but the width is left
    // alone.
    TakeMetrics(fc, p.kind == PieceKind::Word ? x_ : -1);
  }

  void TakeMetrics(const FontChoice& fc, float contentEnd) {
    TextLine& line = out_.lines.back();
    if (fc.font) {
      line.ascent = std::max(line.ascent, static_cast<float>(TTF_FontAscent(fc.font)));
      // A line with mixed fonts takes the largest ascent and the largest line skip, which may come
      // from different fonts.
      line.height = std::max(line.height, TTF_FontLineSkip(fc.font) * s_.lineSpacing);
    }
    if (contentEnd >= 0) {
      line.width = std::max(line.width, contentEnd);
      lineHasContent_ = true;
    }
  }

  void NewLine(size_t sourceBegin) {
    TextLine l;
    l.sourceBegin = sourceBegin;
    l.y = out_.lines.empty() ? 0 : out_.lines.back().y + out_.lines.back().height;
    out_.lines.push_back(l);
    x_ = 0;
    lineRuns_ = 0;
    lineHasContent_ = false;
  }

  void EndLine() {
    TextLine& line = out_.lines.back();
    if (line.height == 0) {  // an empty line takes the base font's height
      TextStyle base;
      base.size = s_.size;
      base.bold = s_.bold;
      FontChoice fc = Choose(s_, base, "");
      line.height = fc.font ? TTF_FontLineSkip(fc.font) * s_.lineSpacing : s_.size;
      line.ascent = fc.font ? static_cast<float>(TTF_FontAscent(fc.font)) : s_.size;
    }
    // The last lineRuns_ runs belong to this line, and their y still holds their own ascent.
    // Subtracting it from the line's ascent puts all of them on one baseline: with a line at 0 and
    // an ascent of 30, a run with an ascent of 20 starts at 10.
    for (size_t i = out_.runs.size() - lineRuns_; i < out_.runs.size(); ++i)
      out_.runs[i].y = line.y + (line.ascent - out_.runs[i].y);
    lineRuns_ = 0;
  }

  const TextLayoutSettings& s_;
  TextLayoutResult& out_;
  float x_ = 0;
  size_t lineRuns_ = 0;
  bool lineHasContent_ = false;
};

}  // namespace

void TextLayout::Build(std::string_view source, const TextLayoutSettings& s, TextLayoutResult& out) {
  // The caller may pass in a result from an earlier build, and LineBuilder appends to whatever is
  // there.
  out.Clear();
  TextStyle base;
  base.color = s.color;
  base.size = s.size;
  base.bold = s.bold;
  std::vector<StyledSpan> spans = RichText::Parse(source, base, s.rich);
  std::vector<Piece> pieces;
  Split(spans, s.splitGlyphs, pieces);
  LineBuilder lb(s, out);
  for (const Piece& p : pieces) lb.Place(p);
  lb.Finish();
}

}  // namespace eng
