/*
 * Shows a no-network window whose check button tests the connection again. A successful check
 * closes the panel; a failed one disables the button and shows a spinner until a delay has passed.
 * SetCheckable switches button and spinner together, and runs on entry, after a failed check and
 * when the delay ends. The button art and the ring load in the background, so the panel works with
 * plain colours until they arrive.
 */
#include "PopPanels/NetworkErrorPanel.h"

#include "BaseComponents/Panel/PanelTemplates.h"
#include "BaseComponents/Resource/ResourceComponent.h"
#include "BaseComponents/SpriteAtlas/SpriteAtlasComponent.h"
#include "Network/NetworkStateChecker.h"
#include "PopPanels/Wallet/WalletKit.h"
#include "UIElements/LoadingCircle.h"
#include "UIElements/PanelKit.h"
#include "UIElements/ScaleButton.h"
#include "UIElements/SpriteSwapButton.h"
#include "Utils/Utils.h"
#include "engine/core/Node.h"
#include "engine/task/Tasks.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

// Waits until resources are initialized, then swaps the art in only if both sprites loaded;
// otherwise the button keeps its plain colour. The Ref is checked after the waits because the
// panel may be gone by then.
eng::Task<void> LoadSwapSprites(eng::Ref<SpriteSwapButton> button) {
  while (ResourceComponent::Instance && !ResourceComponent::Instance->isInitialized) co_await eng::NextFrame();
  auto normal = co_await SpriteAtlasComponent::GetSprite(PanelKit::kAtlas, "Btn_Green");
  auto disabled = co_await SpriteAtlasComponent::GetSprite(PanelKit::kAtlas, "Btn_Grey");
  SpriteSwapButton* b = button.get();
  if (!b || !normal || !disabled) co_return;
  b->NormalStateSprite = normal;
  b->DisableStateSprite = disabled;
  if (auto* image = b->node()->GetComponent<eng::Image>()) {
    // The sprite brings its own colour, so the green tint set by CheckButton has to go.
    image->setColor(eng::Color::White());
    if (!normal->border.IsZero()) image->setType(eng::Image::Type::Sliced);
  }
  // The button may have been disabled during loading, so the art is chosen from its present state.
  b->RefreshSprite(b->interactable());
}

// The ring art, drawn in the image's colour.
eng::Task<void> LoadRing(eng::Ref<eng::Image> ring) {
  while (ResourceComponent::Instance && !ResourceComponent::Instance->isInitialized) co_await eng::NextFrame();
  auto sprite = co_await SpriteAtlasComponent::GetSprite("Effects", "Particle_Ring");
  if (eng::Image* image = ring.get(); image && sprite) image->setSprite(sprite);
}

// The check button greys out while a check waits to be tried again: green and grey button art,
// a white label that dims.
SpriteSwapButton* CheckButton(eng::Node* window) {
  eng::Node* node = eng::Node::Create("CheckBtn", window);
  node->rect().SetCentered({320, 130}, {190, -230});
  eng::Image* image = PanelKit::AddImage(node);
  image->setColor(PanelKit::ButtonColor(PanelKit::ButtonStyle::Primary));
  eng::Text* label = PanelKit::AddLabel(node, "Text", "Check", PanelKit::kButtonSize, eng::Color::White(), true);
  label->setRaycastTarget(false);
  auto* button = node->AddComponent<SpriteSwapButton>();
  button->setTargetGraphic(image);
  button->NormalTextColor = eng::Color::White();
  button->DisableTextColor = eng::Color(1, 1, 1, 0.7f);
  if (SpriteAtlasComponent::Instance)
    eng::Tasks::Start(LoadSwapSprites(button), button, "NetworkErrorPanel check sprites");
  return button;
}

}  // namespace

void NetworkErrorPanel::SetCheckable(bool on) {
  eng::Button* b = checkBtn.get();
  if (b) b->setInteractable(on);
  // NormalStateSprite is empty until LoadSwapSprites succeeds; refreshing before that would
  // replace the plain button with no art.
  if (auto* swap = dynamic_cast<SpriteSwapButton*>(b); swap && swap->NormalStateSprite) swap->RefreshSprite(on);
  if (eng::Node* n = checkingSpinner.get()) n->SetActive(!on);
}

