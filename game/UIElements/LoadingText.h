#pragma once
// A label that keeps adding dots to its text ("Loading", "Loading.", ... "Loading...") while
// enabled.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Sequence.h"

namespace eng {
class Text;
}

class LoadingText : public eng::Behaviour {
 public:
  eng::Ref<eng::Text> msgTxt;
  std::string mBaseMsg;
  eng::Sequence msgSequence;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
};
