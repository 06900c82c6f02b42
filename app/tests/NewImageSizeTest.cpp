// The New Image dialog's sizes without its window: unit ranges at 96 dpi, fitting a number to a
// newly chosen unit, and the size remembered in the profile.

#include "app/shell/NewImageSize.h"
#include "platform/settings/CSettingsStore.h"

#include <gtest/gtest.h>

namespace NewImageSizeTest_cpp {

namespace {

TEST(NewImageSizeTest, FittingANumberToAUnit) {
  const CNewImageSize size("", 96.0);
  struct SCase {
    int nUnit;
    double dValue;
    double dExpected;
    int nMode;
  } const cases[] = {
      {kUnitNone, 500.0, 500.0, 3},
      {kUnitIn, 500.0, 32767.0 / 96.0, 1},  // Pixels 500 -> Inches: the inch maximum
      {kUnitIn, 5.0, 5.0, 1},               // inside the range: the number is not converted
      {kUnitNone, 0.5, 1.0, 3},             // below the minimum
      {kUnitNone, 1.0 - 1e-7, 1.0 - 1e-7, 3},
      {kUnitNone, 32767.0 + 1e-7, 32767.0 + 1e-7, 3},
      {kUnitCm, 1000.0, 32767.0 / 96.0 * 2.54, 1},
      {kUnitPt, 0.1, 0.75, 2},                 // 1 px is 0.75 pt
      {kUnitPc, 0.001, 1.0 / 16.0, 1},
      {kUnitPercent, 0.0, 0.2, 2},  // 1 user unit of a 500 wide viewport
  };
  for (const SCase& c : cases) {
    const SNewImageFit fit = size.FitToUnit(c.nUnit, c.dValue);
    EXPECT_NEAR(fit.dValue, c.dExpected, 1e-9) << c.nUnit << " " << c.dValue;
    EXPECT_EQ(fit.nMode, c.nMode) << c.nUnit;
  }
}

TEST(NewImageSizeTest, TheSizeIsRememberedInTheProfile) {
  CSettingsStore profile;
  CNewImageSize first("", 96.0);
  first.Load(profile);
  EXPECT_EQ(first.GetWidth(), CKLength(500.0, kUnitNone));
  EXPECT_EQ(first.GetHeight(), CKLength(500.0, kUnitNone));
  first.SetWidth(CKLength(10.0, kUnitCm));
  first.Store(profile);
  EXPECT_EQ(profile.GetProfileString("NewImage", "Width", ""), "10;cm");
  EXPECT_EQ(profile.GetProfileString("NewImage", "Height", ""), "500;");

  CNewImageSize next(nullptr, 96.0);
  next.Load(profile);
  EXPECT_EQ(next.GetWidth(), CKLength(10.0, kUnitCm));
  EXPECT_EQ(g_newImageUnits[static_cast<size_t>(NewImageUnitIndex(next.GetWidth().Unit()))].pszName,
            std::string("Centimeters"));
  EXPECT_EQ(NewImageUnitIndex(kUnitEm), 0);  // no item: the first one
}

TEST(NewImageSizeTest, StoredTextsThatAreNotAFiniteLengthAreIgnored) {
  for (const char* psz : {"5;qq", "inf;px", "nan;px", "-inf;", "500", "1e999;px"}) {
    CSettingsStore profile;
    profile.WriteProfileString("Sizes", "Width", psz);
    profile.WriteProfileString("Sizes", "Height", "7;mm");
    CNewImageSize size("Sizes", 96.0);
    size.Load(profile);
    EXPECT_EQ(size.GetWidth(), CKLength(500.0, kUnitNone)) << psz;
    EXPECT_EQ(size.GetHeight(), CKLength(7.0, kUnitMm)) << psz;
  }
}

}  // namespace

}  // namespace NewImageSizeTest_cpp
