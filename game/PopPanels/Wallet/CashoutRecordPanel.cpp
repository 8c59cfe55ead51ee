/*
 * Builds the withdrawal records window and switches it between the loading mark, the list and the
 * empty notice. Opening subscribes to GetRecordsEvent, then either shows the stored records at
 * once or starts a fetch whose outcome comes back as that event. Both ways lead to ShowList, which
 * reads the records from the archive rather than from the event, fills the cells through FillCell
 * and starts or stops the recheck loop. The rechecking_ flag separates a background answer from
 * the opening one, so only the opening fetch reports its failure.
 */
#include "PopPanels/Wallet/CashoutRecordPanel.h"

#include <algorithm>

#include "BaseComponents/BaseComponent.h"
#include "BaseComponents/Event/EventComponent.h"
#include "BaseComponents/Panel/PanelComponent.h"
#include "BaseComponents/Panel/PanelTemplates.h"
#include "Events/AppNetwork/GetRecordsEvent.h"
#include "Helpers/ArchiveDataHelper/ArchiveDataHelper.h"
#include "Network/AppNetwork.h"
#include "Network/AppNetworkManager.h"
#include "PopPanels/Wallet/CashoutRecordItem.h"
#include "PopPanels/Wallet/WalletKit.h"
#include "UIElements/PanelKit.h"
#include "UIElements/ScaleButton.h"
#include "UIElements/ScrollRectSimpleEx.h"
#include "Utils/CustomExpand.h"
#include "Utils/Utils.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/task/Tasks.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"

void CashoutRecordPanel::RegisterTemplate() {
  PanelTemplates::Register("CashoutRecordPanel", &CashoutRecordPanel::Build);
}

eng::Node* CashoutRecordPanel::Build(eng::Node* parent) {
  eng::Node* panel = PanelKit::BeginPanel(parent, "CashoutRecordPanel");
  PanelKit::AddBackdrop(panel);
  eng::Node* window = PanelKit::AddWindow(panel, {kWindowWidth, 1500}, "Records", WalletKit::kGreen);
  ScaleButton* close = PanelKit::AddCloseButton(window);
  eng::Node* content = WalletKit::Group(window, "Content");
  eng::Node* view = eng::Node::Create("List", content);
  // The view's height of 1140 holds six cells of kCellHeight (6 x 190); the mask added below clips
  // the rest.
  view->rect().SetCentered({kCellWidth, 1140}, {0, -20});
  PanelKit::AddImage(view)->setColor(eng::Color(1, 1, 1, 0.01f));
  view->AddComponent<eng::RectMask>();
  eng::Node* rows = eng::Node::Create("Rows", view);
  // Anchors and pivot at the top centre tie the rows' upper edge to the view's, so added height
  // extends them downwards.
  rows->rect().setAnchors({0.5f, 1}, {0.5f, 1});
  rows->rect().setPivot({0.5f, 1});
  rows->rect().setSizeDelta({kCellWidth, 0});
  // The cell template shows only once a record fills it.
  CashoutRecordItem::Build(rows)->SetActive(false);
  auto* list = view->AddComponent<ScrollRectSimpleEx>();
  list->setContent(rows);
  list->setViewport(view);
  list->setHorizontal(false);
  list->setVertical(true);
  list->mCellBuilder = [](eng::Node* c) { return CashoutRecordItem::Build(c); };
  ScaleButton* help = PanelKit::AddButton(window, "HelpBtn", "Help", PanelKit::ButtonStyle::Secondary, {300, 110},
                                          {0, -650});
  // The notice sits inside Content, so it stays out of sight while Content is hidden, whatever its
  // own active state.
  eng::Node* empty = eng::Node::Create("Empty", content);
  empty->rect().SetCentered({kCellWidth, 400}, {0, 120});
  eng::Node* emptyIcon = eng::Node::Create("Icon", empty);
  emptyIcon->rect().SetCentered({120, 120}, {0, 90});
  eng::Image* iconImage = PanelKit::AddImage(emptyIcon);
  iconImage->setRaycastTarget(false);
  PanelKit::UseSprite(iconImage, "Icon_Record", eng::Color::FromRgb(0xB0BEC5), false, {}, true);
  WalletKit::TextAt(empty, "Text", kEmptyText, 44, {kCellWidth, 80}, {0, -40}, PanelKit::kTextDark, true);
  empty->SetActive(false);
  // Loading hangs on the window and not on Content, because one is shown while the other is
  // hidden.
  eng::Node* loading = WalletKit::Loading(window);

  auto* self = panel->AddComponent<CashoutRecordPanel>();
  self->m_CloseBtn = close;
  self->helpBtn = help;
  self->Content = content;
  self->Loading = loading;
  self->List = list;
  self->Empty = empty;
  return panel;
}

