/*
 * Holds one operation's result, with a polling wait for the in-use flag and copies that outlive
 * the next Reset.
 */
#include "Datas/ApiData/AppRequestData.h"

#include "engine/task/Wait.h"

void AppRequestData::Reset() {
  m_is_requesting = false;
  m_code = 0;
  m_msg.clear();
  // Releases this record's share only; copies made earlier keep their JSON.
  m_data.reset();
}

eng::Task<void> AppRequestData::WaitRequest() {
  while (m_is_requesting) co_await eng::DelayRealtime(0.1);
  co_await eng::NextFrame();
}

void AppRequestData::Copy(const AppRequestData& data) {
  m_code = data.m_code;
  m_msg = data.m_msg;
  m_data = data.m_data;
}

std::shared_ptr<AppRequestData> AppRequestData::Copy() const {
  auto copy = std::make_shared<AppRequestData>();
  copy->Copy(*this);
  return copy;
}
