/*
 * Carries input from SDL to component handlers. OnEvent converts events to canvas units and queues
 * them, Poll turns pending keys and text into this frame's, and DispatchInput hands the queued
 * pointer events to Handle in arrival order. Each pressed pointer has an entry in pointers_ from
 * its press to its release, which remembers the nodes that took the press and the drag. Handlers
 * may change the tree at any point, so nodes are held through Ref and read again after handlers
 * have run.
 */
#include "engine/input/InputSystem.h"

#include <SDL.h>

#include "engine/core/Node.h"
#include "engine/input/PointerHandlers.h"
#include "engine/render/Screen.h"
#include "engine/ui/Graphic.h"

namespace eng {
namespace {

// The first node from `start` up that has a component of interface I.
template <class I>
Node* FindHandler(Node* start) {
  for (Node* n = start; n; n = n->parent())
    for (auto& c : n->components())
      if (dynamic_cast<I*>(c.get()) && !c->IsDestroyRequested()) {
        // A component that is not a Behaviour has no enabled state and counts as enabled. A node
        // whose only handlers are disabled is passed over, and the search goes on to its parent.
        auto* b = dynamic_cast<Behaviour*>(c.get());
        if (!b || b->isActiveAndEnabled()) return n;
      }
  return nullptr;
}

// Calls fn on every enabled component of `node` implementing I. Components added by a handler
// are not called this time.
template <class I, class F>
void Send(Node* node, F&& fn) {
  if (!node) return;
  // The targets are gathered before any call, because a handler may add or remove components and
  // upset a loop over the live list. Each one is checked again just before its call, as an earlier
  // handler may have destroyed or disabled it.
  std::vector<Ref<Component>> targets;
  for (auto& c : node->components())
    if (dynamic_cast<I*>(c.get())) targets.emplace_back(c.get());
  for (auto& t : targets) {
    Component* c = t.get();
    if (!c || c->IsDestroyRequested()) continue;
    auto* b = dynamic_cast<Behaviour*>(c);
    if (b && !b->isActiveAndEnabled()) continue;
    fn(*dynamic_cast<I*>(c));
  }
}

Key MapKey(SDL_Keycode k) {
  switch (k) {
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_DELETE: return Key::Delete;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_HOME: return Key::Home;
    case SDLK_END: return Key::End;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::Return;
    case SDLK_ESCAPE: return Key::Escape;
    case SDLK_TAB: return Key::Tab;
    case SDLK_a: return Key::A;
    case SDLK_c: return Key::C;
    case SDLK_v: return Key::V;
    case SDLK_x: return Key::X;
    case SDLK_F1: return Key::F1;
    case SDLK_BACKQUOTE: return Key::Backquote;
    default: return Key::Unknown;
  }
}

}  // namespace

InputSystem::InputSystem() = default;
InputSystem::~InputSystem() = default;

Vec2 InputSystem::MouseToCanvas(int windowId, int x, int y) const {
  // Mouse coordinates are in window points; the canvas maps onto output pixels (high DPI).
  float sx = 1, sy = 1;
  // For a window 800 points wide with 1600 output pixels, sx is 2, so x = 100 becomes 200 before
  // the canvas mapping. Without a window the factors stay 1.
  if (SDL_Window* w = SDL_GetWindowFromID(windowId)) {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(w, &ww, &wh);
    if (ww > 0 && wh > 0) sx = static_cast<float>(Screen::width()) / ww, sy = static_cast<float>(Screen::height()) / wh;
  }
  return Screen::WindowToCanvas({x * sx, y * sy});
}

// Gives a finger the lowest pointer id not in use: with ids 0 and 1 held, lifting the first finger
// frees 0 for the next one. The result -2 means the finger is ignored; -1 could not serve, being
// the mouse's id. A finger refused at touch-down is not recorded, so its later motion and lift are
// ignored too.
int InputSystem::FingerSlot(long long fingerId, bool create) {
  if (auto it = fingers_.find(fingerId); it != fingers_.end()) return it->second;
  if (!create) return -2;
  App* app = App::Current();
  bool multi = !app || app->multiTouchEnabled();
  if (!multi && !fingers_.empty()) return -2;  // only the first finger counts
  int slot = 0;
  for (bool taken = true; taken; ++slot) {
    taken = false;
    for (auto& [f, s] : fingers_) taken = taken || s == slot;
    if (!taken) break;
  }
  fingers_[fingerId] = slot;
  return slot;
}

void InputSystem::OnEvent(const SDL_Event& e) {
  auto& q = Input::s_queue;
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // SDL can also report touches as mouse events; those are skipped here because the finger
      // events already deliver them.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      q.push_back({e.type == SDL_MOUSEBUTTONDOWN ? PointerAction::Press : PointerAction::Release, -1,
                   MouseToCanvas(e.button.windowID, e.button.x, e.button.y), {}});
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      q.push_back({PointerAction::Move, -1, MouseToCanvas(e.motion.windowID, e.motion.x, e.motion.y), {}});
      break;
    case SDL_MOUSEWHEEL: {
      int mx = 0, my = 0;
      SDL_GetMouseState(&mx, &my);
      q.push_back({PointerAction::Scroll, -1, MouseToCanvas(e.wheel.windowID, mx, my),
                   {static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)}});
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      int slot = FingerSlot(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
      if (slot < 0) break;
      // SDL gives finger positions as fractions of the window, so they are scaled to output pixels
      // first: 0.5 on a width of 1080 is 540.
      Vec2 pos = Screen::WindowToCanvas({e.tfinger.x * Screen::width(), e.tfinger.y * Screen::height()});
      PointerAction a = e.type == SDL_FINGERDOWN ? PointerAction::Press
                        : e.type == SDL_FINGERUP ? PointerAction::Release
                                                 : PointerAction::Move;
      q.push_back({a, slot, pos, {}});
      // The finger is forgotten only after its release is queued, as the release still needs its
      // slot.
      if (e.type == SDL_FINGERUP) fingers_.erase(e.tfinger.fingerId);
      break;
    }
    case SDL_KEYDOWN: {
      Key k = MapKey(e.key.keysym.sym);
      if (k == Key::Unknown) break;
      int mods = ((e.key.keysym.mod & KMOD_SHIFT) ? ModShift : 0) | ((e.key.keysym.mod & KMOD_CTRL) ? ModCtrl : 0) |
                 ((e.key.keysym.mod & KMOD_ALT) ? ModAlt : 0);
      Input::s_pendingKeys.push_back({k, mods});
      break;
    }
    case SDL_TEXTINPUT:
      Input::s_pendingText += e.text.text;
      break;
    default:
      break;
  }
}

