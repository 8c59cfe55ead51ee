/*
 * Drives the game scene's HUD: it forwards the panel's create, enable and disable steps to the
 * exchange and currency elements, wires the buttons, shows the two banners and starts the
 * extra-reward flights. ShowStart and ShowBravo are coroutines that finish when their banner's
 * time is over, so a caller can await them before going on. The flights go through GameSceneHooks;
 * when no hook is set, the amount is sent as a single currency event and the callback runs at
 * once.
 */
#include "SceneGame/GamePanel/GamePanel.h"

#include <fmt/format.h>

#include <algorithm>

#include "BaseComponents/Audio/AudioComponent.h"
#include "BaseComponents/BaseComponent.h"
#include "BaseComponents/Event/EventComponent.h"
#include "BaseComponents/Panel/PanelComponent.h"
#include "Events/CurrencyChangeEvent.h"
#include "Helpers/ArchiveDataHelper/ArchiveDataHelper.h"
#include "SceneGame/GameLogic/GameManager.h"
#include "SceneGame/GameLogic/GameSceneHooks.h"
#include "UIElements/CurrencyElement.h"
#include "UIElements/ExchangeElement.h"
#include "UIElements/PropButton.h"
#include "Utils/Utils.h"
#include "SceneGame/GamePanel/TubesHolder.h"
#include "SceneGame/Units/Tube.h"
#include "engine/core/Node.h"
#include "engine/task/Tasks.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace {
std::string LevelText() { return fmt::format("Level {}", ArchiveDataHelper::GameLevelId()); }

// A panel of a later part of the game may not exist yet: then nothing holds the game paused.
void OpenPanel(PanelName name) {
  if (!PanelComponent::ShowPanel(name)) BaseComponent::ResumeGameIfNoPopPanel();
}
}  // namespace

void GamePanel::OnCreate() {
  UsePopAnim = false;
  // Here and below, each element and button is optional: a reference that is empty is skipped.
  if (ExchangeElement* e = Exchange()) e->OnInit();
  if (CurrencyElement* c = Currency()) c->OnInit();
  if (eng::Button* b = skinBtn.get()) Utils::AddClickEvent(b, [this] { OnSkinClcik(); });
  if (eng::Button* b = settingBtn.get()) Utils::AddClickEvent(b, [this] { OnSettingClick(); });
  if (eng::Button* b = homeBtn.get()) Utils::AddClickEvent(b, [this] { OnHomeClick(); });
}

void GamePanel::OnEnable() {
  if (ExchangeElement* e = Exchange()) e->OnShow();
  if (CurrencyElement* c = Currency()) c->OnShow();
}

void GamePanel::OnDisable() {
  if (ExchangeElement* e = Exchange()) e->OnHide();
  if (CurrencyElement* c = Currency()) c->OnHide();
}

void GamePanel::OnSkinClcik() { OpenPanel(PanelName::SkinPanel); }
void GamePanel::OnSettingClick() { OpenPanel(PanelName::SettingPanel); }

void GamePanel::OnHomeClick() {
  if (GameManager* gm = GameManager::Instance) gm->GoHomePage();
}

void GamePanel::ShowLevelId() {
  if (eng::Text* t = levelIdTxt.get()) t->setText(LevelText());
}

// Measures tubes and buttons in the space of the banner's parent, takes the first of three bands
// that holds the banner at half size or more, then centres and scales the banner to it.
void GamePanel::PlaceStartBanner() {
  eng::Node* banner = start.get();
  eng::Node* parent = banner ? banner->parent() : nullptr;
  if (!banner || !parent || banner->childCount() == 0) return;
  const eng::RectTransform& space = parent->rect();
  const eng::Rect area = space.rect();
  // The vertical extent of a node in the banner's parent space.
  auto extent = [&space](eng::Node* n, float& low, float& high) {
    // Taking the lowest and highest of the four corners makes the result independent of their
    // order.
    eng::Vec2 corners[4];
    n->rect().GetWorldCorners(corners);
    low = 1e9f, high = -1e9f;
    for (const eng::Vec2& c : corners) {
      float y = space.InverseTransformPoint(c).y;
      low = std::min(low, y), high = std::max(high, y);
    }
  };
  constexpr float kAir = 16;
  const float panelTop = area.y + area.h;
  // The board's tubes, top of the first row to the bottom of the last.
  float tubesTop = area.y, tubesBottom = area.y;
  // Without tubes both edges stay at the panel's bottom. The first band then starts just above the
  // bottom, and the second has a negative height and is never chosen.
  if (TubesHolder* holder = tubeHolder.get(); holder && holder->TubeCount() > 0) {
    float low = 0, high = 0;
    // The tube's parent is measured, not the tube itself.
    extent(holder->GetTube(0)->node()->parent(), low, high);
    tubesTop = high;
    extent(holder->GetTube(holder->TubeCount() - 1)->node()->parent(), low, high);
    tubesBottom = low;
  }
  // These defaults stand in for missing buttons: the first band then reaches the panel's top, and
  // the second starts at its bottom.
  float buttonsBottom = panelTop, propsTop = area.y;
  if (eng::Button* b = skinBtn.get()) {
    float low = 0, high = 0;
    extent(b->node(), low, high);
    buttonsBottom = low;
  }
  for (const auto& p : propButtons) {
    if (!p) continue;
    float low = 0, high = 0;
    extent(p->node(), low, high);
    // The highest prop button sets the limit, so the band clears all of them.
    propsTop = std::max(propsTop, high);
  }
  // The height of child 0 counts as the banner's height. It is a divisor below, so zero or less
  // ends the placement here.
  const float height = banner->child(0)->rect().size().y;
  if (height <= 0) return;
  // First choice: between the round buttons and the tube mouths; then between the last row and
  // the prop buttons; on a board too crowded for either, over the top bar (the level number it
  // shows is the banner's own).
  struct Band {
    float bottom, top;
  };
  const Band bands[] = {{tubesTop + kAir, buttonsBottom}, {propsTop, tubesBottom - kAir}, {tubesTop + kAir, panelTop}};
  // The last band is also the fallback when none of the three is high enough.
  Band chosen = bands[2];
  for (const Band& b : bands) {
    // A banner 200 high needs a band of at least 100.
    if (b.top - b.bottom >= height * kStartMinScale) {
      chosen = b;
      break;
    }
  }
  const float band = chosen.top - chosen.bottom;
  // For a height of 200, a band of 150 gives 0.75 and one of 300 stays at 1. A fallback band of 60
  // would give 0.3 but is held at 0.5, so the banner then reaches past the band.
  const float scale = std::clamp(band / height, kStartMinScale, 1.0f);
  // Anchored at the middle of its parent: local coordinates from the parent's centre.
  banner->rect().setAnchoredPosition({0, (chosen.top + chosen.bottom) / 2 - (area.y + area.h * 0.5f)});
  banner->rect().setLocalScale(scale);
}

