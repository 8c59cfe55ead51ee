#include "BaseComponents/Event/EventComponent.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"

void EventComponent::Subscribe(int eventId, const EventHandler& handler) { eventHandlers[eventId].push_back(handler); }

void EventComponent::Unsubscribe(int eventId, const EventHandler& handler) {
  auto it = eventHandlers.find(eventId);
  if (it == eventHandlers.end()) return;
  auto& list = it->second;
  auto h = std::find(list.begin(), list.end(), handler);
  if (h != list.end()) list.erase(h);
  if (list.empty()) eventHandlers.erase(it);
}

void EventComponent::SendEvent(std::shared_ptr<GameEvent> event) {
  if (event) eventQueue.push_back(std::move(event));
}

size_t EventComponent::HandlerCount(int eventId) {
  auto it = eventHandlers.find(eventId);
  return it == eventHandlers.end() ? 0 : it->second.size();
}

void EventComponent::ResetBus() {
  eventHandlers.clear();
  eventQueue.clear();
}

void EventComponent::Dispatch() {
  while (!eventQueue.empty()) {
    std::shared_ptr<GameEvent> event = std::move(eventQueue.front());
    eventQueue.pop_front();
    auto it = eventHandlers.find(event->Id());
    if (it == eventHandlers.end()) continue;
    // A copy: handlers that subscribe or unsubscribe change only later dispatches.
    std::vector<EventHandler> handlers = it->second;
    for (const EventHandler& handler : handlers) {
      try {
        handler(*event);
      } catch (const std::exception& e) {
        // A failing handler ends this pass; what is still queued goes out next frame.
        eng::Log::Error(fmt::format("Event handler failed: {}", e.what()));
        return;
      } catch (...) {
        eng::Log::Error("Event handler failed with an unknown exception");
        return;
      }
    }
  }
}

void EventComponent::Awake() { instance = this; }

void EventComponent::Update() {
  if (instance == this) Dispatch();
}

void EventComponent::OnDestroy() {
  if (instance == this) instance = nullptr;
}