void InputSystem::Poll() {
  // What arrived since the last frame becomes this frame's keys and text.
  Input::s_keys.swap(Input::s_pendingKeys);
  // After the swap the pending buffer holds the previous frame's keys; without clearing they would
  // come back next frame.
  Input::s_pendingKeys.clear();
  Input::s_text.swap(Input::s_pendingText);
  Input::s_pendingText.clear();
}

void InputSystem::DispatchInput() {
  if (Input::s_queue.empty()) return;
  std::vector<PointerInput> queue;
  // Taking the queue away first lets handlers inject events during dispatch: these land in the
  // empty shared queue and wait for the next dispatch.
  queue.swap(Input::s_queue);
  for (const PointerInput& in : queue) Handle(in);
  int down = 0;
  for (auto& [id, p] : pointers_) down += p.pointerPress.WasSet() || p.pointerDrag.WasSet() ? 1 : 0;
  Input::s_downCount = down;
}

Node* InputSystem::HitNode(Vec2 pos) {
  // Handlers may change the tree; the hit list is rebuilt for each event that needs it.
  UiCollector::Collect(items_);
  Graphic* g = UiCollector::TopHit(items_, pos);
  return g ? g->node() : nullptr;
}

void InputSystem::Handle(const PointerInput& in) {
  if (in.action == PointerAction::Scroll) {
    Scroll(in.position, in.scroll);
    return;
  }
  auto it = pointers_.find(in.pointerId);
  if (in.action == PointerAction::Press) {
    if (it != pointers_.end()) Release(it->second, in.position);  // a lost release
    PointerEventData& p = pointers_[in.pointerId];
    p = {};
    p.pointerId = in.pointerId;
    Press(p, in.position);
    return;
  }
  if (it == pointers_.end()) return;  // a move or release without a press
  if (in.action == PointerAction::Move) {
    Move(it->second, in.position);
  } else {
    Release(it->second, in.position);
    pointers_.erase(it);
  }
}

