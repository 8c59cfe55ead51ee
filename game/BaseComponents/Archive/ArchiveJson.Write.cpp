// Writing the archive text. The keys and their order are the stored format: never rename or
// reorder them.
#include <cmath>
#include <nlohmann/json.hpp>

#include "BaseComponents/Archive/ArchiveJson.h"
#include "Datas/ArchiveData/ArchiveDate.h"
#include "engine/core/Log.h"

namespace {

using Json = nlohmann::ordered_json;

// Declared ahead of Record because its unqualified call to Write is resolved among the overloads
// visible at the template. Argument-dependent lookup would search the global namespace of the
// records, not this unnamed one. A new record type passed to Record needs its overload listed
// here.
Json Write(const CurrencyData& d);
Json Write(const PropData& d);
Json Write(const SkinData& d);
Json Write(const PresetLevelData& d);
Json Write(const GameLevelRevertData& d);
Json Write(const GameLevelData& d);
Json Write(const OthersData& d);
Json Write(const CashoutRecordData& d);

// An empty pointer becomes null instead of being dereferenced, so the caller still writes the key.
template <class T>
Json Record(const std::shared_ptr<T>& record) {
  return record ? Write(*record) : Json(nullptr);
}

// Unset and empty stay distinct: nullopt gives null, an empty string gives "".
Json Text(const std::optional<std::string>& s) { return s ? Json(*s) : Json(nullptr); }

// Starts from Json::array() because a default Json is null: an empty list must come out as [], not
// null.
Json IntList(const std::vector<int32_t>& list) {
  Json out = Json::array();
  for (int32_t v : list) out.push_back(v);
  return out;
}

// Each tube keeps its position even when it is empty: tubes holding {1, 2} and {} give
// [{"colors":[1,2]},{"colors":[]}].
Json Tubes(const std::vector<TubeData>& tubes) {
  Json out = Json::array();
  for (const TubeData& tube : tubes) {
    Json t = Json::object();
    t["colors"] = IntList(tube.colors);
    out.push_back(std::move(t));
  }
  return out;
}

// A number the text can hold: NaN and the infinities have no JSON form (they would come back as
// null and make the archive unreadable), so they are stored as 0.
double StorableNumber(double v, const char* field) {
  if (std::isfinite(v)) return v;
  eng::Log::Warningf("Archive field {} holds {}, stored as 0", field, v);
  return 0;
}

// ordered_json keeps keys in the order they are first assigned, so in each of these functions the
// order of the statements is the order in the text. Here Coin precedes Chip.
Json Write(const CurrencyData& d) {
  Json j = Json::object();
  j["Coin"] = d.Coin;
  j["Chip"] = d.Chip;
  return j;
}

Json Write(const PropData& d) {
  Json counts = Json::object();
  // Assigning by key means that two types with the same name would share one entry, the later
  // count replacing the earlier. The entries follow the iteration order of the dictionary.
  for (auto [type, count] : d.propCountDict) counts[std::string(ToString(type))] = count;
  Json j = Json::object();
  j["propCountDict"] = std::move(counts);
  return j;
}

Json Write(const SkinData& d) {
  Json j = Json::object();
  j["ThemeIndex"] = d.ThemeIndex;
  j["TubeSkinIndex"] = d.TubeSkinIndex;
  j["BallSkinIndex"] = d.BallSkinIndex;
  j["ThemeUnlockState"] = IntList(d.ThemeUnlockState);
  j["TubeSkinUnlockState"] = IntList(d.TubeSkinUnlockState);
  j["BallSkinUnlockState"] = IntList(d.BallSkinUnlockState);
  return j;
}

Json Write(const PresetLevelData& d) {
  Json j = Json::object();
  j["tubes"] = Tubes(d.tubes);
  j["ColorCount"] = d.ColorCount;
  return j;
}

// The moves keep the order of the list; a history without moves gives [].
Json Write(const MoveHistoryList& moves) {
  Json out = Json::array();
  for (const MoveRecord& m : moves) {
    Json r = Json::object();
    r["fromTubeIndex"] = m.fromTubeIndex;
    r["toTubeIndex"] = m.toTubeIndex;
    r["movedBallColors"] = IntList(m.movedBallColors);
    out.push_back(std::move(r));
  }
  return out;
}

Json Write(const GameLevelRevertData& d) {
  Json j = Json::object();
  j["tubeDatas"] = Tubes(d.tubeDatas);
  j["AddedEmptyTubeCount"] = d.AddedEmptyTubeCount;
  // Tested here rather than through Record, since the MoveHistoryList overload is not declared
  // ahead of that template. No history gives null, an empty one [].
  j["moveHistory"] = d.moveHistory ? Write(*d.moveHistory) : Json(nullptr);
  j["ChipRewardTimes"] = d.ChipRewardTimes;
  j["RewardedTubeColors"] = IntList(d.RewardedTubeColors);
  return j;
}

Json Write(const GameLevelData& d) {
  Json j = Json::object();
  j["GameLevelId"] = d.GameLevelId;
  j["presetLevelData"] = Record(d.presetLevelData);
  j["gameLevelRevertData"] = Record(d.gameLevelRevertData);
  j["SettleLeftLevels"] = d.SettleLeftLevels;
  return j;
}

Json Write(const OthersData& d) {
  Json steps = Json::array();
  // The enumerator's number is stored, here and for UserStatus below, so renumbering the members
  // would change the meaning of archives already saved.
  for (GuideStep s : d.CompletedGuideStepList) steps.push_back(static_cast<int32_t>(s));
  Json j = Json::object();
  j["CompletedGuideStepList"] = std::move(steps);
  j["NeedShowTerms"] = d.NeedShowTerms;
  j["NeedShowWithdrawGuide"] = d.NeedShowWithdrawGuide;
  j["NeedRateUs"] = d.NeedRateUs;
  j["HaveRated"] = d.HaveRated;
  j["AdAvaliable"] = d.AdAvaliable;
  j["AdPlaySuccessTimes"] = d.AdPlaySuccessTimes;
  j["GuessBallTimes"] = d.GuessBallTimes;
  j["GuessBallSuccessTimes"] = d.GuessBallSuccessTimes;
  j["GuessBallFailTimes"] = d.GuessBallFailTimes;
  j["UserStatus"] = static_cast<int32_t>(d.UserStatus);
  j["NextGuessBallDate"] = ArchiveDate::ToIsoText(d.NextGuessBallDate);
  j["FirstGetChips"] = d.FirstGetChips;
  j["NeedRateUsAfterCashout"] = d.NeedRateUsAfterCashout;
  j["HaveRatedAfterCashout"] = d.HaveRatedAfterCashout;
  j["FirstCashoutSuccess"] = d.FirstCashoutSuccess;
  j["ChipCountAfterCashout"] = d.ChipCountAfterCashout;
  j["NeedRateUsAfterLevelClear"] = d.NeedRateUsAfterLevelClear;
  j["HaveRatedAfterLevelClear"] = d.HaveRatedAfterLevelClear;
  return j;
}

Json Write(const CashoutRecordData& d) {
  Json j = Json::object();
  j["total"] = d.total;
  // A missing list and an empty one are different values: the first is stored as null, the second
  // as []. The key is written either way.
  if (d.list) {
    Json list = Json::array();
    for (const CashoutRecordItemData& item : *d.list) {
      Json r = Json::object();
      // An infinite amount is logged and stored as 0, while the status and date of the same item
      // are still written.
      r["amount"] = StorableNumber(item.amount, "amount");
      r["status"] = item.status;
      r["createDate"] = item.createDate;
      list.push_back(std::move(r));
    }
    j["list"] = std::move(list);
  } else {
    j["list"] = nullptr;
  }
  return j;
}

// The token is never written in the clear: protected, or empty when it cannot be protected.
Json ProtectedToken(const std::optional<std::string>& token, const TokenCodec& codec) {
  // An unset token stays null, apart from the empty string used below for a token that is empty or
  // could not be protected.
  if (!token) return nullptr;
  // Returned before the codec is asked, because protect is specified for non-empty tokens only.
  if (token->empty()) return "";
  // Calling an empty std::function would throw, so a codec without a protect function is treated
  // like one that fails: both leave stored without a value.
  std::optional<std::string> stored = codec.protect ? codec.protect(*token) : std::nullopt;
  if (!stored) {
    eng::Log::Error("The access token cannot be protected (no secure key); it is stored empty");
    return "";
  }
  return *stored;
}

// The one record that needs the codec, which is why it takes a second parameter and cannot go
// through Record.
Json Write(const NetworkData& d, const TokenCodec& codec) {
  Json j = Json::object();
  j["m_api_token"] = ProtectedToken(d.m_api_token, codec);
  j["m_uid"] = Text(d.m_uid);
  j["m_account"] = Text(d.m_account);
  j["m_is_proxy_available"] = d.m_is_proxy_available;
  j["m_is_region_valid"] = d.m_is_region_valid;
  j["m_gaid"] = Text(d.m_gaid);
  j["m_idfv"] = Text(d.m_idfv);
  j["m_idfa"] = Text(d.m_idfa);
  j["m_adjustId"] = Text(d.m_adjustId);
  j["m_player_attribution_status"] = static_cast<int32_t>(d.m_player_attribution_status);
  j["m_is_attribution_player"] = d.m_is_attribution_player;
  j["m_cashout_records"] = Record(d.m_cashout_records);
  j["m_need_refresh_records"] = d.m_need_refresh_records;
  j["m_last_endTime"] = d.m_last_endTime;
  j["m_period_index"] = d.m_period_index;
  return j;
}

}  // namespace

// Builds the whole tree in memory first and turns it into text in one step at the end, so the
// result is a complete document.
std::string ArchiveJson::ToText(const GameArchiveData* data, const TokenCodec& codec) {
  if (data == nullptr) return "null";
  Json j = Json::object();
  j["currencyData"] = Record(data->currencyData);
  j["propData"] = Record(data->propData);
  j["skinData"] = Record(data->skinData);
  j["gameLevelData"] = Record(data->gameLevelData);
  j["othersData"] = Record(data->othersData);
  // Does by hand what Record does for the others, in order to pass the codec on to the token.
  j["networkData"] = data->networkData ? Write(*data->networkData, codec) : Json(nullptr);
  // Bytes that are not UTF-8 (from outside input) become U+FFFD rather than failing the save.
  return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}
