/*
 * Maps switch names to the bool members of TestConfig through one table, kSwitches, which listing,
 * look-up and parsing share. ParseSwitches turns text into a name-to-value map, and Awake copies
 * the LaunchSwitches map into the members, so that map has to be filled before Awake runs. The
 * getters pass a member through InDebug, which masks it outside the debug run mode.
 */
#include "Configs/TestConfig.h"

#include "BaseComponents/BaseComponent.h"
#include "engine/core/Log.h"

namespace {
// A pointer to member belongs to no instance, so one constant table can serve whichever object
// Switch is called on.
struct Entry {
  const char* name;
  bool TestConfig::*field;
};
// The row order is the order SwitchNames returns. A switch without a row cannot be reached by
// name.
constexpr Entry kSwitches[] = {
    {"TestApi", &TestConfig::m_TestApi},         {"CheckNetwork", &TestConfig::m_CheckNetwork},
    {"PushEnable", &TestConfig::m_PushEnable},   {"AdEnable", &TestConfig::m_AdEnable},
    {"UseTestAd", &TestConfig::m_UseTestAd},     {"GuessBall", &TestConfig::m_GuessBall},
    {"InfiniteProp", &TestConfig::m_InfiniteProp},
};

bool ParseValue(std::string_view v, bool& out) {
  // The comma expression stores the value and then yields true. Matching is exact, so "On" is
  // refused.
  if (v == "on" || v == "true" || v == "1") return out = true, true;
  if (v == "off" || v == "false" || v == "0") return out = false, true;
  return false;
}
}  // namespace

std::vector<std::string> TestConfig::SwitchNames() {
  std::vector<std::string> names;
  for (const Entry& e : kSwitches) names.emplace_back(e.name);
  return names;
}

// Gives access to the raw member, before InDebug masks it; null when the name is unknown.
bool* TestConfig::Switch(std::string_view name) {
  for (const Entry& e : kSwitches)
    if (name == e.name) return &(this->*e.field);
  return nullptr;
}

bool TestConfig::ParseSwitches(std::string_view text, std::map<std::string, bool>& out, std::string& error) {
  // Collected apart so that out stays untouched on failure. Empty parts are skipped and the last
  // duplicate wins: "AdEnable=on,,AdEnable=0" gives one entry, off.
  std::map<std::string, bool> parsed;
  while (!text.empty()) {
    size_t comma = text.find(',');
    std::string_view part = text.substr(0, comma);
    text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
    if (part.empty()) continue;
    size_t eq = part.find('=');
    // Without '=' eq is npos and name is the whole part. The npos test below must come before
    // ParseValue, since npos + 1 wraps to 0.
    std::string_view name = part.substr(0, eq);
    bool known = false;
    for (const Entry& e : kSwitches) known = known || name == e.name;
    bool value = false;
    if (!known || eq == std::string_view::npos || !ParseValue(part.substr(eq + 1), value)) {
      std::string names;
      for (const Entry& e : kSwitches) names += std::string(names.empty() ? "" : ", ") + e.name;
      error = "\"" + std::string(part) + "\" is not Name=on or Name=off; the switches are " + names;
      return false;
    }
    parsed[std::string(name)] = value;
  }
  out = std::move(parsed);
  return true;
}

void TestConfig::Awake() {
  Instance = this;
  std::string applied;
  for (const auto& [name, value] : LaunchSwitches) {
    // The values are stored in the release run mode too; there InDebug keeps them from taking
    // effect.
    if (bool* s = Switch(name)) *s = value;
    applied += (applied.empty() ? "" : ", ") + name + (value ? "=on" : "=off");
  }
  if (LaunchSwitches.empty()) return;
  if (BaseComponent::IsDebugMode())
    eng::Log::Info("Debug switches of this run: " + applied);
  else
    eng::Log::Warning("Debug switches are ignored in the release run mode");
}

void TestConfig::OnDestroy() {
  // Another instance may have taken over in its own Awake, and its pointer must survive.
  if (Instance == this) Instance = nullptr;
}

bool TestConfig::InDebug(bool on) { return on && BaseComponent::IsDebugMode(); }
