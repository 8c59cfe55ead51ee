#pragma once
// The one gateway through which the game reads and changes the save archive. It holds no state:
// every operation works on the in-memory archive (ArchiveComponent::Data) and none writes to the
// store (the archive is written when the app loses focus, is paused or quits). Besides the
// accessors it builds the fresh archive, keeps the balances from going below zero through the
// setters, makes a prop count from the configuration on its first read, keeps the rate-us
// bookkeeping when chips arrive, and raises the change events the HUD listens to.
//
// Records handed out (layouts, the saved board, the move list, the guide list, the network
// record) are the archive's own objects; setters store the caller's object by reference.
//
// Before the archive is loaded, or when the stored archive holds no such record, reads yield the
// records' constructor values; writes to a missing sub-record first make it with its constructor
// values; writes without an archive at all are logged and ignored.
#include <cstdint>
#include <memory>
#include <vector>

#include "BaseComponents/Archive/GameArchiveData.h"
#include "Datas/ArchiveData/Enums.h"

class ArchiveDataHelper {
 public:
  // Building the archive.
  static std::shared_ptr<GameArchiveData> InitArchiveData();
  // The place where a loaded archive would be upgraded; returns it unchanged.
  static std::shared_ptr<GameArchiveData> UpdateArchiveData(std::shared_ptr<GameArchiveData> data);
  static std::shared_ptr<CurrencyData> InitCurrencyData();
  // Each prop's starting count is its configured getAmount (a prop without a configuration entry
  // gets no count).
  static std::shared_ptr<PropData> InitPropData();
  static std::shared_ptr<SkinData> InitSkinData();
  static std::shared_ptr<GameLevelData> InitGameLevelData();
  static std::shared_ptr<OthersData> InitOthersData();
  static std::shared_ptr<::NetworkData> InitNetworkData();
  static void ClearOthersData();

  // Currencies. The setters store 0 for a negative value. Sums saturate at the int32 range.
  static int32_t Coin();
  static void SetCoin(int32_t value);
  static int32_t Chip();
  static void SetChip(int32_t value);
  static void AddCurrency(CurrencyType type, int32_t count, bool sendEvent);
  // Coin + count through the setter (never below 0); a purchase passes a negative count.
  static void AddCoins(int32_t count, bool sendEvent);
  // Chip + count directly (no floor), then the after-cash-out rate-us counter.
  static void AddChips(int32_t count, bool sendEvent);
  static void OnAddChips(int32_t count);
  static void ClearCurrency(CurrencyType type, bool sendEvent);

  // Props.
  static int32_t GetPropCount(PropType type);
  // The applied change is 0 for a use (add < 0) while the infinite-prop debug switch is on.
  static void UpdatePropCount(PropType type, int32_t add, bool sendEvent);

  // Skins. Unlock indexes outside the stored array read as locked; setting one is logged and
  // ignored.
  static int32_t ThemeIndex();
  static void SetThemeIndex(int32_t index);
  static int32_t TubeSkinIndex();
  static void SetTubeSkinIndex(int32_t index);
  static int32_t BallSkinIndex();
  static void SetBallSkinIndex(int32_t index);
  static void SetThemeUnlock(int32_t index);
  static void SetTubeSkinUnlock(int32_t index);
  static void SetBallSkinUnlock(int32_t index);
  static bool GetThemeUnlock(int32_t index);
  static bool GetTubeSkinUnlock(int32_t index);
  static bool GetBallSkinUnlock(int32_t index);

