#pragma once
// Single settings in the game's key/value store (the switches of the settings panel live here).
// Booleans are stored as the integers 1 and 0; a read yields true only for a stored 1. A read of an
// absent key, or with the store unavailable, yields the default.
#include <cstdint>
#include <string>
#include <string_view>

class ArchiveHelper {
 public:
  static int32_t GetInt(std::string_view key, int32_t defaultValue = 0);
  static void SetInt(std::string_view key, int32_t value);
  static float GetFloat(std::string_view key, float defaultValue = 0);
  static void SetFloat(std::string_view key, float value);
  static bool GetBool(std::string_view key, bool defaultValue = false);
  static void SetBool(std::string_view key, bool value);
  static std::string GetString(std::string_view key, std::string_view defaultValue = {});
  // False (logged) when the value could not be stored.
  static bool SetString(std::string_view key, std::string_view value);
};
