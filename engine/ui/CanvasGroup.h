#pragma once
// Multiplies its opacity into its subtree and can make the subtree non-interactable or invisible
// to pointer hits. Nested groups combine unless ignoreParentGroups is set.
#include "engine/core/Component.h"

namespace eng {

class CanvasGroup : public Behaviour {
 public:
  float alpha() const { return alpha_; }
  void setAlpha(float a) { alpha_ = a < 0 ? 0 : (a > 1 ? 1 : a); }
  bool interactable() const { return interactable_; }
  void setInteractable(bool on) { interactable_ = on; }
  bool blocksRaycasts() const { return blocksRaycasts_; }
  void setBlocksRaycasts(bool on) { blocksRaycasts_ = on; }
  bool ignoreParentGroups() const { return ignoreParentGroups_; }
  void setIgnoreParentGroups(bool on) { ignoreParentGroups_ = on; }

  // Whether the groups above and on this node let the node take input (an inactive or disabled
  // group has no effect).
  static bool AllowsInteraction(const class Node* node);

 private:
  float alpha_ = 1;
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
  bool ignoreParentGroups_ = false;
};

}  // namespace eng
