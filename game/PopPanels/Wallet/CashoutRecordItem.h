#pragma once
// One row of the withdrawal records: amount, date and time, and the status badge (paid, in
// progress or failed) with the status name.
#include "Datas/ArchiveData/CashoutRecordItemData.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class Node;
class Text;
}  // namespace eng

class CashoutRecordItem : public eng::Behaviour {
 public:
  eng::Ref<eng::Text> amountTxt, dateTxt;
  // Three badges, each with a text as its first child: 0 paid, 1 in progress, 2 failed.
  eng::Ref<eng::Node> states;

  // The badge a status shows.
  static int BadgeIndex(int32_t status);
  // Makes one row (the list's cell template and its copies).
  static eng::Node* Build(eng::Node* parent);

  void SetData(int dataIndex, int cellIndex, const CashoutRecordItemData& itemData);
};
