#pragma once
// Shared by the configuration tests: the shipped configuration texts, a package stand-in that
// serves texts by location (answering a frame later, as the package does), and a fixture that
// leaves the configuration empty before and after each test.
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "BaseComponents/Config/ConfigComponent.h"
#include "engine/task/Tasks.h"
#include "support/CoreFixture.h"

inline std::string ShippedConfig(const std::string& name) {
  std::ifstream in(std::string(TULVANOR_SOURCE_DIR) + "/assets/configs/" + name + ".json");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

inline const std::vector<std::string>& ShippedConfigNames() {
  static const std::vector<std::string> names = {"AudioConfig", "PanelConfig", "SkinConfig", "PropConfig",
                                                 "GlobalConfig", "AndroidSettingsConfig", "IosSettingsConfig",
                                                 "ValueConfig"};
  return names;
}

struct FakePackage {
  std::map<std::string, std::string> texts;  // location -> text
  std::vector<std::string> group;            // the document group, in package order
  bool groupFails = false;
  std::vector<std::string> loads;            // every location asked for, in order

  static std::shared_ptr<FakePackage> Shipped() {
    auto pkg = std::make_shared<FakePackage>();
    for (const auto& name : ShippedConfigNames()) {
      pkg->texts[name] = ShippedConfig(name);
      pkg->group.push_back(name);  // the tables share the group, as in the baked package
    }
    return pkg;
  }

  static eng::Task<std::optional<std::string>> LoadText(std::shared_ptr<FakePackage> pkg, std::string location) {
    pkg->loads.push_back(location);
    co_await eng::NextFrame();
    auto it = pkg->texts.find(location);
    if (it == pkg->texts.end()) co_return std::nullopt;
    co_return it->second;
  }

  static eng::Task<std::optional<std::vector<ConfigText>>> LoadGroup(std::shared_ptr<FakePackage> pkg,
                                                                     std::string location) {
    pkg->loads.push_back("group:" + location);
    co_await eng::NextFrame();
    if (pkg->groupFails) co_return std::nullopt;
    std::vector<ConfigText> out;
    for (const auto& name : pkg->group) out.push_back({name, pkg->texts[name]});
    co_return out;
  }

  static void Install(const std::shared_ptr<FakePackage>& pkg) {
    ConfigAssetSource source;
    source.loadText = [pkg](std::string location) { return LoadText(pkg, std::move(location)); };
    source.loadGroup = [pkg](std::string location) { return LoadGroup(pkg, std::move(location)); };
    ConfigComponent::SetAssetSource(std::move(source));
  }
};

class ConfigFixture : public CoreFixture {
 protected:
  ConfigFixture() { ConfigComponent::ResetAll(); }
  ~ConfigFixture() override {
    ConfigComponent::ResetAll();
    ConfigComponent::SetAssetSource({});
  }

  // Runs a task to its end, stepping frames (at most maxFrames).
  template <class T>
  std::optional<T> RunToEnd(eng::Task<T> task, int maxFrames = 30) {
    auto result = std::make_shared<std::optional<T>>();
    eng::TaskHandle handle = eng::Tasks::Start(Capture(std::move(task), result));
    for (int i = 0; i < maxFrames && handle.IsRunning(); ++i) Step();
    return *result;
  }

  // Files the shipped documents directly, without a package.
  static void FileShippedDocuments() {
    for (const char* name : {"GlobalConfig", "AndroidSettingsConfig", "IosSettingsConfig", "ValueConfig"})
      ASSERT_TRUE(ConfigComponent::AddJsonConfig(name, ShippedConfig(name))) << name;
  }

 private:
  template <class T>
  static eng::Task<void> Capture(eng::Task<T> task, std::shared_ptr<std::optional<T>> out) {
    *out = co_await task;
  }
};
