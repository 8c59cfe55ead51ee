/*
 * Builds panels from nested nodes and dresses them with sprites that arrive later. A builder calls
 * BeginPanel, then AddBackdrop, then AddWindow, since child order follows creation order, and
 * hangs buttons and labels on the window it gets back. Each part gets its plain colour at once
 * through UseSprite or UseAtlasSprite, which start LoadSprite as a task owned by the image. When
 * the sprite arrives, LoadSprite replaces the plain look and runs the part's callback.
 */
#include "UIElements/PanelKit.h"

#include <memory>

#include "BaseComponents/Resource/ResourceComponent.h"
#include "BaseComponents/SpriteAtlas/SpriteAtlasComponent.h"
#include "BaseComponents/UIAdapt/SafeAreaAdapter.h"
#include "UIElements/FitText.h"
#include "UIElements/ScaleButton.h"
#include "engine/core/Node.h"
#include "engine/task/Tasks.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

// The strings are taken by value because the coroutine outlives the caller's arguments, and the
// image is held as a Ref because it may be destroyed during the waits; it is looked up again only
// after the last one.
eng::Task<void> LoadSprite(eng::Ref<eng::Image> image, std::string atlas, std::string spriteName, bool sliced,
                           std::function<void()> onLoaded, bool tint) {
  // Panels built with the loading scene ask before the package is open: they wait for it, and keep
  // their plain colours until then.
  while (ResourceComponent::Instance && !ResourceComponent::Instance->isInitialized) co_await eng::NextFrame();
  auto sprite = co_await SpriteAtlasComponent::GetSprite(atlas, spriteName);
  eng::Image* target = image.get();
  if (!sprite || !target) co_return;
  target->setSprite(sprite);
  // Slicing needs a border, so a sprite without one is drawn simple even when the caller asked for
  // slicing.
  target->setType(sliced && !sprite->border.IsZero() ? eng::Image::Type::Sliced : eng::Image::Type::Simple);
  // White removes the fallback's tint but keeps its opacity: the window shadow, black at 0.18,
  // ends as an untinted sprite at 0.18.
  if (!tint) target->setColor(eng::Color::White().WithAlpha(target->alpha()));
  // Runs last, so a callback can still override the colour set above; it does not run when no
  // sprite arrives.
  if (onLoaded) onLoaded();
}

// The position is the offset of the node's centre from the parent's centre.
eng::Node* Child(eng::Node* parent, const std::string& name, eng::Vec2 size, eng::Vec2 position = {}) {
  eng::Node* node = eng::Node::Create(name, parent);
  node->rect().SetCentered(size, position);
  return node;
}

}  // namespace

void PanelKit::UseSprite(eng::Image* image, const std::string& spriteName, eng::Color fallback, bool sliced,
                         std::function<void()> onLoaded, bool tintWithFallback) {
  if (!image) return;
  image->setColor(fallback);
  // Without the atlas service onLoaded is dropped too, so whatever it would hide or reveal stays
  // as built.
  if (!SpriteAtlasComponent::Instance) return;
  eng::Tasks::Start(LoadSprite(image, kAtlas, spriteName, sliced, std::move(onLoaded), tintWithFallback), image,
                    "PanelKit sprite " + spriteName);
}

void PanelKit::UseAtlasSprite(eng::Image* image, const std::string& atlas, const std::string& spriteName,
                              eng::Color fallback) {
  if (!image) return;
  image->setColor(fallback);
  if (!SpriteAtlasComponent::Instance) return;
  eng::Tasks::Start(LoadSprite(image, atlas, spriteName, false, {}, false), image, "PanelKit sprite " + spriteName);
}

eng::Image* PanelKit::AddImage(eng::Node* node) { return node->GetOrAddComponent<eng::Image>(); }

eng::Node* PanelKit::BeginPanel(eng::Node* parent, const std::string& name) {
  eng::Node* panel = eng::Node::Create(name, parent);
  panel->SetActive(false);
  panel->rect().SetStretched();
  return panel;
}

eng::Image* PanelKit::AddBackdrop(eng::Node* panel) {
  eng::Node* mask = eng::Node::Create("BgMask", panel);
  mask->rect().SetStretched();
  eng::Image* image = AddImage(mask);
  image->setColor(eng::Color::Black());  // a plain fill; PopPanel sets its opacity
  return image;
}