  // Level state.
  static int32_t GameLevelId();
  static void SetGameLevelId(int32_t id);
  static std::shared_ptr<::PresetLevelData> PresetLevelData();
  static void SetPresetLevelData(std::shared_ptr<::PresetLevelData> data);
  static void ClearPresetLevelData();
  static std::shared_ptr<::GameLevelRevertData> GameLevelRevertData();
  static void SetGameLevelRevertData(std::shared_ptr<::GameLevelRevertData> data);
  static void ClearLevelRevertData();
  // The saved board's move list; none without a saved board.
  static std::shared_ptr<MoveHistoryList> MoveHistory();
  // Ignored once the current level is won; otherwise makes an empty saved board when there is
  // none and stores the list by reference.
  static void SetMoveHistory(std::shared_ptr<MoveHistoryList> moves);
  static int32_t ChipRewardTimes();  // 0 without a saved board
  static void SetChipRewardTimes(int32_t times);  // as SetMoveHistory
  // Colours of the tubes paid in this level, one entry per tube (empty without a saved board).
  static std::vector<int32_t> RewardedTubeColors();
  static void AddRewardedTubeColor(int32_t color);  // as SetMoveHistory
  static int32_t ChipRewardCount();  // the layout's colour count; 0 without a layout
  static int32_t SettleLeftLevels();
  static void SetSettleLeftLevels(int32_t levels);
  static int32_t GetSettleLeftLevels();  // a new uniform draw from {2, 3}; not stored

  // Server and attribution state.
  static std::shared_ptr<::NetworkData> NetworkData();
  static void SetNetworkData(std::shared_ptr<::NetworkData> data);
  static PlayerGetAttributionStatus AttributionStatus();
  static void SetAttributionStatus(PlayerGetAttributionStatus status);
  static bool IsAttributionPlayer();
  static void SetIsAttributionPlayer(bool on);
  static int64_t LastEndTime();
  static void SetLastEndTime(int64_t time);
  static int32_t TimePeriodIndex();
  static void SetTimePeriodIndex(int32_t index);

  // Other state.
  // The archive's own list (changes to it change the archive); none without an archive.
  static std::vector<GuideStep>* CompletedGuideStepList();
  static void SetCompletedGuideStepList(std::vector<GuideStep> steps);
  static bool NeedShowTerms();
  static void SetNeedShowTerms(bool on);
  static bool NeedShowWithdrawGuide();
  static void SetNeedShowWithdrawGuide(bool on);
  static bool NeedRateUs();
  static void SetNeedRateUs(bool on);
  static bool HaveRated();
  static void SetHaveRated(bool on);
  static bool AdAvaliable();
  static void SetAdAvaliable(bool on);
  static int32_t AdPlaySuccessTimes();
  static void SetAdPlaySuccessTimes(int32_t times);
  static int32_t GuessBallTimes();
  static void SetGuessBallTimes(int32_t times);
  static int32_t GuessBallSuccessTimes();
  static void SetGuessBallSuccessTimes(int32_t times);  // then the ad manager's UpdateUserStatus(true)
  static int32_t GuessBallFailTimes();
  static void SetGuessBallFailTimes(int32_t times);  // then the ad manager's UpdateUserStatus(false)
  static OrganicUserStatus UserStatus();
  static void SetUserStatus(OrganicUserStatus status);
  static int64_t NextGuessBallDate();  // .NET ticks, UTC; 0 is the smallest date
  static void SetNextGuessBallDate(int64_t ticks);
  static bool FirstGetChips();
  static void SetFirstGetChips(bool on);
  static bool NeedRateUsAfterCashout();
  static void SetNeedRateUsAfterCashout(bool on);
  static bool HaveRatedAfterCashout();
  static void SetHaveRatedAfterCashout(bool on);
  static bool FirstCashoutSuccess();
  static void SetFirstCashoutSuccess(bool on);
  static int32_t ChipCountAfterCashout();
  static void SetChipCountAfterCashout(int32_t count);
  static bool NeedRateUsAfterLevelClear();
  static void SetNeedRateUsAfterLevelClear(bool on);
  static bool HaveRatedAfterLevelClear();
  static void SetHaveRatedAfterLevelClear(bool on);

 private:
  // A sub-record to read (its constructor values when missing) or to write (made when missing;
  // none, logged, without an archive).
  static const CurrencyData& CurrencyRead();
  static CurrencyData* CurrencyWrite();
  static const PropData& PropRead();
  static PropData* PropWrite();
  static const SkinData& SkinRead();
  static SkinData* SkinWrite();
  static const GameLevelData& LevelRead();
  static GameLevelData* LevelWrite();
  static const OthersData& OthersRead();
  static OthersData* OthersWrite();
  static const ::NetworkData& NetworkRead();
  static ::NetworkData* NetworkWrite();
};
