#pragma once
// The event bus: senders post an event record and go on; the bus delivers it in the next frame to
// every handler registered for its kind, in order of registration. "Next frame" holds wherever in
// a frame the event is sent: from a click handler or a Start (which run before the bus's own
// update) as much as from an update, a task or a tween (which run after it). Events that handlers
// post while the bus delivers go out in the same pass.
#include <cstring>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "BaseComponents/Event/GameEvent.h"
#include "engine/core/App.h"
#include "engine/core/Component.h"

// A handler is identified by its target object and its method: two handlers made from the same
// object and method are equal, so the one that subscribed can unsubscribe.
class EventHandler {
 public:
  EventHandler() = default;

  // target->method(event) where method takes const Kind& (the kind subscribed for).
  template <class T, class Kind>
  static EventHandler Make(T* target, void (T::*method)(const Kind&)) {
    EventHandler h;
    h.target_ = target;
    static_assert(sizeof(method) <= sizeof(h.method_));
    std::memcpy(h.method_, &method, sizeof(method));
    h.fn_ = [target, method](const GameEvent& e) { (target->*method)(static_cast<const Kind&>(e)); };
    return h;
  }
  // A free callable with an explicit identity (target and a key of the caller's choice).
  static EventHandler Make(const void* target, int key, std::function<void(const GameEvent&)> fn) {
    EventHandler h;
    h.target_ = target;
    std::memcpy(h.method_, &key, sizeof(key));
    h.fn_ = std::move(fn);
    return h;
  }

  void operator()(const GameEvent& e) const { fn_(e); }
  bool operator==(const EventHandler& o) const {
    return target_ == o.target_ && std::memcmp(method_, o.method_, sizeof(method_)) == 0;
  }

 private:
  const void* target_ = nullptr;
  unsigned char method_[2 * sizeof(void*)] = {};
  std::function<void(const GameEvent&)> fn_;
};

class EventComponent : public eng::Behaviour {
 public:
  static inline EventComponent* instance = nullptr;

  static void Subscribe(int eventId, const EventHandler& handler);
  static void Unsubscribe(int eventId, const EventHandler& handler);
  static void SendEvent(std::shared_ptr<GameEvent> event);

  // Typed conveniences: Subscribe<CurrencyChangeEvent>(this, &Bar::OnCurrencyChange).
  template <class Kind, class T>
  static void Subscribe(T* target, void (T::*method)(const Kind&)) {
    Subscribe(Kind::EventId(), EventHandler::Make(target, method));
  }
  template <class Kind, class T>
  static void Unsubscribe(T* target, void (T::*method)(const Kind&)) {
    Unsubscribe(Kind::EventId(), EventHandler::Make(target, method));
  }

  // Delivers the events queued before this frame began, and those their handlers post (the bus's
  // object runs it once a frame). Outside the frame loop (no app) it delivers everything queued.
  static void Dispatch();
  // The frame loop's mark at the start of every frame: what is queued now is due this frame.
  static void MarkFrameStart();
  static size_t QueuedCount() { return eventQueue.size(); }
  static size_t HandlerCount(int eventId);
  // Empties the map and the queue (a new run, or a test).
  static void ResetBus();

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  static inline std::map<int, std::vector<EventHandler>> eventHandlers;
  static inline std::deque<std::shared_ptr<GameEvent>> eventQueue;
  // How many of the queued events were sent before this frame began; none marked: all of them.
  static inline std::optional<size_t> dueCount;
  std::unique_ptr<eng::FrameSystem> frameMark_;
  eng::App* markedApp_ = nullptr;
};
