/*
 * Gives each audio or settings test a known start: its own data folder, normal game speed, a small
 * clip table and a clip loader that counts loads per location. The constructor puts these in place
 * before it initialises AudioComponent and adds it to a node, and the destructor undoes the static
 * state, since that outlives a test.
 */
#pragma once
// The audio service on the silent device with a clip table of silent clips (0.1 s effects, a 5 s
// music loop), and a key/value store of its own in a fresh folder.
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "BaseComponents/Audio/AudioComponent.h"
#include "BaseComponents/BaseComponent.h"
#include "BaseComponents/Config/ConfigComponent.h"
#include "engine/core/Paths.h"
#include "engine/storage/KeyValueStore.h"
#include "support/CoreFixture.h"

class AudioFixture : public CoreFixture {
 protected:
  AudioFixture() {
    // Process id plus test name keeps test processes that run side by side out of each other's
    // folder.
    dir_ = std::filesystem::temp_directory_path() /
           ("tulvanor_audio_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    eng::Paths::SetDataDir(dir_.string());
    // Closing the shared store makes the next use open it in the folder just set.
    eng::KeyValueStore::CloseShared();
    BaseComponent::SetGameSpeed(1);
    ConfigComponent::ResetAll();
    auto table = std::make_shared<AudioClipConfig>();
    table->audioClipDatas = {
        {"BGM", AudioClipName::BGM, "BGM"},
        {"Click", AudioClipName::UI_BtnClick, "UI_BtnClick"},
        {"Close", AudioClipName::UI_ClosePop, "UI_ClosePop"},
        {"Toast", AudioClipName::UI_Toast, ""},  // an entry without a sound
        {"Win", AudioClipName::Result_Win, "Result_Win"},
    };
    ConfigComponent::audioConfig = table;
    AudioComponent::SetClipLoader([this](const std::string& location) {
      ++loads_[location];
      return eng::AudioClip::Silent(location, location == "BGM" ? 5.0f : 0.1f);
    });
    AudioComponent::Init();
    audioNode_ = eng::Node::Create("Audio", Root());
    audio_ = audioNode_->AddComponent<AudioComponent>();
  }
  ~AudioFixture() override {
    // The loader captures this and counts into loads_, so it must be replaced before the fixture's
    // members are destroyed.
    AudioComponent::SetClipLoader({});
    AudioComponent::Init();
    ConfigComponent::ResetAll();
    BaseComponent::SetGameSpeed(1);
    eng::KeyValueStore::CloseShared();
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(dir_, ec);
  }

  // Matches players by clip identity, so it counts sounds of one name that are playing now and
  // leaves out idle players that still hold the clip.
  static int PlayingCount(AudioClipName name) {
    auto clip = AudioComponent::GetAudioClipByName(name);
    int n = 0;
    for (auto& p : AudioComponent::AllAudioPlayers())
      if (p && p->clip() == clip && p->isPlaying()) ++n;
    return n;
  }

  std::filesystem::path dir_;
  std::map<std::string, int> loads_;
  eng::Node* audioNode_ = nullptr;
  AudioComponent* audio_ = nullptr;
};
