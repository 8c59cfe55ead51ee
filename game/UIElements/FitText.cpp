#include "UIElements/FitText.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/ui/Text.h"

void FitText::Fit() {
  eng::Text* label = node()->GetComponent<eng::Text>();
  if (!label) return;
  const float width = node()->rect().rect().w;
  fittedText_ = label->text();
  fittedWidth_ = width;
  label->setFontSize(maxSize);
  const float wanted = label->preferredWidth();
  if (width <= 0 || wanted <= width) return;
  // Text width grows in proportion to the size; a whole-unit size keeps the glyph cache small.
  label->setFontSize(std::max(minSize, std::floor(maxSize * width / wanted)));
}

void FitText::Update() {
  eng::Text* label = node()->GetComponent<eng::Text>();
  if (!label) return;
  if (label->text() != fittedText_ || node()->rect().rect().w != fittedWidth_) Fit();
}