void InputSystem::Press(PointerEventData& p, Vec2 pos) {
  Node* hit = HitNode(pos);
  p.position = p.pressPosition = pos;
  p.delta = {};
  p.hitNode = hit;
  p.eligibleForClick = true;
  p.dragging = false;
  Node* sel = Input::selected();
  // A press outside the selected node and its descendants clears the selection, and does so before
  // the press handlers run, so a handler can select a new node.
  if (sel && !(hit && (hit == sel || hit->IsChildOf(sel)))) Input::SetSelected(nullptr);
  Ref<Node> hitRef(hit);  // a handler may destroy what was hit
  Node* press = FindHandler<IPointerDownHandler>(hit);
  if (press) {
    // Set before the handlers are called, so they can already read it from the event.
    p.pointerPress = press;
    Send<IPointerDownHandler>(press, [&](IPointerDownHandler& h) { h.OnPointerDown(p); });
  } else {
    // With no press handler up the chain, the nearest click handler is remembered instead, so that
    // Release can still match it for a click.
    press = FindHandler<IPointerClickHandler>(hit);
    p.pointerPress = press;
  }
  Node* drag = FindHandler<IDragHandler>(hitRef.get());
  p.pointerDrag = drag;
  if (drag) Send<IInitializePotentialDragHandler>(drag, [&](auto& h) { h.OnInitializePotentialDrag(p); });
}

void InputSystem::Move(PointerEventData& p, Vec2 pos) {
  p.delta = pos - p.position;
  p.position = pos;
  Node* drag = p.pointerDrag.get();
  if (!drag) return;
  // Straight-line distance from the press point, not the path travelled: with the default
  // threshold of 20, going from (100,100) to (112,116) gives an offset of (12,16), length 20, and
  // starts the drag. Without a drag target this is not reached, and the press stays eligible for a
  // click however far it moves.
  if (!p.dragging && (pos - p.pressPosition).Length() >= Input::dragThreshold) {
    p.dragging = true;
    p.eligibleForClick = false;
    Send<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(p); });
    // A drag taken by another object ends the press (a button under a scrolled list).
    Node* press = p.pointerPress.get();
    if (press && press != drag) {
      Send<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(p); });
      p.pointerPress.reset();
    }
  }
  // The move that starts a drag also delivers the first OnDrag. The target is read again because
  // OnBeginDrag may have destroyed it.
  if (p.dragging && p.pointerDrag.get()) Send<IDragHandler>(p.pointerDrag.get(), [&](IDragHandler& h) { h.OnDrag(p); });
}

void InputSystem::Release(PointerEventData& p, Vec2 pos) {
  // A release at a new position counts as a move first, so a press and a distant release with no
  // move between them still become a drag and not a click.
  if (!(pos == p.position)) Move(p, pos);
  p.position = pos;
  Ref<Node> hit = HitNode(pos);
  p.hitNode = hit;
  Node* press = p.pointerPress.get();
  if (press) Send<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(p); });
  // OnPointerUp may have destroyed the node, so it is fetched again before the click test.
  press = p.pointerPress.get();
  Node* click = FindHandler<IPointerClickHandler>(hit.get());
  // The nearest click handler under the release point must be the very node that took the press;
  // sliding onto another button before letting go clicks neither.
  if (press && click == press && p.eligibleForClick)
    Send<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(p); });
  if (p.dragging && p.pointerDrag.get())
    Send<IEndDragHandler>(p.pointerDrag.get(), [&](IEndDragHandler& h) { h.OnEndDrag(p); });
  p.pointerPress.reset();
  p.pointerDrag.reset();
  p.dragging = false;
}

void InputSystem::Scroll(Vec2 pos, Vec2 steps) {
  Node* target = FindHandler<IScrollHandler>(HitNode(pos));
  if (!target) return;
  // A wheel step uses an event of its own, so a press or drag in progress keeps its state.
  PointerEventData p;
  p.position = pos;
  p.scrollDelta = steps;
  Send<IScrollHandler>(target, [&](IScrollHandler& h) { h.OnScroll(p); });
}

}  // namespace eng
