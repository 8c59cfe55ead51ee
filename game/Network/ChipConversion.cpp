#include "Network/ChipConversion.h"

#include <fmt/format.h>

#include <cmath>

#include "Utils/Utils.h"
#include "engine/core/Log.h"

void ChipConversion::OnQuota(int64_t lastEndTime, int64_t endTime, int32_t chipsBefore, int32_t chipsAfter,
                             std::optional<double> amountBefore, double amountAfter) {
  // Only a change of period converts; the first period seen after installation has nothing behind it.
  if (lastEndTime == 0 || lastEndTime == endTime || chipsAfter >= chipsBefore) return;
  Pending p;
  // Notices not shown yet add up (two periods passed while no HUD was on screen).
  if (pending_) p = *pending_;
  p.chips += chipsBefore - chipsAfter;
  const bool known = amountBefore.has_value() && (!pending_ || pending_->dollars.has_value());
  if (known && amountAfter > *amountBefore) {
    // Cents, as the balance is shown.
    p.dollars = std::round(((p.dollars ? *p.dollars : 0) + amountAfter - *amountBefore) * 100) / 100;
  } else {
    p.dollars.reset();
  }
  pending_ = p;
  eng::Log::Info(NoticeText(p.chips, p.dollars));
}

std::string ChipConversion::NoticeText(int32_t chips, std::optional<double> dollars) {
  if (dollars) return fmt::format("{} chips became {}", chips, Utils::FormatCashText(*dollars));
  return fmt::format("{} chips became cash in your wallet", chips);
}

std::string ChipConversion::TakeNotice() {
  if (!pending_) return "";
  std::string text = NoticeText(pending_->chips, pending_->dollars);
  pending_.reset();
  return text;
}
