/*
 * Takes the label's text in Awake as the base, so each enable starts the dots again from the text
 * without dots.
 */
#include "UIElements/LoadingText.h"

#include "Utils/Utils.h"
#include "engine/core/Node.h"
#include "engine/ui/Text.h"

void LoadingText::Awake() {
  if (!msgTxt.WasSet()) msgTxt = GetComponent<eng::Text>();
  if (eng::Text* t = msgTxt.get()) mBaseMsg = t->text();
}

void LoadingText::OnEnable() {
  msgSequence.Kill();
  if (eng::Text* t = msgTxt.get()) msgSequence = Utils::TextAppendPoint(t, mBaseMsg);
}

void LoadingText::OnDisable() { msgSequence.Kill(); }
