#pragma once
// The withdrawal records: a recycling list of every withdrawal with amount, date, time and status,
// shown from the stored records when they are fresh, else fetched ("record"). Records of
// withdrawals still in progress are not fresh: their status moves on on the server, so they are
// fetched again at every opening and, while the panel is open and shows one, every
// kRecheckSeconds. With no withdrawal the list reads "No withdrawals yet".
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
  // Cells fit the panel's card, as wide as every panel's.
  static constexpr float kWindowWidth = 900;
  static constexpr float kCellWidth = 840;
  static constexpr float kCellHeight = 190;
  static constexpr double kRecheckSeconds = 30;
  static constexpr const char* kEmptyText = "No withdrawals yet";

  eng::Ref<eng::Button> helpBtn;
  eng::Ref<eng::Node> Content, Loading;
  eng::Ref<ScrollRectSimpleEx> List;
  eng::Ref<eng::Node> Empty;  // the empty-list notice
  std::vector<eng::Ref<CashoutRecordItem>> mRecordItems;
  std::vector<CashoutRecordItemData> mCachedRecordItemDataList;

  static void RegisterTemplate();
  static eng::Node* Build(eng::Node* parent);

  void OnCreate() override;
  void OnEnter(const std::any& userData) override;
  void OnExit() override;
  void OnGetRecords(const GetRecordsEvent& e);
  // Whether the stored records can be shown without asking the server.
  static bool StoredRecordsFresh();
  // Whether a record's withdrawal may still change status.
  static bool InProgress(const CashoutRecordItemData& record);

 private:
  void ShowList();
  void FillCell(int dataIndex, int cellIndex);
  static eng::Task<void> FailLater(eng::Ref<CashoutRecordPanel> self);
  static eng::Task<void> Recheck(eng::Ref<CashoutRecordPanel> self);
  eng::TaskHandle failTask_;
  eng::TaskHandle recheckTask_;
  bool rechecking_ = false;  // a fetch of the open list is running in the background
};
