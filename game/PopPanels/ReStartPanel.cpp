/*
 * Builds the replay question and puts a rewarded ad between "yes" and the restart. Build stores
 * the three buttons, OnCreate wires "no" and "yes", and OnYesClick hands the ad a callback that
 * does the rest. Nothing about the level changes until that callback reports success.
 */
#include "PopPanels/ReStartPanel.h"

#include <string>

#include "BaseComponents/Panel/PanelComponent.h"
#include "BaseComponents/Panel/PanelTemplates.h"
#include "BaseComponents/Toast/ToastComponent.h"
#include "Constants/Constant.Toast.h"
#include "SceneGame/GameLogic/GameManager.h"
#include "SceneGame/GameLogic/GameSceneHooks.h"
#include "UIElements/PanelKit.h"
#include "UIElements/ScaleButton.h"
#include "Utils/Utils.h"
#include "engine/core/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void ReStartPanel::RegisterTemplate() { PanelTemplates::Register("ReStartPanel", &ReStartPanel::Build); }

eng::Node* ReStartPanel::Build(eng::Node* parent) {
  eng::Node* panel = PanelKit::BeginPanel(parent, "ReStartPanel");
  PanelKit::AddBackdrop(panel);
  eng::Node* window = PanelKit::AddWindow(panel, {900, 720}, "Replay");
  ScaleButton* close = PanelKit::AddCloseButton(window);

  eng::Node* icon = eng::Node::Create("Icon", window);
  icon->rect().SetCentered({150, 150}, {0, 140});
  eng::Image* image = PanelKit::AddImage(icon);
  image->setRaycastTarget(false);
  PanelKit::UseSprite(image, "Btn_Round", eng::Color::FromRgb(0x29B6F6));
  eng::Text* glyph = PanelKit::AddLabel(icon, "Glyph", "\u21BB", 96, eng::Color::White(), true);
  // The arrow is a text character drawn over the round sprite; neither takes taps.
  glyph->setRaycastTarget(false);

  eng::Text* desc = PanelKit::AddLabel(window, "Desc", "Start this level again from the beginning?",
                                       PanelKit::kBodySize + 6, PanelKit::kTextDark);
  desc->node()->rect().SetCentered({760, 120}, {0, -40});
  desc->setWrap(true);

  ScaleButton* no =
      PanelKit::AddButton(window, "NoBtn", "No", PanelKit::ButtonStyle::Secondary, {340, 140}, {-200, -230});
  ScaleButton* yes = PanelKit::AddButton(window, "YesBtn", "Yes", PanelKit::ButtonStyle::Ad, {340, 140}, {200, -230});

  auto* self = panel->AddComponent<ReStartPanel>();
  self->m_CloseBtn = close;
  self->noBtn = no;
  self->yesBtn = yes;
  return panel;
}

// Runs after Build has set noBtn and yesBtn; an empty reference is skipped and its button stays
// without an action.
void ReStartPanel::OnCreate() {
  PopPanel::OnCreate();
  if (eng::Button* b = noBtn.get()) Utils::AddClickEvent(b, [this] { Close(); });
  if (eng::Button* b = yesBtn.get()) Utils::AddClickEvent(b, [this] { OnYesClick(); });
}

void ReStartPanel::OnYesClick() {
  // The panel may be gone by the time the ad ends, so the callback holds a reference and tests it
  // instead of using this. Close is also skipped when the panel is no longer showing, but the
  // retry still goes ahead.
  eng::Ref<ReStartPanel> self(this);
  GameSceneHooks::RewardedAd(
      [self](bool success) {
        // A failed ad leaves the panel open, so the player can press "yes" again or leave.
        if (!success) {
          ToastComponent::Toast(std::string(Constant::Toast::AdFailMsg));
          return;
        }
        // The panel closes first: the retry waits for the game to run again, and the panel would
        // otherwise stay over the restarted level.
        if (ReStartPanel* panel = self.get(); panel && PanelComponent::IsPanelShowing(PanelName::ReStartPanel))
          panel->Close();
        // RetryGame's result is handed to the game manager's Run together with a name for it.
        // Without a game manager there is no level to restart and nothing happens.
        if (GameManager* gm = GameManager::Instance) gm->Run(gm->RetryGame(), "GameManager.RetryGame");
      },
      kReplayDesc);
}
