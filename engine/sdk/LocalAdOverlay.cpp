/*
 * Builds a full-screen ad from UI nodes and runs its countdown. Create stores the options, Build
 * makes the nodes and Refresh fills in what changes; after that Update lowers remaining_ and calls
 * Refresh until the ad closes. The close button, the texts and the progress fill are all worked
 * out from remaining_. The flags ended_ and closed_ make the countdown-end and close callbacks
 * fire once each, with the end before the close.
 */
#include "engine/sdk/LocalAdOverlay.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace eng {
namespace {

// Above every panel of the game's own Ad layer.
constexpr int kSortingOrder = 30000;

Node* Box(Node* parent, const char* name, Vec2 size, Vec2 pos) {
  Node* n = Node::Create(name, parent);
  n->rect().SetCentered(size, pos);
  return n;
}

Image* Fill(Node* n, Color c) {
  auto* img = n->AddComponent<Image>();
  img->setColor(c);
  return img;
}

Text* Label(Node* parent, const char* name, Vec2 size, Vec2 pos, const std::string& text, float fontSize,
            bool bold, Color color = Color::White()) {
  Node* n = Box(parent, name, size, pos);
  auto* t = n->AddComponent<Text>();
  t->setText(text);
  t->setFontSize(fontSize);
  t->setBold(bold);
  t->setColor(color);
  t->setAlignment(TextAnchor::MiddleCenter);
  // Labels take no taps, so a tap on the text counts for the graphic beneath it, such as the
  // creative or the close button.
  t->setRaycastTarget(false);
  return t;
}

}  // namespace

LocalAdOverlay* LocalAdOverlay::Create(Options options) {
  Node* root = Node::Create("LocalAdOverlay");
  root->DontDestroyOnLoad();
  root->rect().SetStretched();
  auto* canvas = root->AddComponent<Canvas>();
  canvas->setOverrideSorting(true);
  canvas->setSortingLayerName("Ad");
  canvas->setSortingOrder(kSortingOrder);
  auto* overlay = root->AddComponent<LocalAdOverlay>();
  overlay->options_ = std::move(options);
  // Zero or negative seconds become 0, so the ad can be closed at once and the first Update
  // reports the countdown's end.
  overlay->remaining_ = overlay->options_.seconds > 0 ? overlay->options_.seconds : 0;
  // Build reads options_ and Refresh writes to the widgets Build keeps, so both must come after
  // the options are stored, in this order.
  overlay->Build();
  overlay->Refresh();
  return overlay;
}

void LocalAdOverlay::Build() {
  const bool rewarded = options_.format == AdFormat::Rewarded;
  Node* backdrop = Node::Create("Backdrop", node());
  backdrop->rect().SetStretched();
  Fill(backdrop, Color(0.04f, 0.05f, 0.08f, 0.97f));  // takes every tap under the ad

  Color accent = rewarded ? Color(0.984f, 0.549f, 0.0f, 1) : Color(0.224f, 0.286f, 0.671f, 1);
  Node* creative = Box(node(), "Creative", {900, 1240}, {0, 40});
  Fill(creative, accent);
  auto* click = creative->AddComponent<Button>();
  click->setTransition(Selectable::Transition::None);
  // A tap on the creative only reports the click: the ad stays open and the countdown goes on.
  click->onClick().AddListener([this] {
    if (options_.onClick) options_.onClick();
  });
  Node* band = Box(creative, "Band", {900, 360}, {0, 300});
  Fill(band, Color(1, 1, 1, 0.14f))->setRaycastTarget(false);
  Label(creative, "Brand", {860, 160}, {0, 330}, options_.info.networkName, 110, true);
  Label(creative, "Kind", {860, 90}, {0, 60}, rewarded ? "Rewarded video" : "Interstitial", 64, true);
  Label(creative, "Unit", {860, 70}, {0, -60}, "unit " + options_.info.adUnitIdentifier, 40, false);
  Label(creative, "Placement", {860, 70}, {0, -130}, "placement " + options_.info.networkPlacement, 40, false);
  Label(creative, "Revenue", {860, 70}, {0, -200}, fmt::format("pays ${:.4f}", options_.info.revenue), 40, false);
  footerText_ = Label(creative, "Footer", {860, 90}, {0, -480}, "", 44, true);

  Node* tag = Box(node(), "AdTag", {120, 64}, {-430, 760});
  Fill(tag, Color(0.992f, 0.847f, 0.208f, 1))->setRaycastTarget(false);
  Label(tag, "Text", {120, 64}, {0, 0}, "Ad", 40, true, Color(0.216f, 0.278f, 0.31f, 1));

  Node* counter = Box(node(), "Countdown", {130, 130}, {300, 760});
  Fill(counter, Color(1, 1, 1, 0.16f))->setRaycastTarget(false);
  counter_ = counter;
  countdownText_ = Label(counter, "Seconds", {130, 130}, {0, 0}, "", 60, true);

  // How much of the countdown has run, along the creative's bottom edge.
  Node* bar = Box(creative, "Progress", {900, 18}, {0, -611});
  Fill(bar, Color(0, 0, 0, 0.25f))->setRaycastTarget(false);
  Node* fill = Box(bar, "Fill", {900, 18}, {0, 0});
  ring_ = Fill(fill, Color(1, 1, 1, 0.9f));
  ring_->setType(Image::Type::Filled);
  ring_->setFillMethod(Image::FillMethod::Horizontal);
  ring_->setRaycastTarget(false);

  Node* closeNode = Box(node(), "CloseBtn", {130, 130}, {450, 760});
  auto* closeImage = Fill(closeNode, Color(1, 1, 1, 0.92f));
  close_ = closeNode->AddComponent<Button>();
  close_->setTargetGraphic(closeImage);
  // Goes through Close, which tests the countdown again instead of relying on the button's state.
  close_->onClick().AddListener([this] { Close(); });
  Label(closeNode, "X", {130, 130}, {0, 0}, "X", 64, true, Color(0.1f, 0.1f, 0.1f, 1));
}

