// The dialog parameter builder stores each value on the one record it is handed.
#include <gtest/gtest.h>

#include "Helpers/DialogParamsHelper.h"

TEST(DialogParamsHelperTest, SettersChainOnOneRecord) {
  int confirms = 0, cancels = 0;
  DialogParamsPtr p = DialogParamsHelper::Create();
  // The calls nest, so they run from the inside out: title first, cancel action last. Each takes
  // the pointer the one before returned, so a setter that handed back a fresh record would break
  // the equality below.
  DialogParamsPtr same = DialogParamsHelper::CancelAction(
      DialogParamsHelper::ConfirmAction(
          DialogParamsHelper::ButtonsStr(DialogParamsHelper::Msg(DialogParamsHelper::Title(p, "Quit"), "Sure?"), "Yes",
                                         "No"),
          [&] { ++confirms; }),
      [&] { ++cancels; });
  ASSERT_EQ(same, p);
  EXPECT_EQ(p->titleStr, "Quit");
  EXPECT_EQ(p->msgStr, "Sure?");
  EXPECT_EQ(p->confirmStr, "Yes");
  EXPECT_EQ(p->cancelStr, "No");
  p->confirmCallback();
  p->cancelCallback();
  EXPECT_EQ(confirms, 1);
  EXPECT_EQ(cancels, 1);
  // A second record starts with an empty confirm text, so the "Yes" above went to p alone.
  EXPECT_EQ(DialogParamsHelper::Create()->confirmStr, "");
}
