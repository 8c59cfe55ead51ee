/*
 * Insets a stretched rectangle to the safe area by setting its lower-left and upper-right offsets.
 * Start logs the measurements and applies them once; Update then applies them again only when the
 * size or safe area differs from the last recorded pair.
 */
#include "BaseComponents/UIAdapt/SafeAreaAdapter.h"

#include "Utils/CustomExpand.h"
#include "Utils/Utils.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/render/Screen.h"

eng::Node* SafeAreaAdapter::CreateSafeArea(eng::Node* parent, const char* name) {
  eng::Node* area = eng::Node::Create(name, parent);
  area->rect().SetStretched();
  area->AddComponent<SafeAreaAdapter>();
  return area;
}

void SafeAreaAdapter::Start() {
  eng::Rect safe = Utils::GetScreenSafeArea();
  eng::Log::Info(fmt::format("顶部安全区高度: {}", Utils::GetTopSafeAreaHeight()));
  eng::Log::Info(fmt::format("底部安全区高度: {}", safe.y));
  eng::Log::Info(fmt::format("安全区域: x={}, y={}, width={}, height={}", safe.x, safe.y, safe.w, safe.h));
  ApplySafeArea();
}

void SafeAreaAdapter::Update() {
  if (rect().size() != lastSize_ || !(Utils::GetScreenSafeArea() == lastSafeArea_)) ApplySafeArea();
}

void SafeAreaAdapter::ApplySafeArea() {
  eng::Rect safe = Utils::GetScreenSafeArea();
  const float screenW = eng::Screen::canvasWidth(), screenH = eng::Screen::canvasHeight();
  CustomExpand::SetOffsetMin(rect(), {safe.x, safe.y});
  // Upper-right offsets are negative insets: on a canvas 1920 high with safe y 60 and height 1760,
  // the top offset is -(1920 - 1820) = -100.
  CustomExpand::SetOffsetMax(rect(), {-(screenW - (safe.x + safe.w)), -(screenH - (safe.y + safe.h))});
  // Read after the offsets are set, since they change the size; an earlier value would make the
  // next Update apply again.
  lastSize_ = rect().size();
  lastSafeArea_ = safe;
}
