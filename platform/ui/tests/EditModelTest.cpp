// The source editor's model: marking, suspension, margin texts and the wheel.

#include <gtest/gtest.h>

#include "platform/ui/core/CEditModel.h"

namespace {

// Drives a bare CEditModel, with no window or host: which edits mark it and call the change hook,
// how margin numbers are padded, and how far a wheel message scrolls. The tests share no model.
// Lines puts newlines only between its lines, so Lines(3) is "x\nx\nx" and the model counts
// exactly three.
std::string Lines(int nCount) {
  std::string strText;
  for (int i = 1; i < nCount; ++i) strText += "x\n";
  return strText + "x";
}

TEST(EditModelTest, OnlyUserEditsOutsideASuspensionMarkAndNotify) {
  CEditModel model;
  int nNotices = 0;
  model.SetChangeHook([&] { ++nNotices; });
  model.SetText("<svg/>");
  EXPECT_FALSE(model.IsModified());
  EXPECT_EQ(nNotices, 0);
  const unsigned nVersion = model.GetVersion();
  model.UserEdit("<svg />");
  EXPECT_TRUE(model.IsModified());
  EXPECT_EQ(nNotices, 1);
  EXPECT_EQ(model.GetVersion(), nVersion);  // the peer already shows the user's text
  model.SuspendModifiedNotify();
  model.UserEdit("<svg  />");
  EXPECT_EQ(nNotices, 1);
  model.ResumeModifiedNotify();
  // The first edit had already set the mark, so this shows that a suspended stretch ends with the
  // mark cleared, while the text typed during it stays.
  EXPECT_FALSE(model.IsModified());
  EXPECT_EQ(model.GetText(), "<svg  />");
}

TEST(EditModelTest, MarginTextsArePaddedToTheDigitsOfTheLineCount) {
  const struct {
    int nLines, nIndex;
    const char* pszText;
  } cases[] = {{120, 9, "010"}, {120, 119, "120"}, {9, 0, "1"}, {10, 0, "01"}, {1, 0, "1"}, {1000, 41, "0042"}};
  for (const auto& c : cases) {
    CEditModel model;
    model.SetText(Lines(c.nLines));
    EXPECT_EQ(model.GetLineCount(), c.nLines);
    EXPECT_EQ(model.LineNumberText(c.nIndex), c.pszText) << c.nLines << " " << c.nIndex;
  }
}

TEST(EditModelTest, EveryWheelMessageScrollsOneLineWithinTheText) {
  CEditModel model;
  model.SetText(Lines(120));
  const struct {
    int nFirst, nDelta, nVisible, nAfter;
    bool bMoved;
  } cases[] = {{0, -360, 20, 1, true},   {0, -120, 20, 1, true},  {5, 360, 20, 4, true}, {0, 120, 20, 0, false},
               {100, -120, 20, 100, false}, {99, -1, 20, 100, true}, {10, 0, 20, 11, true}};
  // The last allowed first line is 120 - 20 = 100. Only the delta's sign counts, and zero scrolls
  // down like a negative one.
  for (const auto& c : cases) {
    model.SetFirstVisibleLine(c.nFirst);
    EXPECT_EQ(model.ScrollByWheel(c.nDelta, c.nVisible), c.bMoved) << c.nFirst << " " << c.nDelta;
    EXPECT_EQ(model.GetFirstVisibleLine(), c.nAfter) << c.nFirst << " " << c.nDelta;
  }
}

}  // namespace