// The parts are created from back to front: shadow, card, ribbon. Anything added to the returned
// window later is drawn over them.
eng::Node* PanelKit::AddWindow(eng::Node* panel, eng::Vec2 size, const std::string& title, eng::Color ribbon) {
  eng::Node* window = Child(SafeAreaAdapter::CreateSafeArea(panel), "Window", size);
  // The shadow is 30 larger on every side and falls 8 down.
  eng::Node* shadow = Child(window, "Shadow", size + eng::Vec2{60, 60}, {0, -8});
  UseSprite(AddImage(shadow), "Panel_Shadow", eng::Color(0, 0, 0, 0.18f), true);
  // Clicks on the shadow's rim outside the card pass through to the backdrop.
  shadow->GetComponent<eng::Image>()->setRaycastTarget(false);
  eng::Node* card = Child(window, "Bg", size);
  UseSprite(AddImage(card), "Panel_Bg", eng::Color::White(), true);
  // Centred on the card's top edge, so half of its height, 60, rises above the card. For a 900
  // wide window it is 702 wide, which leaves 702 - 2 x 80 = 542 for the title.
  eng::Node* ribbonNode = Child(window, "Ribbon", {size.x * 0.78f, 120}, {0, size.y / 2});
  UseSprite(AddImage(ribbonNode), "Panel_Ribbon", ribbon, true, {}, false);
  eng::Text* label = AddLabel(ribbonNode, "Title", title, kTitleSize, eng::Color::White(), true);
  // The ribbon's folded ends are not for text: the title keeps clear of them and shrinks to fit.
  label->node()->rect().SetStretched(kTitleMargin, 0, kTitleMargin, 6);
  label->setOutline(true, eng::Color(0, 0, 0, 0.25f), 2);
  auto* fit = label->node()->AddComponent<FitText>();
  // The limit and the label's margins must be in place before Fit runs.
  fit->maxSize = kTitleSize;
  fit->Fit();
  return window;
}

ScaleButton* PanelKit::AddCloseButton(eng::Node* window) {
  // The size delta equals the window's size because AddWindow centres it with a fixed size. For
  // 900 x 1200 the button's centre lands at (394, 544), and its edge at 394 + 48 = 442 stays 8
  // inside the card's 450.
  eng::Vec2 half = window->rect().sizeDelta() / 2;
  // In the card's top-right corner, inside the window (and so inside the screen).
  eng::Node* node = Child(window, "CloseBtn", {96, 96}, {half.x - kCloseInset, half.y - kCloseInset});
  eng::Image* image = AddImage(node);
  eng::Text* cross = AddLabel(node, "X", "×", 60, eng::Color::White(), true);
  cross->setRaycastTarget(false);
  // The callback may run long after this method returns, so it holds a Ref and checks it instead
  // of keeping a bare pointer.
  eng::Ref<eng::Node> crossRef(cross->node());
  // The sprite draws its own cross.
  UseSprite(image, "Btn_Close", eng::Color::FromRgb(0xE53935), false, [crossRef] {
    if (eng::Node* n = crossRef.get()) n->SetActive(false);
  });
  auto* button = node->AddComponent<ScaleButton>();
  button->setTargetGraphic(image);
  return button;
}

eng::Color PanelKit::ButtonColor(ButtonStyle style) {
  switch (style) {
    case ButtonStyle::Primary: return eng::Color::FromRgb(0x43A047);
    case ButtonStyle::Ad: return eng::Color::FromRgb(0xFB8C00);
    case ButtonStyle::Secondary: return eng::Color::FromRgb(0x9E9E9E);
  }
  return eng::Color::White();
}

const char* PanelKit::ButtonSprite(ButtonStyle style) {
  switch (style) {
    case ButtonStyle::Primary: return "Btn_Green";
    case ButtonStyle::Ad: return "Btn_Orange";
    case ButtonStyle::Secondary: return "Btn_Grey";
  }
  return "Btn_Grey";
}

ScaleButton* PanelKit::AddButton(eng::Node* parent, const std::string& name, const std::string& label,
                                 ButtonStyle style, eng::Vec2 size, eng::Vec2 position) {
  eng::Node* node = Child(parent, name, size, position);
  eng::Image* image = AddImage(node);
  UseSprite(image, ButtonSprite(style), ButtonColor(style), true);
  float textLeft = 20;
  if (style == ButtonStyle::Ad) {
    // The video mark sits left of the label.
    eng::Node* icon = Child(node, "Icon", {64, 64}, {-size.x / 2 + 60, 0});
    eng::Image* mark = AddImage(icon);
    mark->setRaycastTarget(false);
    // Only the mark's sprite shows; there is no plain stand-in for it.
    eng::Ref<eng::Image> markRef(mark);
    // The clear fallback keeps the mark invisible while it has no sprite. Tinting is kept so that
    // LoadSprite leaves the colour alone, and the callback then turns it opaque white.
    UseSprite(mark, "Icon_Video", eng::Color::Clear(), false, [markRef] {
      if (eng::Image* m = markRef.get()) m->setColor(eng::Color::White());
    }, true);
    // The mark is 64 wide around 60 from the left edge, so it covers 28 to 92 and the label starts
    // 8 after it.
    textLeft = 100;
  }
  eng::Text* text = AddLabel(node, "Text", label, kButtonSize, eng::Color::White(), true);
  text->node()->rect().SetStretched(textLeft, 0, 20, 0);
  text->setRaycastTarget(false);
  auto* button = node->AddComponent<ScaleButton>();
  button->setTargetGraphic(image);
  return button;
}

// The label fills its parent; callers that need margins stretch it again afterwards. It takes no
// raycasts, so a tap on the text of a button reaches the button.
eng::Text* PanelKit::AddLabel(eng::Node* parent, const std::string& name, const std::string& text, float size,
                              eng::Color color, bool bold, eng::TextAnchor alignment) {
  eng::Node* node = eng::Node::Create(name, parent);
  node->rect().SetStretched();
  auto* label = node->AddComponent<eng::Text>();
  label->setText(text);
  label->setFontSize(size);
  label->setBold(bold);
  label->setColor(color);
  label->setAlignment(alignment);
  label->setRaycastTarget(false);
  return label;
}
