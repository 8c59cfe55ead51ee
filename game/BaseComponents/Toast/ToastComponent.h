#pragma once
// Short messages that slide up from the lower part of the screen, hold for a moment and drift
// away, on real time. Each toast takes its own copy from the pool, so toasts never wait for each
// other. The game puts the toasts' root on a band across the bottom of the safe area, below the
// panels' cards, so a toast never covers what a panel says; a toast raised while a panel is on top belongs to that panel and
// fades out with it when the panel closes.
#include <string>
#include <vector>

#include "BaseComponents/Toast/ItemPool.h"
#include "engine/core/Object.h"

class ToastComponent : public ItemPool {
 public:
  static inline ToastComponent* instance = nullptr;

  static constexpr float SHOW_DURATION = 1.5f;
  static constexpr float MOVE_DISTANCE = 80;
  static constexpr float FADE_DURATION = 0.3f;
  // Where a toast starts, as a share of the screen height below its resting place.
  static constexpr float START_OFFSET = 0.3f;
  // The resting centre's height above the safe area's bottom edge (canvas units).
  static constexpr float REST_HEIGHT = 150;
  // How fast a toast leaves with the panel that raised it.
  static constexpr float CUT_FADE_DURATION = 0.15f;

  // Shows a toast and plays the toast sound; nothing without a toast service.
  static void Toast(const std::string& message);
  void ShowToast(const std::string& message);

  // The panel object a toast on screen belongs to (none for a toast of the bare game screen).
  eng::Node* OwnerOf(eng::Node* item) const;

  void Awake() override;
  void OnDestroy() override;

 protected:
  // The default look: a dark pill with a white label named "Text".
  eng::Node* BuildItem(eng::Node* parent) override;

 private:
  struct Owned {
    eng::Ref<eng::Node> item;
    eng::Ref<eng::Node> panel;
  };
  // A panel left the screen: its toasts fade out now, unless it is still on screen (it was open
  // twice).
  void OnPanelLeft(eng::Node* panel);
  void CutShort(eng::Node* item);
  std::vector<Owned> owned_;
};
