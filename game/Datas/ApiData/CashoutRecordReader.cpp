/*
 * Builds a withdrawal history from decoded JSON, checking the outer object and each entry through
 * ApiJson; one bad entry fails the whole read.
 */
#include "Datas/ApiData/CashoutRecordReader.h"

#include <stdexcept>

#include "Datas/ApiData/ApiJson.h"

std::shared_ptr<CashoutRecordData> CashoutRecordReader::FromJson(const nlohmann::ordered_json& data) {
  const auto& o = ApiJson::Object(data, "record data");
  auto records = std::make_shared<CashoutRecordData>();
  records->total = ApiJson::Int32(o, "total");
  auto it = o.find("list");
  // The total read above is kept even without a list. Null counts as no list here, although the
  // ApiJson getters refuse null.
  if (it == o.end() || it->is_null()) return records;
  if (!it->is_array()) throw std::runtime_error("member \"list\" is not an array");
  std::vector<CashoutRecordItemData> list;
  list.reserve(it->size());
  for (const auto& entry : *it) {
    const auto& e = ApiJson::Object(entry, "a record");
    CashoutRecordItemData item;
    item.amount = ApiJson::Double(e, "amount");
    item.status = ApiJson::Int32(e, "status");
    item.createDate = ApiJson::String(e, "createDate");
    list.push_back(std::move(item));
  }
  records->list = std::move(list);
  return records;
}
