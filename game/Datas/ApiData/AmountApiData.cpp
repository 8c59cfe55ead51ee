/*
 * Copies the members of a "quota" object into a plain record through ApiJson. Only "account" has
 * to be present; an absent number reads as 0. An exception leaves before the record is returned,
 * so no caller sees a partly filled one.
 */
#include "Datas/ApiData/AmountApiData.h"

#include "Datas/ApiData/ApiJson.h"

AmountApiData AmountApiData::FromJson(const nlohmann::ordered_json& data) {
  const auto& o = ApiJson::Object(data, "quota data");
  AmountApiData a;
  a.target = ApiJson::Int32(o, "target");
  a.reward = ApiJson::Int32(o, "reward");
  a.account = ApiJson::RequiredString(o, "account");
  a.amount = ApiJson::Double(o, "amount");
  a.displayAmount = ApiJson::Double(o, "displayAmount");
  a.limitAmount = ApiJson::Double(o, "limitAmount");
  a.eLimitAmount = ApiJson::Double(o, "eLimitAmount");
  a.nowTime = ApiJson::Int64(o, "nowTime");
  a.endTime = ApiJson::Int64(o, "endTime");
  return a;
}