void CashoutRecordPanel::OnCreate() {
  PopPanel::OnCreate();
  Utils::AddClickEvent(helpBtn.get(), [] { PanelComponent::ShowPanel(PanelName::WalletHelpPanel); });
}

void CashoutRecordPanel::OnEnter(const std::any& userData) {
  PopPanel::OnEnter(userData);
  // Subscribed before any fetch starts, so that even a quick answer finds its listener.
  EventComponent::Subscribe<GetRecordsEvent>(this, &CashoutRecordPanel::OnGetRecords);
  CustomExpand::Hide(Content.get());
  CustomExpand::Show(Loading.get());
  const bool hasToken = !AppNetwork::m_token().empty();
  // A request needs a token and, outside debug mode, an enabled network. Otherwise nothing is sent
  // and FailLater reports the error.
  if (hasToken && (BaseComponent::IsDebugMode() || AppNetwork::Enable())) {
    // A recheck cut off by an earlier closing may have left the flag set; cleared, the opening
    // fetch counts as a foreground one and its failure is shown.
    rechecking_ = false;
    if (StoredRecordsFresh()) {
      ShowList();
    } else {
      AppNetworkManager::StartDetached(AppNetworkManager::GetRecords(), "CashoutRecordPanel.GetRecords");
    }
    return;
  }
  failTask_ = eng::Tasks::Start(FailLater(this), this, "CashoutRecordPanel.Fail");
}

// Goes by the badge, so the rows marked as in progress are exactly those that keep the recheck
// going.
bool CashoutRecordPanel::InProgress(const CashoutRecordItemData& record) {
  return CashoutRecordItem::BadgeIndex(record.status) == 1;
}

// An empty stored list is not fresh either, so a player without withdrawals causes a fetch at each
// opening. Paid and failed records alone give true; a single one in progress gives false.
bool CashoutRecordPanel::StoredRecordsFresh() {
  std::shared_ptr<NetworkData> net = ArchiveDataHelper::NetworkData();
  if (!net || net->m_need_refresh_records || !net->m_cashout_records || !net->m_cashout_records->list ||
      net->m_cashout_records->list->empty())
    return false;
  for (const CashoutRecordItemData& r : *net->m_cashout_records->list)
    if (InProgress(r)) return false;
  return true;
}

// Waits first, as the list has just been shown. A fetch started at 30 s and still unanswered at 60
// s makes that turn pass without a second one. The loop ends by cancellation or when the panel is
// gone.
eng::Task<void> CashoutRecordPanel::Recheck(eng::Ref<CashoutRecordPanel> self) {
  while (true) {
    co_await eng::DelayRealtime(kRecheckSeconds);
    CashoutRecordPanel* panel = self.get();
    if (!panel) co_return;
    if (panel->rechecking_) continue;  // one fetch at a time
    // Set before the start, so an answer that comes at once is still taken as a background one.
    panel->rechecking_ = true;
    AppNetworkManager::StartDetached(AppNetworkManager::GetRecords(), "CashoutRecordPanel.Recheck");
  }
}

// The fetches are detached and have no handle here; unsubscribing is what keeps a late answer from
// reaching a closed panel.
void CashoutRecordPanel::OnExit() {
  failTask_.Cancel();
  recheckTask_.Cancel();
  EventComponent::Unsubscribe<GetRecordsEvent>(this, &CashoutRecordPanel::OnGetRecords);
  PopPanel::OnExit();
}

