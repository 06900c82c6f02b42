// The numeric edit's model: committing typed text, clamping, decimals by mode, spin steps.

#include "platform/ui/core/CKNumEditModel.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(KNumEditModel, CommitReadsTheTextClampsAndShowsTheValue) {
  struct SCase {
    bool bReal;
    const char* pszTyped;
    bool bChanged;
    double dValue;
    const char* pszShown;
  };
  // Each starts from 0 .. 100 holding 50, mode 3 (one decimal for a real edit).
  const SCase cases[] = {
      {true, "12", true, 12, "12.0"},         {true, " 12.5 ", true, 12.5, "12.5"},
      {true, "12.34", true, 12.3, "12.3"},    {true, "150", true, 100, "100.0"},
      {true, "-3", true, 0, "0.0"},           {true, "5e1", false, 50, "50.0"},
      {true, "abc", false, 50, "50.0"},       {true, "", false, 50, "50.0"},
      {true, "1,5", false, 50, "50.0"},       {true, "12x", false, 50, "50.0"},
      {true, "inf", false, 50, "50.0"},       {true, "nan", false, 50, "50.0"},
      {true, "-0.01", true, 0, "0.0"},
      {false, "12.6", true, 13, "13"},        {false, "101", true, 100, "100"},
      {false, "50.4", false, 50, "50"},       {false, "x", false, 50, "50"},
  };
  for (const SCase& c : cases) {
    CKNumEditModel edit(c.bReal, 0, 100, 50);
    edit.SetText(c.pszTyped);
    EXPECT_EQ(edit.Commit(), c.bChanged) << c.pszTyped;
    EXPECT_DOUBLE_EQ(edit.GetDValue(), c.dValue) << c.pszTyped;
    EXPECT_EQ(edit.GetText(), CString(c.pszShown)) << c.pszTyped;
  }
}

TEST(KNumEditModel, ModeSetsTheDecimalsOfARealEdit) {
  struct SCase {
    bool bReal;
    int nMode;
    const char* pszShown;
  };
  const SCase cases[] = {{true, 1, "341.323"}, {true, 2, "341.32"}, {true, 3, "341.3"},
                         {true, 4, "341"},     {true, 6, "341"},    {false, 1, "341"}};
  for (const SCase& c : cases) {
    // A value past the maximum (32767 pixels in inches) is held at it.
    CKNumEditModel edit(c.bReal, 0.01, 32767.0 / 96, 500, c.nMode);
    EXPECT_EQ(edit.GetText(), CString(c.pszShown)) << c.nMode;
    EXPECT_EQ(edit.GetValue(), 341);
  }
}

TEST(KNumEditModel, SettersKeepTheValueInsideTheRange) {
  CKNumEditModel edit(true, 10, 0, 5);  // bounds given in reverse
  EXPECT_DOUBLE_EQ(edit.GetMin(), 0);
  EXPECT_DOUBLE_EQ(edit.GetMax(), 10);
  EXPECT_TRUE(edit.SetDValue(12.25));
  EXPECT_DOUBLE_EQ(edit.GetDValue(), 10);
  EXPECT_FALSE(edit.SetDValue(NAN));
  EXPECT_FALSE(edit.SetDValue(10));
  EXPECT_TRUE(edit.SetDValue(2.25));  // a value set by the program is kept exactly, shown rounded
  EXPECT_DOUBLE_EQ(edit.GetDValue(), 2.25);
  EXPECT_EQ(edit.GetText(), CString("2.2"));
  edit.SetDRange(3, 4);  // kept until next set or committed
  EXPECT_DOUBLE_EQ(edit.GetDValue(), 2.25);
  EXPECT_TRUE(edit.Commit());
  EXPECT_DOUBLE_EQ(edit.GetDValue(), 3);
  EXPECT_FALSE(edit.SetValue(-7));  // held at the minimum it already has
  EXPECT_DOUBLE_EQ(edit.GetDValue(), 3);

  CKNumEditModel zero(true, -1, 1, -0.0);
  EXPECT_EQ(zero.GetText(), CString("0.0"));
}

TEST(KNumEditModel, StepsCommitTypedTextFirstAndStopAtTheBounds) {
  CKNumEditModel edit(false, 0, 100, 50);
  edit.SetIncrement(5);
  edit.SetIncrement(-1);  // ignored
  EXPECT_TRUE(edit.Step(1));
  EXPECT_EQ(edit.GetValue(), 55);
  edit.SetText("70");
  EXPECT_TRUE(edit.Step(1));
  EXPECT_EQ(edit.GetValue(), 75);
  EXPECT_TRUE(edit.Step(-20));
  EXPECT_EQ(edit.GetValue(), 0);
  EXPECT_FALSE(edit.Step(-1));
  EXPECT_EQ(edit.GetText(), CString("0"));
}
