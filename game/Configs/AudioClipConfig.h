#pragma once
// The clip table: which sound asset plays for each AudioClipName.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "BaseComponents/Audio/AudioClipName.h"

struct AudioClipData {
  std::string name;  // for the table's reader
  AudioClipName audioClipName = AudioClipName::BGM;
  std::string audioClip;  // location of the sound asset in the package; "" when the entry has no clip
};

class AudioClipConfig {
 public:
  std::vector<AudioClipData> audioClipDatas;

  // The table from its JSON text: an array of entries. None, with the reason in error, when the text
  // is no such table.
  static std::optional<AudioClipConfig> FromJson(std::string_view text, std::string& error);
};