// Keeps the loading mark up for half a second before the error, then checks that the panel still
// exists.
eng::Task<void> CashoutRecordPanel::FailLater(eng::Ref<CashoutRecordPanel> self) {
  co_await eng::DelayRealtime(0.5);
  if (!self) co_return;
  AppNetworkManager::ShowMsg(std::string(AppNetwork::DefaultErrorMsg), MsgType::Error);
  CustomExpand::Hide(self->Loading.get());
}

void CashoutRecordPanel::OnGetRecords(const GetRecordsEvent& e) {
  // The flag is read and cleared before any return, so that a failed recheck doesn't block the
  // next one.
  const bool background = rechecking_;
  rechecking_ = false;
  // A background fetch that fails keeps the list shown; the next one tries again.
  if (background && !e.IsSuccess) return;
  if (e.IsSuccess) {
    ShowList();
  } else {
    // Content stays hidden after a failed opening fetch, so neither old rows nor the empty notice
    // appear.
    AppNetworkManager::ShowMsg(e.Msg, MsgType::Error);
    CustomExpand::Hide(Loading.get());
  }
}

void CashoutRecordPanel::ShowList() {
  std::shared_ptr<NetworkData> net = ArchiveDataHelper::NetworkData();
  const std::shared_ptr<CashoutRecordData> records = net ? net->m_cashout_records : nullptr;
  mCachedRecordItemDataList.clear();
  // A total of 0 leaves the list empty even if the stored data holds rows.
  if (records && records->total > 0 && records->list) mCachedRecordItemDataList = *records->list;
  // The list is asked for again only while a shown withdrawal may still move on.
  const bool waiting = std::any_of(mCachedRecordItemDataList.begin(), mCachedRecordItemDataList.end(),
                                   [](const CashoutRecordItemData& r) { return InProgress(r); });
  if (!waiting) {
    recheckTask_.Cancel();
  } else if (!recheckTask_.IsRunning()) {
    // A loop that already runs is left alone, so an answer to a recheck doesn't start a second
    // loop.
    recheckTask_ = eng::Tasks::Start(Recheck(this), this, "CashoutRecordPanel.Recheck");
  }
  // The list is laid out shown, so it measures its viewport.
  CustomExpand::Hide(Loading.get());
  CustomExpand::Show(Content.get());
  if (ScrollRectSimpleEx* list = List.get()) {
    const int count = static_cast<int>(mCachedRecordItemDataList.size());
    mRecordItems.clear();
    // No rows: no cells, so not even the template shows.
    for (CashoutRecordItem* item : list->InitScrollRect<CashoutRecordItem>(
             count, kCellWidth, kCellHeight, [this](int dataIndex, int cellIndex) { FillCell(dataIndex, cellIndex); })) {
      mRecordItems.emplace_back(item);
    }
    list->Refresh(true);
  }
  if (eng::Node* e = Empty.get()) e->SetActive(mCachedRecordItemDataList.empty());
}

// Called by the list for each cell it fills: dataIndex picks the record, cellIndex the node that
// shows it. Both are checked against the current sizes, and a miss leaves the cell as it was.
void CashoutRecordPanel::FillCell(int dataIndex, int cellIndex) {
  ScrollRectSimpleEx* list = List.get();
  if (!list || dataIndex < 0 || dataIndex >= static_cast<int>(mCachedRecordItemDataList.size())) return;
  if (cellIndex < 0 || cellIndex >= static_cast<int>(list->mCachedCellRectTrsArray.size())) return;
  eng::Node* cell = list->mCachedCellRectTrsArray[cellIndex].get();
  if (!cell) return;
  // Needed because the template row is built inactive.
  cell->SetActive(true);
  if (auto* item = cell->GetComponent<CashoutRecordItem>()) {
    item->SetData(dataIndex, cellIndex, mCachedRecordItemDataList[dataIndex]);
  }
}