void LocalAdOverlay::Refresh() {
  const bool rewarded = options_.format == AdFormat::Rewarded;
  // Rounded up, so 4.2 s left shows 5 and 0.3 s shows 1; 0 is reached only when the countdown is
  // over.
  int seconds = static_cast<int>(std::ceil(remaining_));
  if (Text* t = countdownText_.get()) t->setText(seconds > 0 ? std::to_string(seconds) : "");
  // The share already run: with 2 of 5 seconds left, 1 - 2 / 5 = 0.6. A zero length counts as full
  // and avoids the division.
  if (Image* r = ring_.get())
    r->setFillAmount(options_.seconds > 0 ? static_cast<float>(1 - remaining_ / options_.seconds) : 1.0f);
  if (Node* c = counter_.get()) c->SetActive(seconds > 0);
  if (Button* b = close_.get()) {
    b->setInteractable(canClose());
    b->node()->SetActive(canClose());
  }
  if (Text* f = footerText_.get()) {
    if (seconds > 0)
      f->setText(rewarded ? fmt::format("Reward in {} s", seconds) : fmt::format("Close in {} s", seconds));
    else
      f->setText(rewarded ? "Reward granted - tap X to close" : "Tap X to close");
  }
}

void LocalAdOverlay::Update() {
  if (closed_) return;
  if (remaining_ > 0) remaining_ -= Time::unscaledDeltaTime();
  // The last step usually overshoots below zero; setting 0 keeps the fill at exactly 1. ended_ is
  // set before the callback so that a Close made inside it does not report the end again.
  if (remaining_ <= 0 && !ended_) {
    remaining_ = 0;
    ended_ = true;
    if (options_.onCountdownEnd) options_.onCountdownEnd();
    // Tested only in the step where the countdown ends. Update returns after Close because the
    // node has been given up for destruction.
    if (options_.autoClose) {
      Refresh();
      Close();
      return;
    }
  }
  Refresh();
}

// Refuses while the countdown runs and on a second call, so onClose runs at most once.
bool LocalAdOverlay::Close() {
  if (closed_ || !canClose()) return false;
  // Reached when the ad began with 0 seconds and is closed before its first Update: the end is
  // still reported, and before the close.
  if (!ended_) {
    ended_ = true;
    if (options_.onCountdownEnd) options_.onCountdownEnd();
  }
  closed_ = true;
  // Moved into a local because options_ belongs to the overlay being destroyed, while the callback
  // has to run after Destroy.
  auto onClose = std::move(options_.onClose);
  Destroy(node());
  if (onClose) onClose();
  return true;
}

}  // namespace eng
