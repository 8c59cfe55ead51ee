/*
 * Keeps the shared static input state that InputSystem fills and consumes. Injected pointer events
 * join the same queue as SDL's, while injected keys and text wait in the pending buffers until
 * Poll makes them current. Hit tests, the selected node and the clipboard are answered directly.
 */
#include "engine/input/Input.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiCollector.h"

namespace eng {
namespace {
Ref<Node> g_selected;
}  // namespace

void Input::InjectPress(Vec2 pos, int id) { s_queue.push_back({PointerAction::Press, id, pos, {}}); }
void Input::InjectRelease(Vec2 pos, int id) { s_queue.push_back({PointerAction::Release, id, pos, {}}); }
void Input::InjectMove(Vec2 pos, int id) { s_queue.push_back({PointerAction::Move, id, pos, {}}); }
void Input::InjectClick(Vec2 pos, int id) {
  // The press must be queued first, since a release for a pointer that is not down is dropped at
  // dispatch.
  InjectPress(pos, id);
  InjectRelease(pos, id);
}
void Input::InjectScroll(Vec2 pos, Vec2 steps) { s_queue.push_back({PointerAction::Scroll, -1, pos, steps}); }
void Input::InjectKey(Key key, int mods) { s_pendingKeys.push_back({key, mods}); }
void Input::InjectText(const std::string& utf8) { s_pendingText += utf8; }

Graphic* Input::HitGraphic(Vec2 p) {
  // The items are collected anew on each call, so the answer follows the tree as it is now, at the
  // cost of a full collection.
  std::vector<UiItem> items;
  UiCollector::Collect(items);
  return UiCollector::TopHit(items, p);
}

Node* Input::HitTest(Vec2 p) {
  Graphic* g = HitGraphic(p);
  return g ? g->node() : nullptr;
}

bool Input::GetKeyDown(Key key) {
  return std::any_of(s_keys.begin(), s_keys.end(), [key](const KeyInput& k) { return k.key == key; });
}

Node* Input::selected() { return g_selected.IsUsable() ? g_selected.get() : nullptr; }
void Input::SetSelected(Node* node) { g_selected = node; }

std::string Input::ClipboardText() {
  if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_HasClipboardText()) {
    char* t = SDL_GetClipboardText();
    std::string s = t ? t : "";
    // SDL allocates the returned text, so it is copied and then released with SDL's own function.
    SDL_free(t);
    return s;
  }
  return s_clipboard;
}

void Input::SetClipboardText(const std::string& text) {
  // The in-process copy is kept even when video runs; ClipboardText falls back to it when SDL
  // reports no text.
  s_clipboard = text;
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_SetClipboardText(text.c_str());
}

void Input::Reset() {
  s_queue.clear();
  s_pendingKeys.clear();
  s_keys.clear();
  s_pendingText.clear();
  s_text.clear();
  s_downCount = 0;
  s_clipboard.clear();
  g_selected.reset();
}

}  // namespace eng
