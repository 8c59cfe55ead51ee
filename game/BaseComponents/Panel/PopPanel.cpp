/*
 * Wires up a pop-up when it is created, tolerating a missing close button, backdrop child or
 * image.
 */
#include "BaseComponents/Panel/PopPanel.h"

#include "BaseComponents/Audio/AudioClipName.h"
#include "Utils/Utils.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

void PopPanel::OnCreate() {
  // The click goes through the virtual OnCloseClick, so a derived panel can replace the plain
  // Close.
  if (eng::Button* close = m_CloseBtn.get())
    Utils::AddClickEvent(close, [this] { OnCloseClick(); }, AudioClipName::UI_BtnClick);
  if (eng::Node* mask = node()->Find("BgMask")) {
    BgMask = mask->GetComponent<eng::Image>();
    if (eng::Image* image = BgMask.get()) image->setAlpha(MaskBgAlpha);
  }
}

void PopPanel::OnCloseClick() { Close(); }
