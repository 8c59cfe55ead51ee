/*
 * Measures a label at its largest size, scales the font down by the ratio of available to wanted
 * width, and records the text, width and maxSize so that later frames measure again only when one
 * of them differs.
 */
#include "UIElements/FitText.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/ui/Text.h"

float FitText::FittingSize() {
  eng::Text* label = node()->GetComponent<eng::Text>();
  if (!label) return maxSize;
  const float width = node()->rect().rect().w;
  label->setFontSize(maxSize);
  const float wanted = label->preferredWidth();
  // A 300-wide label that wants 400 at size 64 gets floor(64 * 300 / 400) = 48. A rectangle
  // without width yet keeps maxSize.
  if (width <= 0 || wanted <= width) return maxSize;
  // Text width grows in proportion to the size; a whole-unit size keeps the glyph cache small.
  return std::max(minSize, std::floor(maxSize * width / wanted));
}

void FitText::FitAt(float size) {
  eng::Text* label = node()->GetComponent<eng::Text>();
  if (!label) return;
  fittedText_ = label->text();
  fittedWidth_ = node()->rect().rect().w;
  fittedMax_ = maxSize;
  label->setFontSize(std::min(size, maxSize));
}

void FitText::Fit() { FitAt(FittingSize()); }

bool FitText::Fitted() const {
  const eng::Text* label = node()->GetComponent<eng::Text>();
  return !label || (label->text() == fittedText_ && node()->rect().rect().w == fittedWidth_ && maxSize == fittedMax_);
}

void FitText::Start() {
  if (!Fitted()) Fit();
}

void FitText::Update() {
  if (!Fitted()) Fit();
}
