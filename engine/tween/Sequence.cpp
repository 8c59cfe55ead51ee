/*
 * The building interface of a sequence: each call works out a time and passes it to the
 * SequenceCore behind the handle, which checks and stores the step. On an empty handle the calls
 * do nothing, and they return the handle itself so that they chain.
 */
#include "engine/tween/Sequence.h"

#include "engine/tween/SequenceCore.h"

namespace eng {

Sequence Sequence::Create() {
  auto core = std::make_shared<detail::SequenceCore>();
  core->ease = EaseFunctionOf(Ease::Linear);  // the timeline itself runs evenly; its steps ease
  detail::RegisterTween(core);
  return Sequence(core);
}

// The cast relies on core_ holding a SequenceCore, as Create puts there.
detail::SequenceCore* Sequence::seq() const { return static_cast<detail::SequenceCore*>(core_.get()); }

Sequence& Sequence::Append(const Tween& tween) {
  if (auto* s = seq()) s->Insert(s->duration, tween.Core());
  return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
  // After appending tweens of 1 and 2 seconds, lastInsert is 1, so the joined tween starts at 1,
  // not 3.
  if (auto* s = seq()) s->Insert(s->lastInsert, tween.Core());
  return *this;
}

Sequence& Sequence::Insert(float atSeconds, const Tween& tween) {
  if (auto* s = seq()) s->Insert(atSeconds, tween.Core());
  return *this;
}

Sequence& Sequence::Prepend(const Tween& tween) {
  auto* s = seq();
  if (!s || !tween.Core() || tween.Core()->nested || !s->CanChange()) return *this;
  // The insert at 0 also resets lastInsert, so a Join after this runs beside the prepended tween.
  if (s->Shift(tween.Core()->Span())) s->Insert(0, tween.Core());
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  // Only the duration grows; a Join after an interval still starts with the last tween.
  if (auto* s = seq()) s->AddInterval(seconds);
  return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
  if (auto* s = seq()) s->Shift(seconds);
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
  if (auto* s = seq()) s->InsertCallback(s->duration, std::move(fn));
  return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> fn) {
  if (auto* s = seq()) s->InsertCallback(atSeconds, std::move(fn));
  return *this;
}

double Sequence::Duration() const { return core_ ? core_->duration : 0; }

}  // namespace eng
