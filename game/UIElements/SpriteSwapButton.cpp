/*
 * Swaps the button's picture and label colour when RefreshSprite is called; changing the button's
 * interactable state does not do it here.
 */
#include "UIElements/SpriteSwapButton.h"

#include "engine/core/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void SpriteSwapButton::Awake() {
  eng::Button::Awake();
  // A label assigned beforehand is kept.
  if (!btnText.WasSet()) btnText = GetComponentInChildren<eng::Text>(true);
}

void SpriteSwapButton::OnEnable() {
  eng::Button::OnEnable();
  setTransition(Transition::None);
}

void SpriteSwapButton::RefreshSprite(bool interactable) {
  // Falls back to the node's own image if the target graphic is missing or of another type.
  auto* image = dynamic_cast<eng::Image*>(targetGraphic());
  if (!image) image = GetComponent<eng::Image>();
  if (image) image->setSprite(interactable ? NormalStateSprite : DisableStateSprite);
  if (eng::Text* text = btnText.get()) text->setColor(interactable ? NormalTextColor : DisableTextColor);
}
