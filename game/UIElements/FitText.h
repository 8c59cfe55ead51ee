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

  // Fits the label now (also done every frame when the text or width changed).
  void Fit();
  void Start() override { Fit(); }
  void Update() override;

 private:
  std::string fittedText_;
  float fittedWidth_ = -1;
};
