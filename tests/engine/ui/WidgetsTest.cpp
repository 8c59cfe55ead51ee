// Buttons, toggles, grids, scroll views and input fields, driven by injected taps and keys.
#include <gtest/gtest.h>

#include "support/UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

using namespace eng;

namespace {

// Builds small scenes of UI widgets and checks how they react to injected input and to direct
// calls. Taps, drags, text and keys are queued through Input, and a Step runs before their effect
// is checked, while setters and direct calls are mostly checked at once. The scroll and
// input-field fixtures derive from this class, build their scene in the constructor and add
// helpers that pair an injection with its Step. Centres and tap points share one coordinate space
// with y pointing up, even for widgets placed under a parent, so a widget made at a point can be
// tapped at that same point.
class Widgets : public UiFixture {
 protected:
  Button* MakeButton(Vec2 center, int* clicks, Node* parent = nullptr) {
    Image* img = MakeImage("Button", {200, 100}, center, Color::White(), parent);
    auto* b = img->node()->AddComponent<Button>();
    // The lambda copies the pointer, not the counter, so the caller's integer must still exist
    // whenever the button can be clicked.
    b->onClick().AddListener([clicks] { ++*clicks; });
    return b;
  }
};

TEST_F(Widgets, ButtonClicksTintsWhilePressedAndObeysInteractable) {
  int clicks = 0;
  Button* b = MakeButton({540, 960}, &clicks);
  auto* img = b->node()->GetComponent<Image>();
  // Press and release are injected in separate frames so that the held state and its tint can be
  // seen in between.
  Input::InjectPress({540, 960});
  Step();
  EXPECT_TRUE(b->isPressed());
  EXPECT_LT(img->stateTint().r, 0.9f);
  Input::InjectRelease({540, 960});
  Step();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(img->stateTint(), Color::White());
  b->setInteractable(false);
  Step();
  EXPECT_LT(img->stateTint().a, 1.f);  // disabled colour
  Input::InjectClick({540, 960});
  Step();
  EXPECT_EQ(clicks, 1);
  // Interactable is restored first, so that the inactive node alone accounts for the missing third
  // click.
  b->setInteractable(true);
  b->node()->SetActive(false);
  Input::InjectClick({540, 960});
  Step();
  EXPECT_EQ(clicks, 1);
}

TEST_F(Widgets, ListenerRemovingItselfDuringTheClickIsSafe) {
  int clicks = 0;
  Button* b = MakeButton({540, 960}, &clicks);
  int id = 0;
  int once = 0;
  // The listener captures id by reference because its value is known only once AddListener has
  // returned; a copy would still hold 0 and remove the wrong listener.
  id = b->onClick().AddListener([&] {
    ++once;
    b->onClick().RemoveListener(id);
  });
  // Press calls the listeners directly, without input or a Step. The first call runs both
  // listeners and the second only the counter, which gives once = 1 and clicks = 2: removing a
  // listener in mid-call must neither skip nor drop the other.
  b->Press();
  b->Press();
  EXPECT_EQ(once, 1);
  EXPECT_EQ(clicks, 2);
}

TEST_F(Widgets, ToggleGroupKeepsOneOn) {
  Node* holder = MakeRect("Tabs", {600, 100}, {540, 960});
  auto* group = holder->AddComponent<ToggleGroup>();
  std::vector<Toggle*> toggles;
  std::vector<std::string> changes;
  const char* names[3] = {"T0", "T1", "T2"};
  for (int i = 0; i < 3; ++i) {
    // The centres fall at x = 340, 540 and 740, and with a width of 200 the toggles touch without
    // overlapping, so a tap at 540 can only mean the middle one.
    Image* img = MakeImage(names[i], {200, 100}, {340.f + 200 * i, 960}, Color::White(), holder);
    Image* check = MakeImage("Check", {50, 50}, {340.f + 200 * i, 960}, Color::White(), img->node());
    // The check mark lies over the centre of its toggle, exactly where the test taps, so it is
    // taken out of hit testing to let the tap reach the toggle.
    check->setRaycastTarget(false);
    auto* t = img->node()->AddComponent<Toggle>();
    t->setGraphic(check);
    t->setGroup(group);
    // The index is captured by value because the loop variable is gone by the time the listener
    // runs; the shared list is captured by reference.
    t->onValueChanged().AddListener([&changes, i](bool on) {
      std::string entry = std::to_string(i);
      entry.push_back(on ? '+' : '-');
      changes.push_back(entry);
    });
    toggles.push_back(t);
  }
  toggles[0]->setIsOn(true);
  Input::InjectClick({540, 960});  // the middle one
  Step();
  EXPECT_FALSE(toggles[0]->isOn());
  EXPECT_TRUE(toggles[1]->isOn());
  EXPECT_TRUE(toggles[1]->graphic()->enabled());
  EXPECT_FALSE(toggles[0]->graphic()->enabled());
  // The order matters: the toggle that loses its place reports off before the new one reports on.
  EXPECT_EQ(changes, (std::vector<std::string>{"0+", "0-", "1+"}));
  Input::InjectClick({540, 960});  // the one that is on: stays on
  Step();
  EXPECT_TRUE(toggles[1]->isOn());
  // With this set, tapping the toggle that is on turns it off and may leave the group with none
  // on.
  group->setAllowSwitchOff(true);
  Input::InjectClick({540, 960});
  Step();
  EXPECT_FALSE(group->AnyTogglesOn());
  // Had this notified, the last entry would be "2+" instead of the "1-" left by the previous tap.
  toggles[2]->SetIsOnWithoutNotify(true);
  EXPECT_EQ(changes.back(), "1-");
}

TEST_F(Widgets, GridPlacesChildrenRowByRow) {
  Node* holder = MakeRect("Holder", {1000, 800}, {540, 960});
  auto* grid = holder->AddComponent<GridLayoutGroup>();
  grid->setCellSize({100, 340});
  grid->setSpacing({100, 60});
  grid->setConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
  grid->setConstraintCount(5);
  grid->setChildAlignment(TextAnchor::UpperCenter);
  // Seven cells in five columns fill one row and leave two in the second, so child 5 opens row
  // two.
  for (int i = 0; i < 7; ++i) Node::Create("Cell" + std::to_string(i), holder);
  Canvas::ForceUpdateCanvases();
  EXPECT_EQ(grid->ColumnCount(), 5);
  EXPECT_EQ(grid->RowCount(), 2);
  // The block is 5 x 100 + 4 x 100 = 900 wide, centred: the first cell's centre at x = -400.
  Vec2 first = holder->child(0)->rect().localPosition();
  Vec2 sixth = holder->child(5)->rect().localPosition();
  EXPECT_NEAR(first.x, -400, 0.01);
  // Positions are measured from the holder's centre, so its top edge is at 400 and the first
  // cell's centre half a cell lower, at 230. The second row is one cell and one gap further down,
  // at -170.
  EXPECT_NEAR(first.y, 400 - 170, 0.01);
  EXPECT_NEAR(holder->child(4)->rect().localPosition().x, 400, 0.01);
  EXPECT_NEAR(sixth.x, -400, 0.01);
  EXPECT_NEAR(sixth.y, 400 - 340 - 60 - 170, 0.01);
  EXPECT_EQ(holder->child(0)->rect().size(), (Vec2{100, 340}));
  // Inactive children take no cell; the layout step runs before drawing.
  holder->child(0)->SetActive(false);
  Step();
  // Child 1 moves into the first cell. Six active children still need two rows.
  EXPECT_NEAR(holder->child(1)->rect().localPosition().x, -400, 0.01);
  EXPECT_EQ(grid->RowCount(), 2);
  grid->setConstraint(GridLayoutGroup::Constraint::Flexible);  // as many as fit: (1000+100)/200
  // The division gives 5.5, which rounds down to 5 whole columns. The count follows the new
  // constraint without a Step.
  EXPECT_EQ(grid->ColumnCount(), 5);
}

class ScrollFixture : public Widgets {
 protected:
  // The content is anchored to the view's top edge and has its pivot at its own top, so an
  // anchored y of 0 shows the start of the list and larger values move it up. The range is 1600 -
  // 400 = 1200, and the normalized position runs the other way: 1 at y = 0, and 0 at y = 1200.
  ScrollFixture() {
    Image* viewImg = MakeImage("View", {400, 400}, {540, 960}, Color(1, 1, 1, 0));
    view = viewImg->node();
    view->AddComponent<RectMask>();
    scroll = view->AddComponent<ScrollRect>();
    content = Node::Create("Content", view);
    content->rect().setAnchors({0, 1}, {1, 1});
    content->rect().setPivot({0.5f, 1});
    content->rect().setSizeDelta({0, 1600});  // four times the view
    content->rect().setAnchoredPosition({0, 0});
    scroll->setContent(content);
    scroll->setHorizontal(false);
    scroll->setMovementType(ScrollRect::MovementType::Clamped);
  }
  // Spreads the movement over several frames, as a finger would, with one Step for the press, one
  // per move and one for the release. From 800 to 1000 in 4 steps the moves land on 850, 900, 950
  // and 1000. With steps at 0 no move is injected and only the release reaches the end point.
  void Drag(Vec2 from, Vec2 to, int steps) {
    Input::InjectPress(from);
    Step();
    for (int i = 1; i <= steps; ++i) {
      Input::InjectMove(Lerp(from, to, static_cast<float>(i) / steps));
      Step();
    }
    Input::InjectRelease(to);
    Step();
  }
  Node* view;
  Node* content;
  ScrollRect* scroll;
};

TEST_F(ScrollFixture, DragMovesTheContentAndInertiaCarriesOn) {
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-4);  // at the top
  Drag({540, 800}, {540, 1000}, 4);
  float afterDrag = content->rect().anchoredPosition().y;
  EXPECT_GT(afterDrag, 150);
  EXPECT_GT(scroll->velocity().y, 0);
  Step(10);
  float later = content->rect().anchoredPosition().y;
  EXPECT_GT(later, afterDrag);  // still moving after the release
  Step(600);
  // The comparison is exact, so the inertia has to come to a full stop and not merely fade towards
  // zero.
  EXPECT_EQ(scroll->velocity().y, 0);
  EXPECT_LE(content->rect().anchoredPosition().y, 1200.01f);  // clamped at the bottom
  EXPECT_GE(scroll->verticalNormalizedPosition(), -1e-4);
}

