/*
 * Sizes a panel's top and bottom bars from the safe area, moves the content's edges to meet them,
 * then sends an event carrying the panel. Each bar is handled only if it is set and its switch is
 * on; the event goes out either way.
 */
#include "BaseComponents/UIAdapt/UIAdapter.h"

#include <algorithm>

#include "BaseComponents/Event/EventComponent.h"
#include "BaseComponents/Panel/PanelBase.h"
#include "Events/UIAdaptEvent.h"
#include "Utils/CustomExpand.h"
#include "Utils/Utils.h"
#include "engine/core/Node.h"

void UIAdapter::Start() { AdaptUI(); }

void UIAdapter::AdaptUI() {
  eng::Rect safe = Utils::GetScreenSafeArea();
  if (eng::Node* top = topBar.get(); adaptTopSafeArea && top) {
    float inset = Utils::GetTopSafeAreaHeight();
    // Padding is added to the bar's current height, so this counts on running once: a bar of 100
    // with inset 40 and minimum 20 becomes 140, and the content's top offset -140.
    float height = top->rect().sizeDelta().y + std::max(inset, minTopPadding);
    CustomExpand::SetHeight(top, height);
    if (eng::Node* content = contentArea.get()) {
      eng::Vec2 offsetMax = CustomExpand::GetOffsetMax(content->rect());
      CustomExpand::SetOffsetMax(content->rect(), {offsetMax.x, -height});
    }
  }
  if (eng::Node* bottom = bottomBar.get(); adaptBottomSafeArea && bottom) {
    // Unlike the top bar, the bottom bar's old height is replaced.
    float height = std::max(safe.y, minBottomPadding);
    CustomExpand::SetHeight(bottom, height);
    if (eng::Node* content = contentArea.get()) {
      eng::Vec2 offsetMin = CustomExpand::GetOffsetMin(content->rect());
      CustomExpand::SetOffsetMin(content->rect(), {offsetMin.x, height});
    }
  }
  EventComponent::SendEvent(UIAdaptEvent::Create(eng::Ref<PanelBase>(GetComponent<PanelBase>())));
}
