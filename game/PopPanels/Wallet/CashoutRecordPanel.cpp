#include "PopPanels/Wallet/CashoutRecordPanel.h"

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
  eng::Node* window = PanelKit::AddWindow(panel, {1040, 1500}, "Records", WalletKit::kGreen);
  ScaleButton* close = PanelKit::AddCloseButton(window);
  eng::Node* content = WalletKit::Group(window, "Content");
  eng::Node* view = eng::Node::Create("List", content);
  view->rect().SetCentered({kCellWidth, 1140}, {0, -20});
  PanelKit::AddImage(view)->setColor(eng::Color(1, 1, 1, 0.01f));
  view->AddComponent<eng::RectMask>();
  eng::Node* rows = eng::Node::Create("Rows", view);
  rows->rect().setAnchors({0.5f, 1}, {0.5f, 1});
  rows->rect().setPivot({0.5f, 1});
  rows->rect().setSizeDelta({kCellWidth, 0});
  CashoutRecordItem::Build(rows);
  auto* list = view->AddComponent<ScrollRectSimpleEx>();
  list->setContent(rows);
  list->setViewport(view);
  list->setHorizontal(false);
  list->setVertical(true);
  list->mCellBuilder = [](eng::Node* c) { return CashoutRecordItem::Build(c); };
  ScaleButton* help = PanelKit::AddButton(window, "HelpBtn", "Help", PanelKit::ButtonStyle::Secondary, {300, 110},
                                          {0, -650});
  eng::Node* loading = WalletKit::Loading(window);

  auto* self = panel->AddComponent<CashoutRecordPanel>();
  self->m_CloseBtn = close;
  self->helpBtn = help;
  self->Content = content;
  self->Loading = loading;
  self->List = list;
  return panel;
}

void CashoutRecordPanel::OnCreate() {
  PopPanel::OnCreate();
  Utils::AddClickEvent(helpBtn.get(), [] { PanelComponent::ShowPanel(PanelName::WalletHelpPanel); });
}

void CashoutRecordPanel::OnEnter(const std::any& userData) {
  PopPanel::OnEnter(userData);
  EventComponent::Subscribe<GetRecordsEvent>(this, &CashoutRecordPanel::OnGetRecords);
  CustomExpand::Hide(Content.get());
  CustomExpand::Show(Loading.get());
  const bool hasToken = !AppNetwork::m_token().empty();
  if (hasToken && (BaseComponent::IsDebugMode() || AppNetwork::Enable())) {
    std::shared_ptr<NetworkData> net = ArchiveDataHelper::NetworkData();
    const bool fresh = net && net->m_cashout_records && net->m_cashout_records->list &&
                       !net->m_cashout_records->list->empty() && !net->m_need_refresh_records;
    if (fresh) {
      ShowList();
    } else {
      AppNetworkManager::StartDetached(AppNetworkManager::GetRecords(), "CashoutRecordPanel.GetRecords");
    }
    return;
  }
  failTask_ = eng::Tasks::Start(FailLater(this), this, "CashoutRecordPanel.Fail");
}

void CashoutRecordPanel::OnExit() {
  failTask_.Cancel();
  EventComponent::Unsubscribe<GetRecordsEvent>(this, &CashoutRecordPanel::OnGetRecords);
  PopPanel::OnExit();
}

eng::Task<void> CashoutRecordPanel::FailLater(eng::Ref<CashoutRecordPanel> self) {
  co_await eng::DelayRealtime(0.5);
  if (!self) co_return;
  AppNetworkManager::ShowMsg(std::string(AppNetwork::DefaultErrorMsg), MsgType::Error);
  CustomExpand::Hide(self->Loading.get());
}

void CashoutRecordPanel::OnGetRecords(const GetRecordsEvent& e) {
  if (e.IsSuccess) {
    ShowList();
  } else {
    AppNetworkManager::ShowMsg(e.Msg, MsgType::Error);
    CustomExpand::Hide(Loading.get());
  }
}

void CashoutRecordPanel::ShowList() {
  std::shared_ptr<NetworkData> net = ArchiveDataHelper::NetworkData();
  const std::shared_ptr<CashoutRecordData> records = net ? net->m_cashout_records : nullptr;
  if (records && records->total > 0 && records->list) {
    mCachedRecordItemDataList = *records->list;
    if (ScrollRectSimpleEx* list = List.get()) {
      const int count = static_cast<int>(mCachedRecordItemDataList.size());
      mRecordItems.clear();
      for (CashoutRecordItem* item : list->InitScrollRect<CashoutRecordItem>(
               count, kCellWidth, kCellHeight, [this](int dataIndex, int cellIndex) { FillCell(dataIndex, cellIndex); })) {
        mRecordItems.emplace_back(item);
      }
      list->Refresh(true);
    }
  }
  CustomExpand::Hide(Loading.get());
  CustomExpand::Show(Content.get());
}

void CashoutRecordPanel::FillCell(int dataIndex, int cellIndex) {
  ScrollRectSimpleEx* list = List.get();
  if (!list || dataIndex < 0 || dataIndex >= static_cast<int>(mCachedRecordItemDataList.size())) return;
  if (cellIndex < 0 || cellIndex >= static_cast<int>(list->mCachedCellRectTrsArray.size())) return;
  eng::Node* cell = list->mCachedCellRectTrsArray[cellIndex].get();
  if (!cell) return;
  cell->SetActive(true);
  if (auto* item = cell->GetComponent<CashoutRecordItem>()) {
    item->SetData(dataIndex, cellIndex, mCachedRecordItemDataList[dataIndex]);
  }
}
