/*
 * Attaches and removes click and toggle handlers, adding a sound after the caller's action in
 * AddClickEvent and AddToggleEnvent. Adding returns the id that RemoveClickEvent takes; a null
 * control gives 0, and removing from one does nothing.
 */
#include "BaseComponents/Audio/AudioComponent.h"
#include "BaseComponents/Audio/AudioHelper.h"
#include "Utils/Utils.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"

int Utils::AddClickEvent(eng::Button* button, std::function<void()> action, AudioClipName clipName) {
  if (!button) return 0;
  return button->onClick().AddListener([action = std::move(action), clipName] {
    // An empty action is skipped, but the sound still plays.
    if (action) action();
    AudioComponent::PlayAudio(clipName, 1);
  });
}

int Utils::AddClickListener(eng::Button* button, std::function<void()> action) {
  if (!button) return 0;
  return button->onClick().AddListener(std::move(action));
}

void Utils::RemoveClickEvent(eng::Button* button, int listenerId) {
  if (button) button->onClick().RemoveListener(listenerId);
}

void Utils::RemoveAllClickEvent(eng::Button* button) {
  if (button) button->onClick().RemoveAllListeners();
}

int Utils::AddToggleEnvent(eng::Toggle* toggle, std::function<void(bool)> action) {
  if (!toggle) return 0;
  eng::Ref<eng::Toggle> ref(toggle);
  return toggle->onValueChanged().AddListener([action = std::move(action), ref](bool isOn) {
    if (action) action(isOn);
    // The action may have destroyed the toggle, so it is fetched again through ref and checked
    // before its group is read.
    eng::Toggle* t = ref.get();
    // In a group, turning one on turns another off: only the one turned on clicks.
    if (t && (!t->group() || isOn)) AudioHelper::PlayBtnClickSfx(1);
  });
}

void Utils::RemoveAllToggleEnvent(eng::Toggle* toggle) {
  if (toggle) toggle->onValueChanged().RemoveAllListeners();
}
