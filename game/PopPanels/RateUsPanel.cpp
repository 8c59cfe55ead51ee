/*
 * Builds the five-star prompt and carries the player's answer through to the archive and the
 * store. Build lays out the nodes and stores the close button and star row; OnCreate turns that
 * row into the stars list, which OnEnter resets for each showing. A star tap paints the stars,
 * records the answer and starts answerTimer_, whose callback either closes the panel or opens the
 * store page. rateReason, set in OnEnter, decides which archive flags are written, so it has to be
 * set before MarkRated runs.
 */
#include "PopPanels/RateUsPanel.h"

#include "BaseComponents/Panel/PanelTemplates.h"
#include "Helpers/ArchiveDataHelper/ArchiveDataHelper.h"
#include "Helpers/JsonConfigHelper.h"
#include "UIElements/PanelKit.h"
#include "UIElements/ScaleButton.h"
#include "Utils/Utils.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/crypto/UriEscape.h"
#include "engine/device/DeviceBridge.h"
#include "engine/task/Tasks.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

constexpr int kStarCount = 5;

// Gives null for a missing star or one without children, so callers test the result before
// colouring it. The filled picture must stay the star's first child.
eng::Image* FilledImage(eng::Button* star) {
  if (!star || star->node()->childCount() == 0) return nullptr;
  return star->node()->child(0)->GetComponent<eng::Image>();
}

}  // namespace

void RateUsPanel::RegisterTemplate() { PanelTemplates::Register("RateUsPanel", &RateUsPanel::Build); }

eng::Node* RateUsPanel::Build(eng::Node* parent) {
  eng::Node* panel = PanelKit::BeginPanel(parent, "RateUsPanel");
  PanelKit::AddBackdrop(panel);
  eng::Node* window = PanelKit::AddWindow(panel, {900, 760}, "Rate Us");
  ScaleButton* close = PanelKit::AddCloseButton(window);
  eng::Text* ask = PanelKit::AddLabel(window, "Msg", "Enjoying Tulvanor?\nTap a star to rate us!", 46,
                                      PanelKit::kTextDark, true);
  ask->node()->rect().SetCentered({780, 200}, {0, 150});
  ask->setWrap(true);

  eng::Node* starsNode = eng::Node::Create("Stars", window);
  starsNode->rect().SetCentered({800, 150}, {0, -110});
  for (int i = 0; i < kStarCount; ++i) {
    eng::Node* star = eng::Node::Create("Star" + std::to_string(i), starsNode);
    // Index 2 is the middle star, so the centres run from -310 to 310. At 140 wide and 155 apart,
    // neighbours have a gap of 15; another star count needs another middle index.
    star->rect().SetCentered({140, 140}, {(i - 2) * 155.0f, 0});
    eng::Image* empty = PanelKit::AddImage(star);
    PanelKit::UseSprite(empty, "Star_Empty", eng::Color::FromRgb(0xCFD8DC));
    eng::Node* filled = eng::Node::Create("Filled", star);
    filled->rect().SetStretched();
    eng::Image* fill = PanelKit::AddImage(filled);
    // The filled picture covers the whole star, so it must let taps through to the empty one,
    // which is the button's target graphic.
    fill->setRaycastTarget(false);
    // The star picture in its own colours; the panel sets the image's colour to show or hide it.
    PanelKit::UseSprite(fill, "Star_Filled", eng::Color::Clear(), false, {}, true);
    auto* button = star->AddComponent<ScaleButton>();
    button->setTargetGraphic(empty);
  }
  eng::Text* hint = PanelKit::AddLabel(window, "Hint", "Your rating helps us make the game better.",
                                       PanelKit::kBodySize, PanelKit::kTextDark);
  hint->node()->rect().SetCentered({780, 80}, {0, -280});

  // OnCreate reads starsRoot, so these fields must be filled in before it runs.
  auto* self = panel->AddComponent<RateUsPanel>();
  self->m_CloseBtn = close;
  self->starsRoot = starsNode;
  return panel;
}

void RateUsPanel::OnCreate() {
  PopPanel::OnCreate();
  stars.clear();
  eng::Node* root = starsRoot.get();
  if (!root) return;
  for (int i = 0; i < root->childCount() && i < kStarCount; ++i) {
    auto* button = root->child(i)->GetComponent<eng::Button>();
    // A child without a button still gets an entry, so a position in stars stays equal to the
    // star's number.
    stars.emplace_back(button);
    if (button) Utils::AddClickEvent(button, [this, i] { OnStarClick(i); });
  }
}

