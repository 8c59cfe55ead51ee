#pragma once
// A pop-up panel: a panel with a close button and a dimmed backdrop (the child named "BgMask",
// set to MaskBgAlpha when the panel is created).
#include "BaseComponents/Panel/PanelBase.h"

namespace eng {
class Button;
class Image;
}  // namespace eng

class PopPanel : public PanelBase {
 public:
  // The close button; may be unset.
  eng::Ref<eng::Button> m_CloseBtn;
  // The backdrop image, found as the child named "BgMask".
  eng::Ref<eng::Image> BgMask;

  void OnCreate() override;
  // The close button's click: closes the panel.
  virtual void OnCloseClick();
};
