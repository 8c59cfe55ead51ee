// Plain accessors over the guide, terms, rate-us, ad and guess-ball state.
#include "Helpers/ArchiveDataHelper/ArchiveDataHelper.h"
#include "Helpers/ArchiveDataHelper/ArchiveDataHooks.h"

// Uses OthersWrite even for callers that only read, because the result points at the archive's own
// list and can change it. Null when there is no record to write to, so check it before use, and do
// not keep it beyond the life of that record.
std::vector<GuideStep>* ArchiveDataHelper::CompletedGuideStepList() {
  OthersData* d = OthersWrite();
  return d ? &d->CompletedGuideStepList : nullptr;
}

// Replaces the whole list: steps missing from the new one no longer count as done. To add a single
// step, append to the list that CompletedGuideStepList returns.
void ArchiveDataHelper::SetCompletedGuideStepList(std::vector<GuideStep> steps) {
  if (OthersData* d = OthersWrite()) d->CompletedGuideStepList = std::move(steps);
}

bool ArchiveDataHelper::NeedShowTerms() { return OthersRead().NeedShowTerms; }
// Like the other setters here, it silently does nothing to the record when OthersWrite gives null.
void ArchiveDataHelper::SetNeedShowTerms(bool on) {
  if (OthersData* d = OthersWrite()) d->NeedShowTerms = on;
}

bool ArchiveDataHelper::NeedShowWithdrawGuide() { return OthersRead().NeedShowWithdrawGuide; }
void ArchiveDataHelper::SetNeedShowWithdrawGuide(bool on) {
  if (OthersData* d = OthersWrite()) d->NeedShowWithdrawGuide = on;
}

bool ArchiveDataHelper::NeedRateUs() { return OthersRead().NeedRateUs; }
void ArchiveDataHelper::SetNeedRateUs(bool on) {
  if (OthersData* d = OthersWrite()) d->NeedRateUs = on;
}

bool ArchiveDataHelper::HaveRated() { return OthersRead().HaveRated; }
void ArchiveDataHelper::SetHaveRated(bool on) {
  if (OthersData* d = OthersWrite()) d->HaveRated = on;
}

bool ArchiveDataHelper::AdAvaliable() { return OthersRead().AdAvaliable; }
void ArchiveDataHelper::SetAdAvaliable(bool on) {
  if (OthersData* d = OthersWrite()) d->AdAvaliable = on;
}

int32_t ArchiveDataHelper::AdPlaySuccessTimes() { return OthersRead().AdPlaySuccessTimes; }
// Stored as given, with no lower limit, and it is a total rather than an increment.
void ArchiveDataHelper::SetAdPlaySuccessTimes(int32_t value) {
  if (OthersData* d = OthersWrite()) d->AdPlaySuccessTimes = value;
}

int32_t ArchiveDataHelper::GuessBallTimes() { return OthersRead().GuessBallTimes; }
void ArchiveDataHelper::SetGuessBallTimes(int32_t value) {
  if (OthersData* d = OthersWrite()) d->GuessBallTimes = value;
}

int32_t ArchiveDataHelper::GuessBallSuccessTimes() { return OthersRead().GuessBallSuccessTimes; }
// Takes the new total, so a third success is passed as 3. The value is stored before the hook
// runs, so the hook can already read it through GuessBallSuccessTimes. Every call runs an
// installed hook, even one that sets 0.
void ArchiveDataHelper::SetGuessBallSuccessTimes(int32_t value) {
  if (OthersData* d = OthersWrite()) d->GuessBallSuccessTimes = value;
  // The ad manager classifies the user after each guess-ball result.
  if (ArchiveDataHooks::UpdateUserStatus) ArchiveDataHooks::UpdateUserStatus(true);
}

int32_t ArchiveDataHelper::GuessBallFailTimes() { return OthersRead().GuessBallFailTimes; }
void ArchiveDataHelper::SetGuessBallFailTimes(int32_t value) {
  if (OthersData* d = OthersWrite()) d->GuessBallFailTimes = value;
  // The argument tells the hook which counter was written: false for fails, true for successes.
  if (ArchiveDataHooks::UpdateUserStatus) ArchiveDataHooks::UpdateUserStatus(false);
}

OrganicUserStatus ArchiveDataHelper::UserStatus() { return OthersRead().UserStatus; }
// Does not run UpdateUserStatus, so code called by that hook can store its verdict here without
// starting the hook again.
void ArchiveDataHelper::SetUserStatus(OrganicUserStatus status) {
  if (OthersData* d = OthersWrite()) d->UserStatus = status;
}

int64_t ArchiveDataHelper::NextGuessBallDate() { return OthersRead().NextGuessBallDate; }
// Nothing is clamped here; ArchiveDate::ToIsoText limits the range when it writes text. One hour
// is 36000000000 ticks.
void ArchiveDataHelper::SetNextGuessBallDate(int64_t value) {
  if (OthersData* d = OthersWrite()) d->NextGuessBallDate = value;
}

bool ArchiveDataHelper::FirstGetChips() { return OthersRead().FirstGetChips; }
void ArchiveDataHelper::SetFirstGetChips(bool on) {
  if (OthersData* d = OthersWrite()) d->FirstGetChips = on;
}

bool ArchiveDataHelper::NeedRateUsAfterCashout() { return OthersRead().NeedRateUsAfterCashout; }
// OnAddChips counts chips only while this flag and FirstCashoutSuccess are both true. Turning it
// off stops the counting but keeps the total reached so far.
void ArchiveDataHelper::SetNeedRateUsAfterCashout(bool on) {
  if (OthersData* d = OthersWrite()) d->NeedRateUsAfterCashout = on;
}

bool ArchiveDataHelper::HaveRatedAfterCashout() { return OthersRead().HaveRatedAfterCashout; }
void ArchiveDataHelper::SetHaveRatedAfterCashout(bool on) {
  if (OthersData* d = OthersWrite()) d->HaveRatedAfterCashout = on;
}

bool ArchiveDataHelper::FirstCashoutSuccess() { return OthersRead().FirstCashoutSuccess; }
void ArchiveDataHelper::SetFirstCashoutSuccess(bool on) {
  if (OthersData* d = OthersWrite()) d->FirstCashoutSuccess = on;
}

int32_t ArchiveDataHelper::ChipCountAfterCashout() { return OthersRead().ChipCountAfterCashout; }
// OnAddChips adds each gain here and compares the result with RATE_AFTER_CASHOUT_COUNT: 40 stored
// and 10 gained make 50. Setting 0 starts the count over.
void ArchiveDataHelper::SetChipCountAfterCashout(int32_t value) {
  if (OthersData* d = OthersWrite()) d->ChipCountAfterCashout = value;
}

bool ArchiveDataHelper::NeedRateUsAfterLevelClear() { return OthersRead().NeedRateUsAfterLevelClear; }
// Separate from NeedRateUs and the after-cash-out flag, so changing one leaves the others as they
// were.
void ArchiveDataHelper::SetNeedRateUsAfterLevelClear(bool on) {
  if (OthersData* d = OthersWrite()) d->NeedRateUsAfterLevelClear = on;
}

bool ArchiveDataHelper::HaveRatedAfterLevelClear() { return OthersRead().HaveRatedAfterLevelClear; }
void ArchiveDataHelper::SetHaveRatedAfterLevelClear(bool on) {
  if (OthersData* d = OthersWrite()) d->HaveRatedAfterLevelClear = on;
}