void NetworkErrorPanel::RegisterTemplate() { PanelTemplates::Register("NetworkErrorPanel", &NetworkErrorPanel::Build); }

eng::Node* NetworkErrorPanel::Build(eng::Node* parent) {
  eng::Node* panel = PanelKit::BeginPanel(parent, "NetworkErrorPanel");
  // A screen panel, not a pop-up: the backdrop's dimming is set here.
  PanelKit::AddBackdrop(panel)->setAlpha(0.8f);
  eng::Node* window = PanelKit::AddWindow(panel, {860, 760}, "No Network");
  eng::Text* msg = WalletKit::TextAt(window, "MsgTxt",
                                     "The network is unavailable. Please check your connection and try again.", 42,
                                     {740, 260}, {0, 70}, PanelKit::kTextDark);
  msg->setWrap(true);
  ScaleButton* exit = PanelKit::AddButton(window, "ExitBtn", "Exit", PanelKit::ButtonStyle::Secondary, {320, 130},
                                          {-190, -230});
  SpriteSwapButton* check = CheckButton(window);
  eng::Node* spinner = eng::Node::Create("CheckingSpinner", window);
  // Centred above the check button: the button's top is at -230 + 65 = -165 and the spinner's
  // bottom at -120 - 32 = -152, a gap of 13.
  spinner->rect().SetCentered({64, 64}, {190, -120});
  eng::Image* ring = PanelKit::AddImage(spinner);
  ring->setRaycastTarget(false);
  ring->setType(eng::Image::Type::Filled);
  ring->setFillMethod(eng::Image::FillMethod::Radial360);
  ring->setFillAmount(0.75f);  // a turning three-quarter ring
  ring->setColor(PanelKit::ButtonColor(PanelKit::ButtonStyle::Primary));
  if (SpriteAtlasComponent::Instance) eng::Tasks::Start(LoadRing(ring), ring, "NetworkErrorPanel spinner sprite");
  spinner->AddComponent<LoadingCircle>();
  spinner->SetActive(false);
  auto* self = panel->AddComponent<NetworkErrorPanel>();
  self->checkingSpinner = spinner;
  self->checkBtn = check;
  self->exitBtn = exit;
  return panel;
}

void NetworkErrorPanel::OnCreate() {
  Utils::AddClickEvent(checkBtn.get(), [this] { OnCheckClick(); });
  Utils::AddClickEvent(exitBtn.get(), [this] { OnExitClick(); });
}

void NetworkErrorPanel::OnEnter(const std::any& userData) {
  PanelBase::OnEnter(userData);
  // Resets what an earlier showing left behind: a successful check closes the panel with the
  // button still disabled.
  SetCheckable(true);
}

void NetworkErrorPanel::OnExit() {
  // Without this, a delay left from this showing could enable the button too early in the next
  // one.
  enableTask_.Cancel();
  PanelBase::OnExit();
}

void NetworkErrorPanel::OnCheckClick() {
  // Disabled before the check, so a second tap can't start another one. The spinner stays hidden
  // until the check has failed.
  if (eng::Button* b = checkBtn.get()) b->setInteractable(false);
  if (NetworkStateChecker::IsLinkNetWork()) {
    Close();
    return;
  }
  SetCheckable(false);
  enableTask_ = eng::Tasks::Start(EnableLater(this), this, "NetworkErrorPanel.Recheck");
}

// Waits in real time, so a paused game clock doesn't hold the button back. The Ref is tested
// afterwards in case the panel was destroyed during the wait.
eng::Task<void> NetworkErrorPanel::EnableLater(eng::Ref<NetworkErrorPanel> self) {
  co_await eng::DelayRealtime(RecheckDelay);
  if (!self) co_return;
  self->SetCheckable(true);
}
