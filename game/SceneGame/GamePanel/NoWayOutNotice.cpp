#include "SceneGame/GamePanel/NoWayOutNotice.h"

#include "Autoplay/Autoplay.h"
#include "BaseComponents/Setting/Motion.h"
#include "BaseComponents/Setting/SettingComponent.h"
#include "SceneGame/GameLogic/GameManager.h"
#include "UIElements/FitText.h"
#include "UIElements/PanelKit.h"
#include "UIElements/PropButton.h"
#include "Utils/CustomExpand.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {
constexpr float kPulseTime = 0.6f;
// As wide as the room between the home and skin buttons leaves, with a little air either side.
constexpr eng::Vec2 kBannerSize{520, 96};
constexpr float kTextMargin = 28;  // off the pill's rounded ends
constexpr float kBannerTop = -27;  // the level label's band: 20 below the top of the content, 110 high

std::vector<std::vector<int32_t>> BoardOf(GameManager& gm) {
  std::vector<std::vector<int32_t>> out;
  for (const TubeData& t : gm.Board().GetTubeDatas()) out.push_back(t.colors);
  return out;
}
}  // namespace

NoWayOutNotice* NoWayOutNotice::Build(eng::Node* panelNode, eng::Node* content,
                                      const std::vector<eng::Ref<PropButton>>& props) {
  // Over the level label, between the home and skin buttons: the one place that never covers a
  // tube, whatever the board's rows.
  eng::Node* n = eng::Node::Create("NoWayOut", content);
  n->rect().setAnchors({0.5f, 1}, {0.5f, 1});
  n->rect().setPivot({0.5f, 1});
  n->rect().setSizeDelta({kBannerSize.x, kBannerSize.y});
  n->rect().setAnchoredPosition({0, kBannerTop});
  eng::Image* bg = PanelKit::AddImage(n);
  bg->setRaycastTarget(false);
  PanelKit::UseSprite(bg, "Toast_Bg", eng::Color(0.13f, 0.16f, 0.18f, 1.0f), true);
  // The pill's art is see-through; a second layer keeps the level label from showing through.
  eng::Node* fill = eng::Node::Create("Fill", n);
  fill->rect().SetStretched();
  eng::Image* fillImg = PanelKit::AddImage(fill);
  fillImg->setRaycastTarget(false);
  PanelKit::UseSprite(fillImg, "Toast_Bg", eng::Color(0.13f, 0.16f, 0.18f, 1.0f), true);
  eng::Text* text = PanelKit::AddLabel(n, "Text", kMessage, 34, eng::Color::White(), true);
  text->node()->rect().SetStretched(kTextMargin, 0, kTextMargin, 0);
  auto* fit = text->node()->AddComponent<FitText>();
  fit->maxSize = 34;
  fit->minSize = 26;
  fit->Fit();
  text->setRaycastTarget(false);
  // Above the tubes, which draw on their own canvases.
  auto* cv = n->AddComponent<eng::Canvas>();
  cv->setOverrideSorting(true);
  cv->setSortingLayerName("Game");
  cv->setSortingOrder(150);
  n->SetActive(false);

  auto* self = panelNode->AddComponent<NoWayOutNotice>();
  self->banner = n;
  self->text = text;
  for (const auto& ref : props) {
    PropButton* button = ref.get();
    if (!button) continue;
    eng::Node* bn = button->node();
    eng::Node* bar = bn->parent();
    eng::Node* ring = eng::Node::Create("Attention", bar);
    ring->rect().SetCentered({215, 215}, bn->rect().anchoredPosition());
    // Behind its button.
    ring->SetSiblingIndex(bn->siblingIndex());
    eng::Image* img = PanelKit::AddImage(ring);
    img->setRaycastTarget(false);
    PanelKit::UseSprite(img, "Btn_Round", eng::Color::FromRgb(0xFFC107), false, {}, true);
    ring->SetActive(false);
    self->rings.push_back({button->propType, ring});
  }
  return self;
}

bool NoWayOutNotice::IsRingShown(PropType type) const {
  for (const Ring& r : rings)
    if (r.type == type && r.node && r.node->activeSelf()) return true;
  return false;
}

void NoWayOutNotice::Update() {
  GameManager* gm = GameManager::Instance;
  if (!gm) return;
  // A pour under way, a level being laid out or already won: nothing to judge yet.
  if (gm->IsInitializing || gm->IsWin || gm->IsPourAnimating() || gm->Board().IsPouring()) return;
  std::vector<std::vector<int32_t>> board = BoardOf(*gm);
  if (judged_ && board == lastBoard_) {
    // The player may switch the notice off while it shows.
    if (showing_ && !SettingComponent::IsStuckNoticeOn()) Hide();
    return;
  }
  lastBoard_ = board;
  judged_ = true;
  Hide();
  if (Autoplay::begun || Autoplay::Instance || !SettingComponent::IsStuckNoticeOn()) return;
  Judge(*gm, board);
}

void NoWayOutNotice::Judge(GameManager& gm, const std::vector<std::vector<int32_t>>& board) {
  const bool extraTubeUnused = gm.AddedEmptyTubeCount() == 0;
  NoWayOut::Verdict v = NoWayOut::Judge(solver_, board, extraTubeUnused);
  if (!v.deadEnd) return;
  // Once per position: coming back to a dead end already noticed says nothing again.
  if (!noticed_.insert(board).second) return;
  eng::Log::Infof("No way out after {} pours ({}, {} boards searched){}", gm.Board().moveHistory()->size(),
                  v.noLegalPour ? "no legal pour" : "no finish", v.states,
                  v.extraTubeRescues ? "; an extra tube would save it" : "");
  Show(extraTubeUnused && v.extraTubeRescues);
}

void NoWayOutNotice::Show(bool extraTube) {
  showing_ = true;
  ++noticesShown_;
  if (eng::Node* b = banner.get()) b->SetActive(true);
  if (eng::Text* t = text.get()) {
    t->setText(extraTube ? kMessageExtraTube : kMessage);
    if (auto* fit = t->node()->GetComponent<FitText>()) fit->Fit();
  }
  for (Ring& r : rings) {
    eng::Node* n = r.node.get();
    if (!n) continue;
    const bool lit = r.type == PropType::Undo || r.type == PropType::Replay ||
                     (extraTube && r.type == PropType::AddEmptyTube);
    n->SetActive(lit);
    if (!lit) continue;
    n->rect().setLocalScale(1.0f);
    // A slow breathing ring; with reduced motion it simply stays lit.
    if (!Motion::IsReduced())
      pulses_.push_back(CustomExpand::PlayScaleAnimation(n, {1, 1, 1}, {1.12f, 1.12f, 1}, kPulseTime, false, true));
  }
}

void NoWayOutNotice::Hide() {
  for (eng::Tween& t : pulses_) t.Kill();
  pulses_.clear();
  if (!showing_) return;
  showing_ = false;
  if (eng::Node* b = banner.get()) b->SetActive(false);
  for (Ring& r : rings)
    if (eng::Node* n = r.node.get()) {
      n->rect().setLocalScale(1.0f);
      n->SetActive(false);
    }
}

void NoWayOutNotice::OnDisable() { Hide(); }
