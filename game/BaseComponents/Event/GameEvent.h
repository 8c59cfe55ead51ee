#pragma once
// Event records travel over the bus. Each kind derives from GameEventOf<Kind>, which gives it a
// static EventId made once per run (distinct between kinds) and the Id override.
#include <atomic>

class GameEvent {
 public:
  virtual ~GameEvent() = default;
  virtual int Id() const = 0;

 protected:
  static int NextEventId() {
    static std::atomic<int> next{1};
    return next++;
  }
};

template <class Kind>
class GameEventOf : public GameEvent {
 public:
  static int EventId() {
    static const int id = NextEventId();
    return id;
  }
  int Id() const override { return EventId(); }
};