TEST_F(ScrollFixture, ClampedContentStopsAtItsEnds) {
  // The finger moves down by 200, which would take the content to a negative y; clamping holds it
  // at 0.
  Drag({540, 1000}, {540, 800}, 4);  // pulling down at the top
  EXPECT_NEAR(content->rect().anchoredPosition().y, 0, 0.01);
  scroll->setVerticalNormalizedPosition(0);
  EXPECT_NEAR(content->rect().anchoredPosition().y, 1200, 0.01);
  scroll->setVerticalNormalizedPosition(0.5f);
  EXPECT_NEAR(content->rect().anchoredPosition().y, 600, 0.01);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.5f, 1e-4);
}

TEST_F(ScrollFixture, ElasticContentSpringsBack) {
  scroll->setMovementType(ScrollRect::MovementType::Elastic);
  Drag({540, 1000}, {540, 850}, 3);
  float pulled = content->rect().anchoredPosition().y;
  EXPECT_LT(pulled, 0);
  EXPECT_GT(pulled, -150);  // stretched less than the finger moved
  // The spring needs frames to work: the content is brought back by stepping after the release,
  // not by the release itself.
  Step(120);
  EXPECT_NEAR(content->rect().anchoredPosition().y, 0, 0.5);
}

TEST_F(ScrollFixture, ButtonInTheListClicksOnTapButNotAfterADrag) {
  int clicks = 0;
  // The button covers y from 1010 to 1110, inside the view's 760 to 1160, so the first tap reaches
  // it.
  Button* b = MakeButton({540, 1060}, &clicks, content);
  Input::InjectClick({540, 1060});
  Step();
  EXPECT_EQ(clicks, 1);
  // The press starts on the button but turns into a scroll, which must cancel the click and also
  // clear the pressed state.
  Drag({540, 1060}, {540, 1200}, 4);
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(b->isPressed());
  // Content scrolled out of the viewport cannot be tapped through the mask.
  scroll->setVerticalNormalizedPosition(0);
  // The position is read after scrolling. The content has moved up by 1200, so the button's centre
  // is near y = 2260, far above the view's top edge at 1160.
  Input::InjectClick(b->rect().position());
  Step();
  EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollFixture, ValueChangedReportsTheNormalizedPosition) {
  std::vector<float> seen;
  scroll->onValueChanged().AddListener([&](Vec2 p) { seen.push_back(p.y); });
  scroll->setVerticalNormalizedPosition(0.25f);
  // The setter notifies at once, before any Step.
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_NEAR(seen[0], 0.25f, 1e-4);
  Step();
  EXPECT_EQ(seen.size(), 1u);  // no news, no call
  content->rect().setAnchoredPosition({0, 1200});  // moved from outside
  // A change made directly on the rect is noticed only when the frame runs, and is then reported
  // as 1 - 1200 / 1200 = 0.
  Step();
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_NEAR(seen[1], 0, 1e-4);
}

