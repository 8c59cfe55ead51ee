/*
 * Shows a placeholder ad whose close button is locked for a short countdown. OnEnter locks the
 * button, reports the start to AdsManager, reads the parameters and starts a fill tween whose
 * completion unlocks the button; OnCloseClick then closes the panel and reports the end and the
 * result. The tween is kept in a field so that a new opening or the disabling of the panel can
 * stop it.
 */
#include "PopPanels/TestAdPanel.h"

#include <fmt/format.h>

#include <memory>

#include "BaseComponents/Panel/PanelTemplates.h"
#include "Services/AdsManager.h"
#include "UIElements/PanelKit.h"
#include "UIElements/ScaleButton.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void TestAdPanel::RegisterTemplate() { PanelTemplates::Register("TestAdPanel", &TestAdPanel::Build); }

eng::Node* TestAdPanel::Build(eng::Node* parent) {
  eng::Node* panel = PanelKit::BeginPanel(parent, "TestAdPanel");
  PanelKit::AddBackdrop(panel);
  eng::Node* window = PanelKit::AddWindow(panel, {900, 820}, "Test Ad", eng::Color::FromRgb(0xFB8C00));
  ScaleButton* close = PanelKit::AddCloseButton(window);

  eng::Text* type = PanelKit::AddLabel(window, "AdType", "", 110, eng::Color::FromRgb(0xFB8C00), true);
  type->node()->rect().SetCentered({800, 160}, {0, 170});
  eng::Text* desc = PanelKit::AddLabel(window, "AdDesc", "", 52, PanelKit::kTextDark, true);
  desc->node()->rect().SetCentered({800, 80}, {0, 20});

  eng::Node* bar = eng::Node::Create("CountdownBg", window);
  bar->rect().SetCentered({700, 48}, {0, -120});
  auto* barBg = PanelKit::AddImage(bar);
  barBg->setRaycastTarget(false);
  PanelKit::UseSprite(barBg, "Progress_Bg", eng::Color::FromRgb(0xCFD8DC), true);
  eng::Node* fillNode = eng::Node::Create("Countdown", bar);
  // Stretched over its parent, the track, so the fill amount alone decides how much of the track
  // is covered.
  fillNode->rect().SetStretched();
  auto* fill = PanelKit::AddImage(fillNode);
  fill->setColor(eng::Color::FromRgb(0x43A047));
  fill->setType(eng::Image::Type::Filled);
  fill->setFillMethod(eng::Image::FillMethod::Horizontal);
  fill->setRaycastTarget(false);

  eng::Text* tips = PanelKit::AddLabel(window, "AdTips", "", PanelKit::kBodySize, PanelKit::kTextDark);
  tips->node()->rect().SetCentered({800, 60}, {0, -220});

  auto* self = panel->AddComponent<TestAdPanel>();
  self->m_CloseBtn = close;
  self->countdown = fill;
  self->adType = type;
  self->adDesc = desc;
  self->adTips = tips;
  return panel;
}

void TestAdPanel::OnEnter(const std::any& userData) {
  PopPanel::OnEnter(userData);
  if (eng::Button* close = m_CloseBtn.get()) close->setInteractable(false);
  AdsManager::OnAdStart();

  // The parameters may come by value or through a shared pointer, and a null pointer counts as
  // missing. When neither fits, adParams keeps what it held and the panel still opens.
  if (auto* p = std::any_cast<TestAdParams>(&userData))
    adParams = *p;
  else if (auto* sp = std::any_cast<std::shared_ptr<TestAdParams>>(&userData); sp && *sp)
    adParams = **sp;
  else
    eng::Log::Error("TestAdPanel was opened without TestAdParams");

  // Shown for a kind that is neither interstitial nor rewarded; adDuration then keeps its earlier
  // value, 3 on a new panel.
  std::string kind = "无";
  if (adParams.adType == AdType::InterstitialAd) {
    kind = "插屏";
    adDuration = 1;
  } else if (adParams.adType == AdType::RewardedAd) {
    kind = "激励";
    adDuration = 3;
  }
  if (eng::Text* t = adType.get()) t->setText(kind);
  if (eng::Text* t = adDesc.get()) t->setText(adParams.adDesc);
  if (eng::Text* t = adTips.get()) t->setText(fmt::format("{}秒后可关闭", adDuration));

  // Stops a countdown left from an earlier opening before the fill it drives goes back to 0.
  tween.Kill();
  eng::Image* fill = countdown.get();
  if (!fill) return;
  fill->setFillAmount(0);
  // Real time: the panel pauses the game, and the countdown must still run.
  tween = eng::Tween::To([fill] { return fill->fillAmount(); }, [fill](float f) { fill->setFillAmount(f); }, 1.0f,
                         adDuration)
              .SetEase(eng::Ease::Linear)
              .SetUpdate(true)
              .SetTarget(fill)
              .OnComplete([this] {
                if (eng::Button* close = m_CloseBtn.get()) close->setInteractable(true);
              });
}

void TestAdPanel::OnCloseClick() {
  Close();
  // Pairs with OnAdStart in OnEnter. It comes before the callback, so whatever the callback starts
  // runs after the ad has been reported closed.
  AdsManager::OnAdClose();
  // The outcome goes to the ad manager's slot of that kind, not to the parameter's callback.
  AdsManager::DoAdCallback(adParams.adType, true, true);
}

void TestAdPanel::OnDisable() { tween.Kill(); }