void RateUsPanel::OnEnter(const std::any& userData) {
  PopPanel::OnEnter(userData);
  // The reason is reset first, so one from an earlier showing cannot leak into this one. The
  // pointer form of any_cast gives null for an empty or different value instead of throwing, and
  // the reason then stays None.
  rateReason = RateReason::None;
  if (auto* reason = std::any_cast<RateReason>(&userData)) rateReason = *reason;
  // The pending flag is cleared on opening, before any answer; MarkRated writes the separate
  // answered flag later.
  if (rateReason == RateReason::AfterCashout) ArchiveDataHelper::SetNeedRateUsAfterCashout(false);
  if (rateReason == RateReason::AfterLevelClear) ArchiveDataHelper::SetNeedRateUsAfterLevelClear(false);

  for (auto& ref : stars) {
    eng::Button* star = ref.get();
    if (!star) continue;
    // Undoes what OnStarClick left behind: the fill goes back to transparent and the star takes
    // taps again.
    if (eng::Image* fill = FilledImage(star)) fill->setColor(eng::Color(0, 0, 0, 0));
    star->setInteractable(true);
  }
  // An answer still waiting from an earlier showing would otherwise close this one or open the
  // store.
  answerTimer_.Cancel();

  // The close button cannot be pressed before it has grown in.
  if (eng::Button* close = m_CloseBtn.get()) {
    eng::Node* n = close->node();
    // SetTarget(n) below ties the tween to this node, which lets Kill find the one from an earlier
    // opening; two at once would both write the scale. The button starts growing after 1.7 seconds
    // and is full size at 2.0.
    eng::Tweens::Kill(n);
    n->rect().setLocalScale(0.0f);
    eng::Tween::To([n] { return n->rect().localScale(); }, [n](eng::Vec3 s) { n->rect().setLocalScale(s); },
                   eng::Vec3{1, 1, 1}, CloseGrowTime)
        .SetDelay(CloseDelay)
        .SetEase(eng::Ease::Linear)
        .SetUpdate(true)
        .SetTarget(n);
  }
}

void RateUsPanel::OnExit() {
  // Stops a delayed answer from acting on a panel that has already been left.
  answerTimer_.Cancel();
  PopPanel::OnExit();
}

// Called for a star tap and for the close button alike, so the answered flag does not prove that a
// star was given. With reason None nothing is written.
void RateUsPanel::MarkRated() {
  if (rateReason == RateReason::AfterLevelClear) ArchiveDataHelper::SetHaveRatedAfterLevelClear(true);
  if (rateReason == RateReason::AfterCashout) ArchiveDataHelper::SetHaveRatedAfterCashout(true);
}

// Lights the tapped star and those before it: index 2 fills stars 0, 1 and 2. All the stars are
// then locked, so a second tap cannot change the answer during the delay.
void RateUsPanel::OnStarClick(int index) {
  for (int i = 0; i < static_cast<int>(stars.size()); ++i) {
    eng::Button* star = stars[i].get();
    if (!star) continue;
    if (eng::Image* fill = FilledImage(star)) fill->setColor(i <= index ? eng::Color(1, 1, 1, 1) : eng::Color(0, 0, 0, 0));
    star->setInteractable(false);
  }
  MarkRated();
  answerTimer_.Cancel();
  answerTimer_ = eng::Tasks::DelayCall(
      AnswerDelay,
      [this, index] {
        // The index counts from zero, so 2 is the third star and closes, while 3 is the fourth and
        // goes to the store.
        if (index < 3)
          Close();
        else
          GoToOnlineRatePage();
      },
      this, true);
}

// Returns an empty string when the config has no text under "store_url", which the caller takes as
// nothing to open. A failure to read the app's identifier is only logged.
std::string RateUsPanel::StorePageUrl() {
  const ConfigJson& doc = JsonConfigHelper::GlobalConfig();
  auto it = doc.find("store_url");
  if (it == doc.end() || !it->is_string()) {
    eng::Log::Error("GlobalConfig has no address \"store_url\"");
    return "";
  }
  std::string id;
  try {
    id = eng::DeviceBridge::Current().ApplicationIdentifier();
  } catch (const eng::BridgeError& e) {
    eng::Log::Warning(std::string("No application identifier: ") + e.what());
  }
  return it->get<std::string>() + "?id=" + eng::UriEscape::EscapeDataString(id);
}

// Closes the panel whether the page opened, was refused, raised a BridgeError or had no address,
// so the player is not left with locked stars.
void RateUsPanel::GoToOnlineRatePage() {
  const std::string url = StorePageUrl();
  if (!url.empty()) {
    try {
      if (!eng::DeviceBridge::Current().OpenUrl(url)) eng::Log::Warning("Could not open " + url);
    } catch (const eng::BridgeError& e) {
      eng::Log::Warning("Could not open " + url + ": " + e.what());
    }
  }
  Close();
}

// Closing counts as an answer too, so the flag for this reason is written before the panel goes.
void RateUsPanel::OnCloseClick() {
  MarkRated();
  Close();
}
