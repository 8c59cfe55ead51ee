#include "Configs/TestConfig.h"

#include "BaseComponents/BaseComponent.h"

void TestConfig::Awake() { Instance = this; }

void TestConfig::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

bool TestConfig::InDebug(bool on) { return on && BaseComponent::IsDebugMode(); }
