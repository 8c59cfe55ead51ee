// Reading the archive text. Each record starts from its constructor values and takes the keys that
// are present; a key whose value does not fit keeps the constructor value and is noted by its path.
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "BaseComponents/Archive/ArchiveJson.h"
#include "Datas/ArchiveData/ArchiveDate.h"
#include "engine/core/Log.h"

namespace {

using Json = nlohmann::ordered_json;

// Thrown by the value readers when a value has the wrong shape or range. Its text, path first,
// goes unchanged into the list of problems or becomes the error of the whole read.
struct Misfit : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Never returns, so a reader can go on after its check as if the value fits. A bad chip count
// gives "currencyData.Chip: expected a 32-bit whole number".
[[noreturn]] void Fail(const std::string& where, const char* expected) {
  throw Misfit(where + ": expected " + expected);
}

// At the root the path is empty and the key stands alone: "skinData" first, then
// "skinData.ThemeIndex" one level down.
std::string At(const std::string& where, const char* key) { return where.empty() ? key : where + "." + key; }

// What one read collects: the fields that did not fit. Inside a strict record (a level's layout or
// saved board) a misfit is not caught at its field but drops the whole record.
struct ReadState {
  // Not owned: points into the result that FromText is filling, and is null outside a read, when
  // Note drops what it is given.
  std::vector<std::string>* problems = nullptr;
  // A depth rather than a flag, so that leaving an inner strict record would not end the
  // strictness of an outer one.
  int strict = 0;
};

// One state per thread, so reads on different threads do not mix their problems. FromText sets it
// at the start of a read and clears it at the end.
ReadState& State() {
  static thread_local ReadState state;
  return state;
}

void Note(const std::string& problem) {
  if (State().problems) State().problems->push_back(problem);
}

// Calls read(value, path) when obj has the key. A value that does not fit leaves the field as it
// was (its constructor value) and is noted, unless a strict record is being read.
template <class F>
void Field(const Json& obj, const std::string& where, const char* key, F&& read) {
  auto it = obj.find(key);
  // An absent key is no misfit, even in a strict record: the constructor value stays and nothing
  // is noted, so a text written before a field existed still loads without problems.
  if (it == obj.end()) return;
  if (State().strict > 0) {
    read(*it, At(where, key));
    return;
  }
  // The old value survives only because readers convert before they assign: in "d.Chip = Int32(v,
  // p)" the throw comes before the assignment. A reader that assigns first and then fails keeps
  // what it assigned, as the one for Coin does.
  try {
    read(*it, At(where, key));
  } catch (const Misfit& e) {
    Note(e.what());
  }
}

// Reads a record whose fields only make sense together: any misfit inside reaches its field.
template <class F>
auto Strictly(F&& read) {
  // The count drops again in Leave's destructor, also when a Misfit passes through, so the fields
  // after a dropped record are read leniently again. The Field call around Strictly began at depth
  // 0 and is the one that catches the Misfit, notes the inner path and leaves its own field as it
  // was.
  ++State().strict;
  struct Leave {
    ~Leave() { --State().strict; }
  } leave;
  return read();
}

int64_t Integer(const Json& v, const std::string& where, int64_t min, int64_t max, const char* expected) {
  // The parser holds whole numbers of 0 or more as unsigned, so they are compared before the cast:
  // 9223372036854775808 is refused instead of turning negative. Only max is tested here, which is
  // enough while min is 0 or less, as with both callers.
  if (v.is_number_unsigned()) {
    auto u = v.get<uint64_t>();
    if (u > static_cast<uint64_t>(max)) Fail(where, expected);
    return static_cast<int64_t>(u);
  }
  // Numbers held as floating point end here, even 3.0, and so do whole numbers too large for 64
  // bits, which the parser turns into floating point.
  if (!v.is_number_integer()) Fail(where, expected);
  auto i = v.get<int64_t>();
  if (i < min || i > max) Fail(where, expected);
  return i;
}

int32_t Int32(const Json& v, const std::string& where) {
  // The cast cannot lose anything after the range check: 2147483647 passes and 2147483648 is a
  // misfit.
  return static_cast<int32_t>(Integer(v, where, INT32_MIN, INT32_MAX, "a 32-bit whole number"));
}

int64_t Int64(const Json& v, const std::string& where) {
  return Integer(v, where, INT64_MIN, INT64_MAX, "a 64-bit whole number");
}

bool Bool(const Json& v, const std::string& where) {
  // The numbers 1 and 0 are not taken for booleans here, unlike the single settings that
  // ArchiveHelper stores as integers.
  if (!v.is_boolean()) Fail(where, "true or false");
  return v.get<bool>();
}

double Number(const Json& v, const std::string& where) {
  // Whole numbers are welcome too: an amount stored as 5 reads as 5.0.
  if (!v.is_number()) Fail(where, "a number");
  return v.get<double>();
}

std::optional<std::string> NullableText(const Json& v, const std::string& where) {
  // Null is a valid value meaning no text, and stays distinct from an empty text.
  if (v.is_null()) return std::nullopt;
  if (!v.is_string()) Fail(where, "a text or null");
  return v.get<std::string>();
}

const Json& Object(const Json& v, const std::string& where) {
  if (!v.is_object()) Fail(where, "an object");
  return v;
}

// A list field: null leaves it empty.
template <class T, class F>
std::vector<T> List(const Json& v, const std::string& where, F&& element) {
  std::vector<T> out;
  if (v.is_null()) return out;
  if (!v.is_array()) Fail(where, "a list or null");
  out.reserve(v.size());
  // An element that throws drops the whole list, as out is lost and the field is never assigned.
  // Positions in the path count from 0, so the third tube is "tubes[2]".
  for (size_t i = 0; i < v.size(); ++i) out.push_back(element(v[i], where + "[" + std::to_string(i) + "]"));
  return out;
}

std::vector<int32_t> IntList(const Json& v, const std::string& where) { return List<int32_t>(v, where, Int32); }

// Used for the layout and the saved board, both read strictly, so one colour that does not fit
// drops that whole record and not just the tube.
TubeData ReadTube(const Json& v, const std::string& where) {
  TubeData t;
  Field(Object(v, where), where, "colors", [&](const Json& x, const std::string& w) { t.colors = IntList(x, w); });
  return t;
}

std::vector<TubeData> Tubes(const Json& v, const std::string& where) { return List<TubeData>(v, where, ReadTube); }

// A record field: null is no record; an object fills a record made by its constructor.
template <class T, class F>
std::shared_ptr<T> Record(const Json& v, const std::string& where, F&& fill) {
  if (v.is_null()) return nullptr;
  auto record = std::make_shared<T>();
  // Passes a checked object on to the Fill of the record's type, so each Fill can look up keys
  // without testing the shape again.
  fill(Object(v, where), where, *record);
  return record;
}

void Fill(const Json& j, const std::string& w, CurrencyData& d) {
  Field(j, w, "Coin", [&](const Json& v, const std::string& p) {
    d.Coin = Int32(v, p);
    // No balance of coins is below 0: a stored debt is a damaged value, read as none.
    if (d.Coin < 0) {
      // Set before the throw on purpose: Field notes the misfit but undoes nothing. A stored -50
      // becomes 0 coins and still appears among the problems.
      d.Coin = 0;
      Fail(p, "a count of coins of 0 or more");
    }
  });
  Field(j, w, "Chip", [&](const Json& v, const std::string& p) { d.Chip = Int32(v, p); });
}

void Fill(const Json& j, const std::string& w, PropData& d) {
  Field(j, w, "propCountDict", [&](const Json& v, const std::string& p) {
    // The stored counts replace those of the constructor instead of being merged with them; a
    // stored null leaves no counts.
    d.propCountDict.clear();
    if (v.is_null()) return;
    for (const auto& [name, count] : Object(v, p).items()) {
      std::optional<PropType> type = PropTypeFromString(name);
      if (!type) {
        // Only logged, not noted as a problem, so an unknown prop name alone does not make the
        // loader keep the text aside.
        eng::Log::Warningf("Archive {} names no prop: \"{}\" ignored", p, name);
        continue;
      }
      // Caught for each prop, because a Misfit that reached Field would end the loop and lose the
      // props that follow.
      try {
        d.propCountDict[*type] = Int32(count, p + "." + name);
      } catch (const Misfit& e) {
        // That prop's count is made afresh from the configuration on its first read.
        Note(e.what());
      }
    }
  });
}

// The indexes are checked as 32-bit numbers only, not against the unlock lists. In those lists one
// bad entry costs the whole list, while the other fields are still read.
void Fill(const Json& j, const std::string& w, SkinData& d) {
  Field(j, w, "ThemeIndex", [&](const Json& v, const std::string& p) { d.ThemeIndex = Int32(v, p); });
  Field(j, w, "TubeSkinIndex", [&](const Json& v, const std::string& p) { d.TubeSkinIndex = Int32(v, p); });
  Field(j, w, "BallSkinIndex", [&](const Json& v, const std::string& p) { d.BallSkinIndex = Int32(v, p); });
  Field(j, w, "ThemeUnlockState", [&](const Json& v, const std::string& p) { d.ThemeUnlockState = IntList(v, p); });
  Field(j, w, "TubeSkinUnlockState", [&](const Json& v, const std::string& p) { d.TubeSkinUnlockState = IntList(v, p); });
  Field(j, w, "BallSkinUnlockState", [&](const Json& v, const std::string& p) { d.BallSkinUnlockState = IntList(v, p); });
}

void Fill(const Json& j, const std::string& w, PresetLevelData& d) {
  Field(j, w, "tubes", [&](const Json& v, const std::string& p) { d.tubes = Tubes(v, p); });
  Field(j, w, "ColorCount", [&](const Json& v, const std::string& p) { d.ColorCount = Int32(v, p); });
}

MoveRecord ReadMove(const Json& v, const std::string& where) {
  // Starts as a move from tube 0 to tube 0 without balls; keys that are absent keep these values.
  MoveRecord m(0, 0, {});
  const Json& j = Object(v, where);
  Field(j, where, "fromTubeIndex", [&](const Json& x, const std::string& p) { m.fromTubeIndex = Int32(x, p); });
  Field(j, where, "toTubeIndex", [&](const Json& x, const std::string& p) { m.toTubeIndex = Int32(x, p); });
  Field(j, where, "movedBallColors", [&](const Json& x, const std::string& p) { m.movedBallColors = IntList(x, p); });
  return m;
}

void Fill(const Json& j, const std::string& w, GameLevelRevertData& d) {
  Field(j, w, "tubeDatas", [&](const Json& v, const std::string& p) { d.tubeDatas = Tubes(v, p); });
  Field(j, w, "AddedEmptyTubeCount", [&](const Json& v, const std::string& p) { d.AddedEmptyTubeCount = Int32(v, p); });
  Field(j, w, "moveHistory", [&](const Json& v, const std::string& p) {
    // Null gives no history object at all, whereas an empty list gives an object with no moves in
    // it.
    d.moveHistory = v.is_null() ? nullptr : std::make_shared<MoveHistoryList>(List<MoveRecord>(v, p, ReadMove));
  });
  Field(j, w, "ChipRewardTimes", [&](const Json& v, const std::string& p) { d.ChipRewardTimes = Int32(v, p); });
  Field(j, w, "RewardedTubeColors", [&](const Json& v, const std::string& p) { d.RewardedTubeColors = IntList(v, p); });
}

void Fill(const Json& j, const std::string& w, GameLevelData& d) {
  Field(j, w, "GameLevelId", [&](const Json& v, const std::string& p) {
    d.GameLevelId = Int32(v, p);
    // Only negative values are changed: -3 becomes 1 with a note, while a stored 0 stays 0.
    if (d.GameLevelId < 0) {
      // Levels count from 1 (0: none started yet).
      d.GameLevelId = 1;
      Note(p + ": a level below 1, read as 1");
    }
  });
  Field(j, w, "presetLevelData", [&](const Json& v, const std::string& p) {
    // The generic lambda is needed because the overloaded name Fill cannot be passed as a
    // function; the argument types pick the overload. A bad ball at
    // "gameLevelData.presetLevelData.tubes[2].colors[0]" drops the whole layout, since a board
    // with some balls missing could not be played as it was made.
    d.presetLevelData = Strictly([&] { return Record<PresetLevelData>(v, p, [](auto&... a) { Fill(a...); }); });
  });
  Field(j, w, "gameLevelRevertData", [&](const Json& v, const std::string& p) {
    // Judged apart from the layout above: a saved board that does not fit is dropped while the
    // layout stays, and the other way round.
    d.gameLevelRevertData = Strictly([&] { return Record<GameLevelRevertData>(v, p, [](auto&... a) { Fill(a...); }); });
  });
  Field(j, w, "SettleLeftLevels", [&](const Json& v, const std::string& p) { d.SettleLeftLevels = Int32(v, p); });
}

void Fill(const Json& j, const std::string& w, OthersData& d) {
  auto flag = [&](const char* key, bool& out) {
    Field(j, w, key, [&](const Json& v, const std::string& p) { out = Bool(v, p); });
  };
  auto count = [&](const char* key, int32_t& out) {
    Field(j, w, key, [&](const Json& v, const std::string& p) { out = Int32(v, p); });
  };
  Field(j, w, "CompletedGuideStepList", [&](const Json& v, const std::string& p) {
    d.CompletedGuideStepList = List<GuideStep>(v, p, [](const Json& x, const std::string& q) {
      // Any 32-bit number is cast, also one that names no known step; a value that is no such
      // number drops the whole list.
      return static_cast<GuideStep>(Int32(x, q));
    });
  });
  flag("NeedShowTerms", d.NeedShowTerms);
  flag("NeedShowWithdrawGuide", d.NeedShowWithdrawGuide);
  flag("NeedRateUs", d.NeedRateUs);
  flag("HaveRated", d.HaveRated);
  flag("AdAvaliable", d.AdAvaliable);
  count("AdPlaySuccessTimes", d.AdPlaySuccessTimes);
  count("GuessBallTimes", d.GuessBallTimes);
  count("GuessBallSuccessTimes", d.GuessBallSuccessTimes);
  count("GuessBallFailTimes", d.GuessBallFailTimes);
  Field(j, w, "UserStatus", [&](const Json& v, const std::string& p) {
    d.UserStatus = static_cast<OrganicUserStatus>(Int32(v, p));
  });
  Field(j, w, "NextGuessBallDate", [&](const Json& v, const std::string& p) {
    // Any value that is not a text, null included, gives no ticks and fails just like a text that
    // is no date. The date then keeps its constructor value.
    std::optional<int64_t> ticks = v.is_string() ? ArchiveDate::FromIsoText(v.get_ref<const std::string&>()) : std::nullopt;
    if (!ticks) Fail(p, "an ISO 8601 date and time");
    d.NextGuessBallDate = *ticks;
  });
  flag("FirstGetChips", d.FirstGetChips);
  flag("NeedRateUsAfterCashout", d.NeedRateUsAfterCashout);
  flag("HaveRatedAfterCashout", d.HaveRatedAfterCashout);
  flag("FirstCashoutSuccess", d.FirstCashoutSuccess);
  count("ChipCountAfterCashout", d.ChipCountAfterCashout);
  flag("NeedRateUsAfterLevelClear", d.NeedRateUsAfterLevelClear);
  flag("HaveRatedAfterLevelClear", d.HaveRatedAfterLevelClear);
}

// Read outside any strict record, so a bad amount costs only that amount: the row stays, with the
// constructor's value in its place. A null date becomes an empty text.
CashoutRecordItemData ReadCashoutItem(const Json& v, const std::string& where) {
  CashoutRecordItemData item;
  const Json& j = Object(v, where);
  Field(j, where, "amount", [&](const Json& x, const std::string& p) { item.amount = Number(x, p); });
  Field(j, where, "status", [&](const Json& x, const std::string& p) { item.status = Int32(x, p); });
  Field(j, where, "createDate", [&](const Json& x, const std::string& p) { item.createDate = NullableText(x, p).value_or(""); });
  return item;
}

void Fill(const Json& j, const std::string& w, CashoutRecordData& d) {
  Field(j, w, "total", [&](const Json& v, const std::string& p) { d.total = Int32(v, p); });
  Field(j, w, "list", [&](const Json& v, const std::string& p) {
    // No list and an empty list are kept apart: null clears the optional, and "[]" stores a list
    // without rows.
    if (v.is_null())
      d.list.reset();
    else
      d.list = List<CashoutRecordItemData>(v, p, ReadCashoutItem);
  });
}

// The stored token is protected; a value that does not open is an unprotected token of an older
// save, taken as it is (the next save protects it).
std::optional<std::string> RevealedToken(std::optional<std::string> stored, const TokenCodec& codec) {
  // With no token, an empty one or a codec without a reveal function there is nothing to open, and
  // the stored value is passed on unchanged.
  if (!stored || stored->empty() || !codec.reveal) return stored;
  std::optional<std::string> token = codec.reveal(*stored);
  if (!token)
    eng::Log::Warning("The stored access token does not open with this device's key (an older save, or a new key); "
                      "it is taken as it is stored");
  return token ? token : stored;
}

// Takes the codec as an extra argument, so ReadArchive calls it through a lambda of its own
// instead of the shared one.
void Fill(const Json& j, const std::string& w, NetworkData& d, const TokenCodec& codec) {
  auto text = [&](const char* key, std::optional<std::string>& out) {
    Field(j, w, key, [&](const Json& v, const std::string& p) { out = NullableText(v, p); });
  };
  auto flag = [&](const char* key, bool& out) {
    Field(j, w, key, [&](const Json& v, const std::string& p) { out = Bool(v, p); });
  };
  text("m_api_token", d.m_api_token);
  // Must follow the read of m_api_token, which up to here holds the stored form. It runs outside
  // Field, as a token that does not open is no misfit and adds no problem.
  d.m_api_token = RevealedToken(std::move(d.m_api_token), codec);
  text("m_uid", d.m_uid);
  text("m_account", d.m_account);
  flag("m_is_proxy_available", d.m_is_proxy_available);
  flag("m_is_region_valid", d.m_is_region_valid);
  text("m_gaid", d.m_gaid);
  text("m_idfv", d.m_idfv);
  text("m_idfa", d.m_idfa);
  text("m_adjustId", d.m_adjustId);
  Field(j, w, "m_player_attribution_status", [&](const Json& v, const std::string& p) {
    d.m_player_attribution_status = static_cast<PlayerGetAttributionStatus>(Int32(v, p));
  });
  flag("m_is_attribution_player", d.m_is_attribution_player);
  Field(j, w, "m_cashout_records", [&](const Json& v, const std::string& p) {
    // Not strict, unlike the level records: a bad total is noted and the rows are still read. Null
    // means there are no records.
    d.m_cashout_records = Record<CashoutRecordData>(v, p, [](auto&... a) { Fill(a...); });
  });
  flag("m_need_refresh_records", d.m_need_refresh_records);
  Field(j, w, "m_last_endTime", [&](const Json& v, const std::string& p) { d.m_last_endTime = Int64(v, p); });
  Field(j, w, "m_period_index", [&](const Json& v, const std::string& p) { d.m_period_index = Int32(v, p); });
}

// One of the six records of the root: an object, never null (the constructor record stays).
template <class T, class F>
std::shared_ptr<T> RootRecord(const Json& v, const std::string& where, F&& fill) {
  // Record would turn null into a null pointer. Failing first makes Field keep the record that the
  // constructor made.
  if (v.is_null()) Fail(where, "a record, not null");
  return Record<T>(v, where, fill);
}

std::shared_ptr<GameArchiveData> ReadArchive(const Json& root, const TokenCodec& codec) {
  auto data = std::make_shared<GameArchiveData>();
  // The one Misfit that no Field catches: a root that is a list or a number ends the read with
  // "archive: expected an object". The misfits further down end as notes, so the rest still loads.
  const Json& j = Object(root, "archive");
  const std::string w;
  auto fill = [](auto&... a) { Fill(a...); };
  // Field passes over absent keys in silence, so missing root records are noted here. The text
  // "{}" therefore loads, with six problems.
  for (const char* key : {"currencyData", "propData", "skinData", "gameLevelData", "othersData", "networkData"})
    if (!j.contains(key)) Note(std::string(key) + ": missing, the record starts empty");
  Field(j, w, "currencyData", [&](const Json& v, const std::string& p) { data->currencyData = RootRecord<CurrencyData>(v, p, fill); });
  Field(j, w, "propData", [&](const Json& v, const std::string& p) { data->propData = RootRecord<PropData>(v, p, fill); });
  Field(j, w, "skinData", [&](const Json& v, const std::string& p) { data->skinData = RootRecord<SkinData>(v, p, fill); });
  Field(j, w, "gameLevelData", [&](const Json& v, const std::string& p) { data->gameLevelData = RootRecord<GameLevelData>(v, p, fill); });
  Field(j, w, "othersData", [&](const Json& v, const std::string& p) { data->othersData = RootRecord<OthersData>(v, p, fill); });
  Field(j, w, "networkData", [&](const Json& v, const std::string& p) {
    data->networkData = RootRecord<NetworkData>(v, p, [&](const Json& x, const std::string& q, NetworkData& d) { Fill(x, q, d, codec); });
  });
  return data;
}

}  // namespace

ArchiveJson::ReadResult ArchiveJson::FromText(std::string_view text, const TokenCodec& codec) {
  ReadResult result;
  // Without exceptions a text that is not JSON comes back as a discarded value, tested next.
  Json root = Json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (root.is_discarded()) {
    result.error = "the text is not JSON";
    return result;
  }
  // Tested before ReadArchive, which would report it as no object. The result is ok but without
  // data, and LoadArchiveData turns that into its own error.
  if (root.is_null()) {
    result.ok = true;
    return result;
  }
  // Must come before ReadArchive, or the notes would be dropped. Strictness starts at 0.
  State() = ReadState{&result.problems, 0};
  try {
    result.data = ReadArchive(root, codec);
    result.ok = true;
  } catch (const Misfit& e) {
    result.error = e.what();
    // Notes made before the failure are dropped, so a failed read carries its error alone.
    result.problems.clear();
  }
  // Clears the pointer to the problems of this result, which would otherwise outlive the call and
  // could be written through later.
  State() = ReadState{};
  return result;
}
