/*
 * Builds the clip table from JSON in two steps, parsing the text and then reading the records; a
 * failure in either returns no table.
 */
#include "Configs/AudioClipConfig.h"

#include "Configs/ConfigJsonReader.h"

namespace {

bool ReadAudioClipData(ConfigJsonReader::Record& r, AudioClipData& d) {
  // Fields are read in this order and the chain stops at the first one that fails.
  return r.Text("name", d.name) && r.Enum("audioClipName", d.audioClipName, &AudioClipNameFromString) &&
         r.Text("audioClip", d.audioClip);
}

}  // namespace

std::optional<AudioClipConfig> AudioClipConfig::FromJson(std::string_view text, std::string& error) {
  auto json = ConfigJsonReader::Parse(text, error);
  if (!json) return std::nullopt;
  auto list = ConfigJsonReader::List<AudioClipData>(*json, "AudioConfig", ReadAudioClipData, error);
  if (!list) return std::nullopt;
  AudioClipConfig config;
  config.audioClipDatas = std::move(*list);
  return config;
}
