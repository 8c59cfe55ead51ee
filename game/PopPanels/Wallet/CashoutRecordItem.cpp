/*
 * Builds and fills one row of the withdrawal list. Build creates the two texts and three hidden
 * badges and stores them in the component; SetData can then run again and again on the same row,
 * writing the texts and showing the one badge that BadgeIndex picks for the status.
 */
#include "PopPanels/Wallet/CashoutRecordItem.h"

#include "Network/AppNetwork.h"
#include "PopPanels/Wallet/WalletKit.h"
#include "UIElements/PanelKit.h"
#include "Utils/Utils.h"
#include "engine/core/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// Codes 1, 2, 3 and 6 give the in-progress badge, 8 the paid one, and every other code, unknown
// ones included, the failed one. CashoutRecordPanel also uses the result 1 to decide whether to
// fetch again, so a change here changes its polling.
int CashoutRecordItem::BadgeIndex(int32_t status) {
  switch (status) {
    case 1:
    case 2:
    case 3:
    case 6: return 1;
    case 8: return 0;
    default: return 2;
  }
}

eng::Node* CashoutRecordItem::Build(eng::Node* parent) {
  eng::Node* row = eng::Node::Create("CashoutRecordItem", parent);
  row->rect().SetCentered({840, 190});
  eng::Node* card = eng::Node::Create("Bg", row);
  card->rect().SetStretched(0, 10, 0, 10);
  PanelKit::UseSprite(PanelKit::AddImage(card), "Panel_Inner", eng::Color::FromRgb(0xF5F7F8), true);
  eng::Text* amount = WalletKit::TextAt(row, "AmountTxt", "", 52, {290, 100}, {-255, 0}, WalletKit::kGreen, true);
  eng::Text* date = WalletKit::TextAt(row, "DateTxt", "", 32, {280, 120}, {20, 0}, PanelKit::kTextDark);
  eng::Node* states = eng::Node::Create("States", row);
  states->rect().SetCentered({240, 80}, {285, 0});
  const eng::Color colors[] = {eng::Color::FromRgb(0x43A047), eng::Color::FromRgb(0xFB8C00),
                               eng::Color::FromRgb(0xE53935)};
  // The order of names and colors must match the indexes of BadgeIndex, because SetData finds a
  // badge by its child position and not by its name.
  const char* names[] = {"Paid", "InProgress", "Failed"};
  for (int i = 0; i < 3; ++i) {
    eng::Node* badge = eng::Node::Create(names[i], states);
    badge->rect().SetStretched();
    PanelKit::UseSprite(PanelKit::AddImage(badge), "Panel_Inner", colors[i], true, {}, true);
    WalletKit::TextAt(badge, "Text", "", 32, {224, 70}, {0, 0}, eng::Color::White(), true);
    badge->SetActive(false);
  }
  auto* self = row->AddComponent<CashoutRecordItem>();
  self->amountTxt = amount;
  self->dateTxt = date;
  self->states = states;
  return row;
}

void CashoutRecordItem::SetData(int /*dataIndex*/, int /*cellIndex*/, const CashoutRecordItemData& itemData) {
  if (eng::Text* t = amountTxt.get()) t->setText(Utils::FormatCashText(itemData.amount));
  if (eng::Text* t = dateTxt.get()) {
    std::string day, time;
    // A date the server wrote in another form is shown as it came.
    if (Utils::FormatCreateDate(itemData.createDate, day, time)) {
      t->setText(day + "\n" + time);
    } else {
      t->setText(itemData.createDate);
    }
  }
  eng::Node* group = states.get();
  if (!group) return;
  // A reused row may still show the badge of its former record, so all are hidden before one is
  // chosen.
  for (int i = 0; i < group->childCount(); ++i) group->child(i)->SetActive(false);
  const int index = BadgeIndex(itemData.status);
  if (index >= group->childCount()) return;
  eng::Node* badge = group->child(index);
  badge->SetActive(true);
  if (badge->childCount() > 0) {
    // The label must stay the first child of the badge, since it is looked up by position.
    if (auto* text = badge->child(0)->GetComponent<eng::Text>()) text->setText(AppNetwork::GetCashoutRecordStatus(itemData.status));
  }
}
