#pragma once
// The withdrawal records: a recycling list of every withdrawal with amount, date, time and status,
// shown from the stored records when they are fresh, else fetched ("record").
#include <vector>

#include "BaseComponents/Panel/PopPanel.h"
#include "Datas/ArchiveData/CashoutRecordItemData.h"
#include "engine/task/Task.h"
#include "engine/task/TaskHandle.h"

class CashoutRecordItem;
class GetRecordsEvent;
class ScrollRectSimpleEx;
namespace eng {
class Button;
class Node;
}  // namespace eng

class CashoutRecordPanel : public PopPanel {
 public:
  static constexpr float kCellWidth = 1012;
  static constexpr float kCellHeight = 190;

  eng::Ref<eng::Button> helpBtn;
  eng::Ref<eng::Node> Content, Loading;
  eng::Ref<ScrollRectSimpleEx> List;
  std::vector<eng::Ref<CashoutRecordItem>> mRecordItems;
  std::vector<CashoutRecordItemData> mCachedRecordItemDataList;

  static void RegisterTemplate();
  static eng::Node* Build(eng::Node* parent);

  void OnCreate() override;
  void OnEnter(const std::any& userData) override;
  void OnExit() override;
  void OnGetRecords(const GetRecordsEvent& e);

 private:
  void ShowList();
  void FillCell(int dataIndex, int cellIndex);
  static eng::Task<void> FailLater(eng::Ref<CashoutRecordPanel> self);
  eng::TaskHandle failTask_;
};