class InputFieldTest : public Widgets {
 protected:
  InputFieldTest() {
    Image* bg = MakeImage("Field", {600, 100}, {540, 960}, Color::White());
    field = bg->node()->AddComponent<InputField>();
    Node* tn = Node::Create("Text", bg->node());
    tn->rect().SetStretched(10, 0, 10, 0);
    text = tn->AddComponent<Text>();
    // Taps on the text have to fall through to the field behind it.
    text->setRaycastTarget(false);
    field->setTextComponent(text);
    field->onValueChanged().AddListener([this](const std::string& s) { changes.push_back(s); });
    field->onEndEdit().AddListener([this](const std::string& s) { ended.push_back(s); });
  }
  // The listeners write into members: the scene goes before they do.
  ~InputFieldTest() override { World::Reset(); }
  // Taps the middle of the field. Tests that type right afterwards rely on the caret being at the
  // end: "old" followed by "er" gives "older".
  void Focus() {
    Input::InjectClick({540, 960});
    Step();
  }
  // The whole string goes in as one injection handled in one frame; without focus it is dropped.
  void Type(const std::string& s) {
    Input::InjectText(s);
    Step();
  }
  void Press(Key k, int mods = ModNone) {
    Input::InjectKey(k, mods);
    Step();
  }
  InputField* field;
  Text* text;
  std::vector<std::string> changes, ended;
};

