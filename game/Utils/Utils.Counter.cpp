/*
 * Builds tweens that roll a number through a label, and a looping sequence that appends dots to
 * one. The public counters differ only in the formatter they hand to Count, which writes each
 * value to the label. Labels are looked up through an eng::Ref at each write, and a write is
 * skipped when the label is gone.
 */
#include <functional>

#include "BaseComponents/Setting/Motion.h"
#include "Utils/Utils.h"
#include "engine/ui/Text.h"
#include "fmt/format.h"

namespace {

eng::Tween Count(eng::Text* target, int from, int to, float duration, std::function<std::string(int)> format) {
  eng::Ref<eng::Text> ref(target);
  if (Motion::IsReduced()) {
    // Nothing rolls: the label shows its final value at once.
    if (target) target->setText(format(to));
    // Callers still get a tween to chain on: a roll from 0 to 500 becomes 500 to 500 in no time.
    from = to;
    duration = 0;
  }
  return eng::Tween::Counter(from, to, duration,
                             [ref, format = std::move(format)](int value) {
                               if (eng::Text* t = ref.get()) t->setText(format(value));
                             })
      .SetUpdate(true)
      .SetTarget(target);
}

}  // namespace

eng::Tween Utils::DoGoldCounter(eng::Text* target, int fromValue, int endValue, float duration, bool plusMark) {
  return Count(target, fromValue, endValue, duration, [plusMark](int v) { return FormatGoldText(v, plusMark); });
}

eng::Tween Utils::DoCashCounter(eng::Text* target, int fromValue, int endValue, float duration, bool plusMark) {
  return Count(target, fromValue, endValue, duration, [plusMark](int v) { return FormatCashText(v, plusMark); });
}

eng::Tween Utils::DoPercentCounter(eng::Text* target, int fromValue, int endValue, float duration) {
  return Count(target, fromValue, endValue, duration, [](int v) { return fmt::format("{}%", v); });
}

eng::Tween Utils::DoCounter(eng::Text* target, int fromValue, int endValue, const std::string& prefixStr,
                            float duration) {
  return Count(target, fromValue, endValue, duration, [prefixStr](int v) { return fmt::format("{}{}", prefixStr, v); });
}

eng::Sequence Utils::TextAppendPoint(eng::Text* targetText, const std::string& baseStr) {
  eng::Ref<eng::Text> ref(targetText);
  // Each callback owns a copy of its text, since it runs after this function has returned.
  auto set = [ref](std::string text) {
    return [ref, text = std::move(text)] {
      if (eng::Text* t = ref.get()) t->setText(text);
    };
  };
  auto seq = eng::Sequence::Create();
  seq.AppendCallback(set(baseStr)).AppendInterval(0.25f);
  // With base "Wait" one loop shows "Wait", "Wait.", "Wait.." and "Wait..." for 0.25 s each, so it
  // restarts after one second.
  for (int dots = 1; dots <= 3; ++dots) seq.AppendCallback(set(baseStr + std::string(dots, '.'))).AppendInterval(0.25f);
  seq.SetLoops(-1, eng::LoopType::Restart).SetUpdate(true).SetTarget(targetText);
  return seq;
}
