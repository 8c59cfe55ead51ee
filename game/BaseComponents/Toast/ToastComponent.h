#pragma once
// Short messages that slide up from the lower part of the screen, hold for a moment and drift
// away, on real time. Each toast takes its own copy from the pool, so toasts never wait for each
// other.
#include <string>

#include "BaseComponents/Toast/ItemPool.h"

class ToastComponent : public ItemPool {
 public:
  static inline ToastComponent* instance = nullptr;

  static constexpr float SHOW_DURATION = 1.5f;
  static constexpr float MOVE_DISTANCE = 80;
  static constexpr float FADE_DURATION = 0.3f;
  // Where a toast starts, as a share of the screen height below its resting place.
  static constexpr float START_OFFSET = 0.3f;

  // Shows a toast and plays the toast sound; nothing without a toast service.
  static void Toast(const std::string& message);
  void ShowToast(const std::string& message);

  void Awake() override;
  void OnDestroy() override;

 protected:
  // The default look: a dark pill with a white label named "Text".
  eng::Node* BuildItem(eng::Node* parent) override;
};