TEST_F(InputFieldTest, TypingEditsAtTheCaret) {
  Type("ignored");  // not focused yet
  EXPECT_EQ(field->text(), "");
  Focus();
  EXPECT_TRUE(field->isFocused());
  Type("héllo");
  // The caret moves by characters, not bytes. Two steps left of the end of "héllo" is after "hél",
  // so the X lands there.
  Press(Key::Left);
  Press(Key::Left);
  Type("X");
  EXPECT_EQ(field->text(), "hélXlo");
  Press(Key::Home);
  Press(Key::Delete);
  Press(Key::End);
  Press(Key::Backspace);
  EXPECT_EQ(field->text(), "élXl");
  // Three steps left in "élXl" put the caret just after the é.
  Press(Key::Left);
  Press(Key::Left);
  Press(Key::Left);
  Press(Key::Backspace);  // removes the two-byte é whole
  EXPECT_EQ(field->text(), "lXl");
  EXPECT_EQ(text->text(), "lXl");
  EXPECT_EQ(changes.back(), "lXl");
}

TEST_F(InputFieldTest, SelectionCopyCutAndPaste) {
  Focus();
  Type("abc@mail.com");
  Press(Key::Home);
  // Shift keeps the start of the selection at Home while the caret moves on, adding one character
  // per press.
  Press(Key::Right, ModShift);
  Press(Key::Right, ModShift);
  Press(Key::Right, ModShift);
  EXPECT_EQ(field->SelectedText(), "abc");
  Press(Key::X, ModCtrl);
  EXPECT_EQ(field->text(), "@mail.com");
  EXPECT_EQ(Input::ClipboardText(), "abc");
  Press(Key::End);
  Press(Key::V, ModCtrl);
  EXPECT_EQ(field->text(), "@mail.comabc");
  Press(Key::A, ModCtrl);
  Type("z");  // typing replaces the selection
  EXPECT_EQ(field->text(), "z");
}

