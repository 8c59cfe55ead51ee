/*
 * Pins down the timing and order rules of the event bus. Handlers are subscribed through static
 * EventComponent calls, events are queued by SendEvent, and the EventComponent on the "Bus" node
 * hands them out during a later Step. The handlers append text or frame numbers to vectors, so the
 * order of delivery can be compared exactly. Queue and subscriptions are static state, which is
 * why the fixture resets the bus before and after a test.
 */
#include <string>
#include <vector>

#include "BaseComponents/Event/EventComponent.h"
#include "Events/AppNetwork/GetAmountEvent.h"
#include "Events/CurrencyChangeEvent.h"
#include "Events/PlayAdsEvent.h"
#include "Events/PropCountChangeEvent.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "support/CoreFixture.h"

namespace {

// Turns each event into a short text such as "a:1", so one shared vector shows who received what
// and in which order. It does not own out, which must outlive the subscription.
struct Listener {
  std::vector<std::string>* out;
  std::string name;
  void OnCurrency(const CurrencyChangeEvent& e) { out->push_back(name + ":" + std::to_string(static_cast<int>(e.addValue))); }
  void OnProp(const PropCountChangeEvent& e) { out->push_back(name + ":prop" + std::to_string(e.addValue)); }
};

class EventBus : public CoreFixture {
 protected:
  // The reset comes before the component is added, so that a test starts with nothing left over
  // from an earlier one.
  EventBus() {
    EventComponent::ResetBus();
    eng::Node::Create("Bus", Root())->AddComponent<EventComponent>();
  }
  ~EventBus() override { EventComponent::ResetBus(); }
  std::vector<std::string> got;
};

// Ids are what subscriptions are filed under, so two kinds sharing one would reach each other's
// handlers, which cast the event without checking it.
TEST_F(EventBus, KindsHaveDistinctStableIds) {
  EXPECT_NE(CurrencyChangeEvent::EventId(), PropCountChangeEvent::EventId());
  EXPECT_NE(GetAmountEvent::EventId(), PlayAdsEvent::EventId());
  EXPECT_EQ(CurrencyChangeEvent::Create(CurrencyType::Coin, 1)->Id(), CurrencyChangeEvent::EventId());
}

TEST_F(EventBus, DeliversNextFrameInOrderSent) {
  Listener a{&got, "a"};
  EventComponent::Subscribe<CurrencyChangeEvent>(&a, &Listener::OnCurrency);
  EventComponent::SendEvent(CurrencyChangeEvent::Create(CurrencyType::Coin, 1));
  EventComponent::SendEvent(CurrencyChangeEvent::Create(CurrencyType::Chip, 2));
  EXPECT_TRUE(got.empty()) << "sending calls nothing now";
  Step();
  EXPECT_EQ(got, (std::vector<std::string>{"a:1", "a:2"}));
  EventComponent::Unsubscribe<CurrencyChangeEvent>(&a, &Listener::OnCurrency);
}

TEST_F(EventBus, EventWithoutSubscriberIsDropped) {
  EventComponent::SendEvent(PropCountChangeEvent::Create(PropType::Hint, 1));
  Step();
  // The event leaves the queue in the pass that finds no handler for it; it is not kept until
  // someone subscribes.
  EXPECT_EQ(EventComponent::QueuedCount(), 0u);
  Listener a{&got, "a"};
  EventComponent::Subscribe<PropCountChangeEvent>(&a, &Listener::OnProp);
  Step();
  EXPECT_TRUE(got.empty()) << "a dropped event is not delivered to a later subscriber";
}

// Handling 1 queues the prop event behind 2, which was already waiting, so the order is 1, 2,
// prop9. The pass goes on until it reaches the new event, so one Step delivers all three. An event
// sent from outside a handler waits for the next frame instead.
TEST_F(EventBus, EventPostedByHandlerArrivesInTheSamePassAfterQueuedOnes) {
  Listener late{&got, "late"};
  EventComponent::Subscribe<PropCountChangeEvent>(&late, &Listener::OnProp);
  int key = 0;
  EventComponent::Subscribe(CurrencyChangeEvent::EventId(), EventHandler::Make(&key, 1, [&](const GameEvent& e) {
    auto& c = static_cast<const CurrencyChangeEvent&>(e);
    got.push_back("cur:" + std::to_string(static_cast<int>(c.addValue)));
    if (c.addValue == 1) EventComponent::SendEvent(PropCountChangeEvent::Create(PropType::Undo, 9));
  }));
  EventComponent::SendEvent(CurrencyChangeEvent::Create(CurrencyType::Coin, 1));
  EventComponent::SendEvent(CurrencyChangeEvent::Create(CurrencyType::Coin, 2));
  Step();
  EXPECT_EQ(got, (std::vector<std::string>{"cur:1", "cur:2", "late:prop9"}));
}

TEST_F(EventBus, SelfUnsubscribeDuringDispatchKeepsOthers) {
  int key = 0;
  // Declared before it is assigned, so that the lambda can capture it by reference and pass the
  // finished handler to Unsubscribe.
  EventHandler self;
  self = EventHandler::Make(&key, 7, [&](const GameEvent&) {
    got.push_back("self");
    EventComponent::Unsubscribe(CurrencyChangeEvent::EventId(), self);
  });
  EventComponent::Subscribe(CurrencyChangeEvent::EventId(), self);
  Listener other{&got, "other"};
  EventComponent::Subscribe<CurrencyChangeEvent>(&other, &Listener::OnCurrency);
  EventComponent::SendEvent(CurrencyChangeEvent::Create(CurrencyType::Coin, 3));
  EventComponent::SendEvent(CurrencyChangeEvent::Create(CurrencyType::Coin, 4));
  Step();
  // Event 3 reaches self, which removes itself, and then other, which must not be skipped because
  // the list shrank. Event 4 finds just other.
  EXPECT_EQ(got, (std::vector<std::string>{"self", "other:3", "other:4"}));
}

// Subscriptions are not merged: the same listener added twice gets the event twice, and each
// Unsubscribe takes away one entry, so the handler count goes 2, 1, 0. One more call at 0 has no
// effect.
TEST_F(EventBus, DoubleSubscribeNeedsTwoUnsubscribes) {
  Listener a{&got, "a"};
  EventComponent::Subscribe<CurrencyChangeEvent>(&a, &Listener::OnCurrency);
  EventComponent::Subscribe<CurrencyChangeEvent>(&a, &Listener::OnCurrency);
  EventComponent::SendEvent(CurrencyChangeEvent::Create(CurrencyType::Coin, 5));
  Step();
  EXPECT_EQ(got.size(), 2u);
  EventComponent::Unsubscribe<CurrencyChangeEvent>(&a, &Listener::OnCurrency);
  EXPECT_EQ(EventComponent::HandlerCount(CurrencyChangeEvent::EventId()), 1u);
  EventComponent::Unsubscribe<CurrencyChangeEvent>(&a, &Listener::OnCurrency);
  EXPECT_EQ(EventComponent::HandlerCount(CurrencyChangeEvent::EventId()), 0u);
  EventComponent::Unsubscribe<CurrencyChangeEvent>(&a, &Listener::OnCurrency);  // not registered: nothing
}

// Event 1 throws in the first handler, so the second handler misses it and event 2 stays in the
// queue. The next frame carries on with event 2 for both handlers. Event 1 is not sent again,
// which is why "h2:1" is absent from the final list.
TEST_F(EventBus, FailingHandlerEndsThePassAndTheRestGoNextFrame) {
  eng::LogCapture log;
  int key = 0;
  EventComponent::Subscribe(CurrencyChangeEvent::EventId(), EventHandler::Make(&key, 1, [&](const GameEvent& e) {
    auto& c = static_cast<const CurrencyChangeEvent&>(e);
    got.push_back("h1:" + std::to_string(static_cast<int>(c.addValue)));
    if (c.addValue == 1) throw std::runtime_error("handler broke");
  }));
  EventComponent::Subscribe(CurrencyChangeEvent::EventId(), EventHandler::Make(&key, 2, [&](const GameEvent& e) {
    got.push_back("h2:" + std::to_string(static_cast<int>(static_cast<const CurrencyChangeEvent&>(e).addValue)));
  }));
  EventComponent::SendEvent(CurrencyChangeEvent::Create(CurrencyType::Coin, 1));
  EventComponent::SendEvent(CurrencyChangeEvent::Create(CurrencyType::Coin, 2));
  Step();
  EXPECT_EQ(got, (std::vector<std::string>{"h1:1"}));
  EXPECT_TRUE(log.Has(eng::LogLevel::Error, "handler broke"));
  Step();
  EXPECT_EQ(got, (std::vector<std::string>{"h1:1", "h1:2", "h2:2"}));
}

TEST_F(EventBus, NoDispatchWithoutTheBusObject) {
  Listener a{&got, "a"};
  EventComponent::Subscribe<CurrencyChangeEvent>(&a, &Listener::OnCurrency);
  eng::Destroy(Root()->Find("Bus"));
  // Lets the destruction of the bus node take effect before anything is sent.
  Step();
  EventComponent::SendEvent(CurrencyChangeEvent::Create(CurrencyType::Coin, 1));
  Step(3);
  EXPECT_TRUE(got.empty());
  // The static queue accepts events without the component, but nothing empties it, so the event is
  // still waiting after three frames.
  EXPECT_EQ(EventComponent::QueuedCount(), 1u);
}

// Sends an event when it starts, from its update, or from a task, and records the frame it
// sent in.
class Sender : public eng::Behaviour {
 public:
  // Selects the point in the frame at which the event goes out by itself; Send can also be called
  // directly.
  enum class When { Start, Update };
  When when = When::Start;
  // -1 means nothing has been sent yet. Update relies on this to send once and not in every frame.
  int64_t sentFrame = -1;
  int value = 0;
  void Start() override {
    if (when == When::Start) Send();
  }
  void Update() override {
    if (when == When::Update && sentFrame < 0) Send();
  }
  void Send() {
    // Recorded just before sending, so that a delivery frame can be compared with it.
    sentFrame = eng::Time::frameCount();
    EventComponent::SendEvent(CurrencyChangeEvent::Create(CurrencyType::Coin, static_cast<float>(value)));
  }
};

TEST_F(EventBus, AnEventIsDeliveredInTheFrameAfterItWasSentWhereverInTheFrameItWasSent) {
  // The bus updates first; one sender starts (before every update of the frame) and one updates
  // after the bus: both events arrive one frame later, in the order sent.
  std::vector<std::pair<int, int64_t>> deliveries;
  int key = 0;
  EventComponent::Subscribe(CurrencyChangeEvent::EventId(), EventHandler::Make(&key, 1, [&](const GameEvent& e) {
    deliveries.emplace_back(static_cast<int>(static_cast<const CurrencyChangeEvent&>(e).addValue),
                            eng::Time::frameCount());
  }));
  // Runs a frame with just the bus, before either sender exists.
  Step();
  auto* fromStart = eng::Node::Create("StartSender", Root())->AddComponent<Sender>();
  fromStart->value = 1;
  auto* fromUpdate = eng::Node::Create("UpdateSender", Root())->AddComponent<Sender>();
  fromUpdate->when = Sender::When::Update;
  fromUpdate->value = 2;
  Step();
  ASSERT_EQ(fromStart->sentFrame, fromUpdate->sentFrame) << "both sent in the same frame";
  EXPECT_TRUE(deliveries.empty()) << "nothing arrives in the frame it was sent in";
  Step();
  // Had the bus handed out whatever was queued when it updated, the event from Start would have
  // arrived one frame before the one from Update. Both are expected in sentFrame + 1.
  EXPECT_EQ(deliveries, (std::vector<std::pair<int, int64_t>>{{1, fromStart->sentFrame + 1},
                                                               {2, fromStart->sentFrame + 1}}));
  // A later event still queues behind one that was held over a frame.
  EventComponent::SendEvent(CurrencyChangeEvent::Create(CurrencyType::Coin, 3));
  // The sender still holds value 1, so this event follows the 3 and must arrive after it. Together
  // with the first two that makes 4 deliveries.
  fromStart->Send();
  Step();
  EXPECT_EQ(deliveries.size(), 4u);
  EXPECT_EQ(deliveries[2].first, 3);
  EXPECT_EQ(deliveries[3].first, 1);
}

}  // namespace
