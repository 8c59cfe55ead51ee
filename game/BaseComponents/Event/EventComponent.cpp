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
  dueCount.reset();
}

void EventComponent::MarkFrameStart() { dueCount = eventQueue.size(); }

void EventComponent::Dispatch() {
  // Events sent earlier in this frame wait for the next one, in the order they were sent and ahead
  // of anything sent later.
  std::deque<std::shared_ptr<GameEvent>> held;
  if (dueCount && *dueCount < eventQueue.size()) {
    held.assign(std::make_move_iterator(eventQueue.begin() + static_cast<std::ptrdiff_t>(*dueCount)),
                std::make_move_iterator(eventQueue.end()));
    eventQueue.resize(*dueCount);
  }
  dueCount.reset();
  struct Requeue {
    std::deque<std::shared_ptr<GameEvent>>& held;
    ~Requeue() {
      for (auto& e : held) eventQueue.push_back(std::move(e));
    }
  } requeue{held};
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

namespace {
// Marks the start of every frame for the bus (step 1 of the frame, before input).
class BusFrameMark final : public eng::FrameSystem {
 public:
  void Poll() override { EventComponent::MarkFrameStart(); }
};
}  // namespace

void EventComponent::Awake() {
  instance = this;
  if (eng::App* app = eng::App::Current()) {
    frameMark_ = std::make_unique<BusFrameMark>();
    app->AddSystem(frameMark_.get());
    markedApp_ = app;
  }
}

void EventComponent::Update() {
  if (instance == this) Dispatch();
}

void EventComponent::OnDestroy() {
  if (markedApp_ && markedApp_ == eng::App::Current()) markedApp_->RemoveSystem(frameMark_.get());
  markedApp_ = nullptr;
  if (instance == this) {
    instance = nullptr;
    dueCount.reset();
  }
}