eng::Task<void> GamePanel::ShowStart() {
  eng::Node* banner = start.get();
  if (banner) {
    banner->SetActive(true);
    PlaceStartBanner();
    if (auto* label = banner->GetComponentInChildren<eng::Text>(true)) label->setText(LevelText());
    if (banner->childCount() > 0) {
      eng::Node* part = banner->child(0);
      // The opening squashes child 0 while PlaceStartBanner scales the banner itself, so the two
      // scales do not overwrite each other.
      part->rect().setLocalScale(eng::Vec3{1, 0, 1});
      auto scaleY = [part](float to, float time, eng::Ease ease) {
        return eng::Tween::To([part] { return part->rect().localScale().y; },
                              [part](float y) { part->rect().setLocalScale(eng::Vec3{1, y, 1}); }, to, time)
            .SetEase(ease);
      };
      // The banner may be gone by the time the sequence ends, so the callback checks a reference
      // instead of keeping the raw pointer.
      eng::Ref<eng::Node> ref(banner);
      eng::Sequence::Create()
          .Append(scaleY(1, 0.5f, eng::Ease::OutBack))
          .AppendInterval(1.0f)
          .Append(scaleY(0, 0.5f, eng::Ease::InBack))
          .AppendCallback([ref] {
            if (eng::Node* b = ref.get()) b->SetActive(false);
          })
          .SetTarget(part);
    }
  }
  // Matches the sequence of 0.5 + 1.0 + 0.5 = 2 s. The wait also happens without a banner, so the
  // timing for the caller stays the same.
  co_await eng::Delay(kStartTime);
}

eng::Task<void> GamePanel::ShowBravo() {
  AudioComponent::PlayAudio(AudioClipName::Result_Bravo);
  eng::Node* banner = bravo.get();
  if (banner) {
    banner->SetActive(true);
    // Pops from 0.3 to full size in 0.35 s, then stands for the rest of kBravoTime, about 1.15 s.
    banner->rect().setLocalScale(0.3f);
    eng::Tween::To([banner] { return banner->rect().localScale(); },
                   [banner](eng::Vec3 s) { banner->rect().setLocalScale(s); }, eng::Vec3{1, 1, 1}, 0.35f)
        .SetEase(eng::Ease::OutBack)
        .SetTarget(banner);
  }
  // Taken before the wait because the banner may be destroyed during it; with no banner the
  // reference is empty and only the wait remains.
  eng::Ref<eng::Node> ref(banner);
  co_await eng::Delay(kBravoTime);
  if (eng::Node* b = ref.get()) b->SetActive(false);
}

void GamePanel::PlayExtraFlight(eng::Node* flyObject, CurrencyType type, int32_t count, int32_t factor,
                                eng::Vec3 startPos, std::function<void()> callback) {
  // The container and the flight object are switched on for each flight, since a finished flight
  // hides its object and that object's parent.
  if (eng::Node* box = ExtraRewards.get()) box->SetActive(true);
  if (flyObject) {
    flyObject->rect().setLocalPosition(startPos);
    flyObject->SetActive(true);
  }
  if (GameSceneHooks::FlyExtraRewards && flyObject) {
    // From here the callback belongs to the flight, which runs it at its end; returning at once
    // keeps the fallback below from paying the amount a second time.
    GameSceneHooks::FlyExtraRewards(flyObject, type, count, factor, std::move(callback));
    return;
  }
  // No flight in this build: the counters take the amount at once and the level goes on.
  EventComponent::SendEvent(CurrencyChangeEvent::Create(type, static_cast<float>(count) * static_cast<float>(factor)));
  if (flyObject) flyObject->SetActive(false);
  // Runs before this method returns, unlike the callback of an animated flight, so callers must be
  // ready for both.
  if (callback) callback();
}

void GamePanel::PlayGetExtraCoinsAnim(int32_t coinsCount, int32_t factor, eng::Vec3 startPos,
                                      std::function<void()> callback) {
  // Coins and chips differ only in the flight object and the currency passed on.
  PlayExtraFlight(FlyCoins.get(), CurrencyType::Coin, coinsCount, factor, startPos, std::move(callback));
}

void GamePanel::PlayGetExtraChipsAnim(int32_t chipsCount, int32_t factor, eng::Vec3 startPos,
                                      std::function<void()> callback) {
  PlayExtraFlight(FlyChips.get(), CurrencyType::Chip, chipsCount, factor, startPos, std::move(callback));
}