TEST_F(InputFieldTest, ContentTypeAndLimitFilterInput) {
  field->setContentType(InputField::ContentType::EmailAddress);
  field->setCharacterLimit(8);
  Focus();
  // Refused characters do not count towards the limit: the spaces, the second @ and the tab are
  // dropped, and the next accepted characters fill the eight places up to g.
  Type("a b@c@d\tefghijk");  // no spaces, one @, no tabs, 8 characters
  EXPECT_EQ(field->text(), "ab@cdefg");
  // A limit of 0 does not block typing; the four characters below still go in.
  field->setCharacterLimit(0);
  field->setContentType(InputField::ContentType::IntegerNumber);
  field->setText("");
  // The letter is dropped, and so is the last minus, since a sign is accepted only at the front.
  Type("-12a3-");
  EXPECT_EQ(field->text(), "-123");
  field->setText("x@y@z");  // a whole new text is filtered as well
  EXPECT_EQ(field->text(), "");
}

TEST_F(InputFieldTest, ReturnEndsTheEditEscapeRestoresAndATapElsewhereBlurs) {
  field->setText("old");
  Focus();
  Type("new");
  // The text was "oldnew" at this point. Escape goes back to what it was when the edit began, and
  // still reports an end of edit, with the restored "old".
  Press(Key::Escape);
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(field->text(), "old");
  Focus();
  Type("er");
  Press(Key::Return);
  EXPECT_EQ(field->text(), "older");
  EXPECT_EQ(ended, (std::vector<std::string>{"old", "older"}));
  Focus();
  MakeImage("Elsewhere", {100, 100}, {540, 300}, Color::White());
  Input::InjectClick({540, 300});
  Step();
  EXPECT_FALSE(field->isFocused());
  Type("zzz");
  EXPECT_EQ(field->text(), "older");
}

// The platform's text entry (a phone's on-screen keyboard) follows the edit: the page asks which
// keyboard a tap would need, the field starts and stops the entry, and the keyboard closing ends
// the edit as a tap elsewhere does.
TEST_F(InputFieldTest, TextEntryKindUnderATap) {
  Image* other = MakeImage("Other", {100, 100}, {540, 300}, Color::White());
  struct Case {
    const char* what;
    InputField::ContentType type;
    bool interactable;
    Vec2 at;
    TextEntry::Kind kind;
  };
  const Case cases[] = {
      {"an e-mail field", InputField::ContentType::EmailAddress, true, {540, 960}, TextEntry::Kind::Email},
      {"over the field's text", InputField::ContentType::EmailAddress, true, {300, 960}, TextEntry::Kind::Email},
      {"a number field", InputField::ContentType::IntegerNumber, true, {540, 960}, TextEntry::Kind::Number},
      {"a password field", InputField::ContentType::Password, true, {540, 960}, TextEntry::Kind::Password},
      {"a plain field", InputField::ContentType::Standard, true, {540, 960}, TextEntry::Kind::Text},
      {"a field that takes no taps", InputField::ContentType::Standard, false, {540, 960}, TextEntry::Kind::None},
      {"another graphic", InputField::ContentType::Standard, true, {540, 300}, TextEntry::Kind::None},
      {"nothing", InputField::ContentType::Standard, true, {40, 40}, TextEntry::Kind::None},
  };
  for (const Case& c : cases) {
    // One field serves all the cases, so both settings are written each time; otherwise a case
    // would inherit them from the one before.
    field->setContentType(c.type);
    field->setInteractable(c.interactable);
    // The query only looks at what lies under the point: nothing is tapped, focused or stepped.
    EXPECT_EQ(InputField::EntryKindAt(c.at), c.kind) << c.what;
  }
  ASSERT_TRUE(other);
}

