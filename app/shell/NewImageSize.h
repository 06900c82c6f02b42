#pragma once
// What the New Image dialog knows without its window: the unit list of its two combos, the
// range of each length unit (1 to 32767 user units, converted at the screen resolution), how a
// number is converted to another unit and fitted into that unit's range, and the size
// remembered in the profile as "%g;%s" texts (section "NewImage", entries Width and Height).

#include "platform/CString.h"
#include "svgdecode/base/CKLength.h"
#include "svgdecode/base/CVectorUnitContext.h"

#include <array>

class CSettingsStore;

// One item of the unit combos: its text and its length unit code.
struct SNewImageUnit {
  const char* pszName;
  int nUnit;
};
// "Pixels", "Centimeters", "Millimeters", "Inches", "%", "Picas", "Points", in combo order.
extern const std::array<SNewImageUnit, 7> g_newImageUnits;
// The combo index of a unit code; 0 when no item has it.
int NewImageUnitIndex(int nUnit);

// A number fitted to a unit: the unit's range, the number moved into it, and the numeric edit's
// mode (3: whole numbers and tenths are coarse enough, down to 1 for the finest units).
struct SNewImageFit {
  double dMin = 0.0;
  double dMax = 0.0;
  double dValue = 0.0;
  int nMode = 3;
};

class CNewImageSize {
 public:
  // An empty section means "NewImage". dDpi is the screen resolution of the unit conversions.
  CNewImageSize(const char* pszSection, double dDpi);

  const CString& GetSection() const { return m_strSection; }
  void GetRange(int nUnit, double& dMin, double& dMax) const;
  // Below the minimum by 1e-6 or more gives the minimum; at or above the maximum, and not
  // within 1e-6 of it, the maximum; anything else stays.
  SNewImageFit FitToUnit(int nUnit, double dValue) const;
  // The same length in another unit, through user units at the screen resolution (percentages
  // of the 500-unit viewport); nAxis 0 for widths, 1 for heights.
  double ConvertUnit(double dValue, int nFrom, int nTo, int nAxis) const;

  // The stored width and height, each replacing 500 user units when its text reads as a finite
  // length with a known unit.
  void Load(const CSettingsStore& profile);
  void Store(CSettingsStore& profile) const;

  const CKLength& GetWidth() const { return m_width; }
  const CKLength& GetHeight() const { return m_height; }
  void SetWidth(const CKLength& width) { m_width = width; }
  void SetHeight(const CKLength& height) { m_height = height; }

 private:
  CString m_strSection;
  CKLength m_width{500.0, kUnitNone};
  CKLength m_height{500.0, kUnitNone};
  CVectorUnitContext m_units;
  std::array<std::array<double, 2>, 10> m_ranges{};
};
