/*
 * Builds one cup of the guessing game and reports the player's pick. Create lays out back, ball
 * holder and front, and Awake looks them up again by path and locks the button. SetCupInBall then
 * tells the cup whether it holds the ball and unlocks it. A click locks it again, reveals the
 * inside and sends the result as an event, so each new round needs another SetCupInBall.
 */
#include "UIElements/GuessBall/BallCup.h"

#include <string>

#include "Events/GuessBallEvent.h"
#include "BaseComponents/Event/EventComponent.h"
#include "UIElements/PanelKit.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace {

// The cups' colours until their sprites arrive: red, teal, purple.
constexpr eng::Color kCupColors[3] = {eng::Color::FromRgb(0xE53935), eng::Color::FromRgb(0x00897B),
                                      eng::Color::FromRgb(0x8E24AA)};

eng::Image* Part(eng::Node* parent, const char* name, const std::string& sprite, eng::Color fallback) {
  eng::Node* n = eng::Node::Create(name, parent);
  n->rect().SetCentered({220, 240});
  eng::Image* image = PanelKit::AddImage(n);
  PanelKit::UseSprite(image, sprite, fallback);
  return image;
}

}  // namespace

BallCup* BallCup::Create(eng::Node* parent, int style) {
  // Keeps the index inside the three colours: -1 becomes 0 and 7 becomes 2.
  style = style < 0 ? 0 : (style > 2 ? 2 : style);
  eng::Node* cup = eng::Node::Create("Cup_" + std::to_string(style), parent);
  // The cup stays inactive while it is built, because Awake needs Back, Front and BallRoot in
  // place to find them.
  cup->SetActive(false);
  cup->rect().SetCentered({220, 240});
  const std::string prefix = "Cup_" + std::to_string(style);
  eng::Color body = kCupColors[style];
  eng::Image* back = Part(cup, "Back", prefix + "_Back", eng::Color(body.r * 0.7f, body.g * 0.7f, body.b * 0.7f, 1));
  // BallRoot before Front, so a ball inside is drawn behind the cup's front.
  eng::Node* ballRoot = eng::Node::Create("BallRoot", back->node());
  ballRoot->rect().SetCentered({100, 100});
  Part(back->node(), "Front", prefix + "_Front", body)->setRaycastTarget(true);
  auto* button = cup->AddComponent<eng::Button>();
  button->setTargetGraphic(back);
  auto* self = cup->AddComponent<BallCup>();
  cup->SetActive(true);
  return self;
}

void BallCup::Awake() {
  cupBtn = node()->GetComponent<eng::Button>();
  if (eng::Node* n = node()->Find("Back")) back = n->GetComponent<eng::Image>();
  if (eng::Node* n = node()->Find("Back/Front")) front = n->GetComponent<eng::Image>();
  ballRoot = node()->Find("Back/BallRoot");
  if (eng::Button* b = cupBtn.get()) {
    b->setInteractable(false);
    b->onClick().AddListener([this] { OnCupClick(); });
  }
  IsBallIn = false;
  if (eng::Image* i = back.get()) i->setAlpha(1);
  if (eng::Image* i = front.get()) i->setAlpha(1);
}

void BallCup::SetCupInBall(bool isBallinCup) {
  IsBallIn = isBallinCup;
  // Unlocked with or without a ball, since a wrong guess must be clickable too.
  if (eng::Button* b = cupBtn.get()) b->setInteractable(true);
}

void BallCup::Reveal() {
  if (eng::Image* i = back.get()) i->setAlpha(0.6f);
  if (eng::Image* i = front.get()) i->setAlpha(0);
  if (IsBallIn) {
    eng::Node* root = ballRoot.get();
    // The ball is taken to be the first child of the holder; with an empty holder only the cup
    // itself changes.
    if (root && root->childCount() > 0)
      if (auto* ball = root->child(0)->GetComponent<eng::Image>()) ball->setAlpha(0.9f);
  }
}

void BallCup::OnCupClick() {
  // Locked before the event goes out, so one round cannot report this cup twice.
  if (eng::Button* b = cupBtn.get()) b->setInteractable(false);
  eng::Log::Info(std::string("猜球结果：") + (IsBallIn ? "True" : "False"));
  Reveal();
  EventComponent::SendEvent(GuessBallEvent::Create(IsBallIn));
}