TEST_F(InputFieldTest, TextEntryFollowsTheEditAndTheKeyboardClosingEndsIt) {
  std::vector<std::string> submitted;
  field->onSubmit().AddListener([&](const std::string& s) { submitted.push_back(s); });
  EXPECT_FALSE(TextEntry::Active());
  Focus();
  EXPECT_TRUE(TextEntry::Active());
  Type("a@b.c");
  Press(Key::Return);
  EXPECT_FALSE(TextEntry::Active());
  EXPECT_EQ(submitted, std::vector<std::string>{"a@b.c"});

  // The keyboard closes: the edit ends without a submit, and later text goes nowhere.
  Focus();
  TextEntry::EndedByPlatform();
  // The field learns of the closed keyboard during the frame, so the Step must come before the
  // checks.
  Step();
  EXPECT_FALSE(field->isFocused());
  EXPECT_FALSE(TextEntry::Active());
  EXPECT_EQ(ended.back(), "a@b.c");
  EXPECT_EQ(submitted.size(), 1u);
  Type("zzz");
  EXPECT_EQ(field->text(), "a@b.c");

  // A tap from one field to another leaves the second one's entry on.
  Image* bg2 = MakeImage("Field2", {600, 100}, {540, 500}, Color::White());
  auto* second = bg2->node()->AddComponent<InputField>();
  Focus();
  Input::InjectClick({540, 500});
  // Both fields share the one TextEntry state, so the end of the first edit must not switch off
  // the entry the second has started.
  Step(2);
  EXPECT_FALSE(field->isFocused());
  EXPECT_TRUE(second->isFocused());
  EXPECT_TRUE(TextEntry::Active());
  Type("x");
  EXPECT_EQ(second->text(), "x");
  // Ending the edit by a direct call stops the entry at once, without a Step.
  second->DeactivateInputField();
  EXPECT_FALSE(TextEntry::Active());
}

TEST_F(InputFieldTest, CaretShowsAtTheEditPoint) {
  Focus();
  Type("abc");
  // The caret is a child node looked up by name, and the test looks for it only after focusing.
  Node* caret = field->node()->Find("Caret");
  ASSERT_NE(caret, nullptr);
  EXPECT_TRUE(caret->activeSelf());
  float endX = caret->rect().position().x;
  Press(Key::Home);
  EXPECT_LT(caret->rect().position().x, endX);
  // The number of frames is chosen to land in the off part of the blink; a much longer wait could
  // find the caret visible again.
  Step(40);  // blinks off after half a second
  EXPECT_FALSE(caret->activeSelf());
}

TEST_F(InputFieldTest, PasswordShowsStars) {
  field->setContentType(InputField::ContentType::Password);
  Focus();
  Type("sécret");
  // There is one star per character: "sécret" has six characters but seven bytes in UTF-8. Only
  // the display is masked, and the field keeps the real text.
  EXPECT_EQ(text->text(), "******");
  EXPECT_EQ(field->text(), "sécret");
}

}  // namespace
