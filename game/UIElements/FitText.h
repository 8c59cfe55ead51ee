#pragma once
// Keeps a one-line label inside its rectangle: the label is drawn at `maxSize` when it fits, and
// shrunk just enough to fit when it does not (never below `minSize`). It follows the label's text
// and its rectangle's width, so titles that change at run time stay inside their ribbon.
#include <string>

#include "engine/core/Component.h"

class FitText : public eng::Behaviour {
 public:
  float maxSize = 64;
  float minSize = 24;

  // Fits the label now (also done when it starts and on a frame when the text, the width or
  // maxSize changed since it was last fitted).
  void Fit();
  // The size the label fits at (maxSize when it fits), measured once; the label is left at
  // maxSize. Rows that should read alike take the smallest of theirs and FitAt it.
  float FittingSize();
  // Draws the label at that size (at most maxSize) and counts it fitted for its text and width.
  void FitAt(float size);
  void Start() override;
  void Update() override;

 private:
  bool Fitted() const;
  std::string fittedText_;
  float fittedWidth_ = -1;
  float fittedMax_ = -1;
};
