#pragma once
// Chips that a new chip period turned into cash. A "quota" reply that starts a new period sets the
// chip count to the server's, usually lower: the chips the server counted became dollars in the
// balance. The reply records that here, and the HUD tells the player once it is on screen
// ("3379 chips became $33.79"), so chips never vanish without a word. In memory only.
#include <cstdint>
#include <optional>
#include <string>

class ChipConversion {
 public:
  // What a "quota" reply changed: the stored period end before it, the chip count before and after,
  // and the balance before (none when this run had not read one yet) and after.
  static void OnQuota(int64_t lastEndTime, int64_t endTime, int32_t chipsBefore, int32_t chipsAfter,
                      std::optional<double> amountBefore, double amountAfter);
  // The notice waiting to be shown, taken (empty when there is none).
  static std::string TakeNotice();
  static bool HasNotice() { return pending_.has_value(); }
  static std::string NoticeText(int32_t chips, std::optional<double> dollars);
  static void Reset() { pending_.reset(); }

 private:
  struct Pending {
    int32_t chips = 0;
    std::optional<double> dollars;
  };
  static inline std::optional<Pending> pending_;
};
