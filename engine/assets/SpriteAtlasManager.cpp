/*
 * Keeps one process-wide list of handlers and passes an atlas request to the handler registered
 * last.
 */
#include "engine/assets/SpriteAtlasManager.h"

#include <vector>

namespace eng {

namespace {
struct Entry {
  int id;
  SpriteAtlasManager::Handler handler;
};
std::vector<Entry>& Handlers() {
  static std::vector<Entry> handlers;
  return handlers;
}
int g_nextId = 1;
}  // namespace

int SpriteAtlasManager::AddAtlasRequested(Handler handler) {
  Handlers().push_back({g_nextId, std::move(handler)});
  return g_nextId++;
}

void SpriteAtlasManager::RemoveAtlasRequested(int id) {
  auto& h = Handlers();
  // Ids count up from 1, so removing the same id twice finds nothing the second time.
  std::erase_if(h, [id](const Entry& e) { return e.id == id; });
}

bool SpriteAtlasManager::HasHandler() { return !Handlers().empty(); }

bool SpriteAtlasManager::RequestAtlas(const std::string& tag, Provide provide) {
  if (Handlers().empty()) return false;
  // Copy: a handler may unregister itself while it runs.
  Handler h = Handlers().back().handler;
  // With ids 1 and 2 registered only 2 is called; 1 takes over once 2 is removed.
  h(tag, std::move(provide));
  return true;
}

}  // namespace eng
