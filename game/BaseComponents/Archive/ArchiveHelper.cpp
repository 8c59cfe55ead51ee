/*
 * Passes single settings through to the shared key/value store, which is looked up again on each
 * call. Without a store the setters drop the value, and only SetString tells its caller.
 */
#include "BaseComponents/Archive/ArchiveHelper.h"

#include "engine/storage/KeyValueStore.h"

namespace {
eng::KeyValueStore* Store() { return eng::KeyValueStore::Shared(); }
}  // namespace

int32_t ArchiveHelper::GetInt(std::string_view key, int32_t defaultValue) {
  eng::KeyValueStore* store = Store();
  if (!store) return defaultValue;
  // Read at 64 bits so that the range can be tested before narrowing: a stored 3000000000 is above
  // 2147483647 and gives the default, not a wrapped negative number.
  int64_t v = store->GetInt(key, defaultValue);
  // A value written as a wider integer by another tool does not fit: treat it as absent.
  return v < INT32_MIN || v > INT32_MAX ? defaultValue : static_cast<int32_t>(v);
}

void ArchiveHelper::SetInt(std::string_view key, int32_t value) {
  if (eng::KeyValueStore* store = Store()) store->SetInt(key, value);
}

float ArchiveHelper::GetFloat(std::string_view key, float defaultValue) {
  eng::KeyValueStore* store = Store();
  return store ? store->GetFloat(key, defaultValue) : defaultValue;
}

void ArchiveHelper::SetFloat(std::string_view key, float value) {
  if (eng::KeyValueStore* store = Store()) store->SetFloat(key, value);
}

bool ArchiveHelper::GetBool(std::string_view key, bool defaultValue) {
  eng::KeyValueStore* store = Store();
  // HasKey tells an absent key from a stored 0: with a default of true, the absent key gives true
  // and the stored 0 gives false.
  if (!store || !store->HasKey(key)) return defaultValue;
  return store->GetInt(key, 0) == 1;
}

void ArchiveHelper::SetBool(std::string_view key, bool value) { SetInt(key, value ? 1 : 0); }

std::string ArchiveHelper::GetString(std::string_view key, std::string_view defaultValue) {
  eng::KeyValueStore* store = Store();
  return store ? store->GetString(key, defaultValue) : std::string(defaultValue);
}

bool ArchiveHelper::SetString(std::string_view key, std::string_view value) {
  eng::KeyValueStore* store = Store();
  return store && store->SetString(key, value);
}
