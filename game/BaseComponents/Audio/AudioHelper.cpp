/*
 * Forwards the button click to AudioComponent, at the given volume.
 */
#include "BaseComponents/Audio/AudioHelper.h"

#include "BaseComponents/Audio/AudioComponent.h"

void AudioHelper::PlayBtnClickSfx(float volume) { AudioComponent::PlayAudio(AudioClipName::UI_BtnClick, volume); }
