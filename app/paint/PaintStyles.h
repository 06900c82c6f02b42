#pragma once
// The colour well's library styles: a gradient from the gradient library, styled (linear or
// radial, angle, centre, repeats, units), and a pattern from the pattern library. Each keeps
// the user's last choice in the profile under the section the well gives, draws a swatch of
// the chosen paint and runs its picker page.

#include <string>

#include "app/paint/CVectorPropertyUtility.h"
#include "platform/ui/controls/CFC.h"

class VResourceCache;

// The gradient setting: how to style the chosen library gradient. `source` holds the library
// gradient while the setting is filled from the library, and the styled gradient once built.
// Repeats style: 1 repeat, 2 reflect, others pad; spacing: 0 bounding box, 1 user space.
struct SGradientEntry : SGradientStyleSpec {
  SGradientEntry() {
    nRepeatsStyle = 1;
    nHorizontalOffset = 50;
    nVerticalOffset = 50;
  }
};

// The pattern setting. The record holds no reference to the element; the style does.
struct SPatternStyleData {
  int nIndex = -1;  // in the pattern library; -1 none
  VIVectorObject* pPattern = nullptr;
  CString strName;  // the pattern's id
  int nSpacing = 1;  // 1 bounding box, 0 user space
  int nAngle = 0;
};

// What the gradient picker page shows and gives back.
struct SGradientPickerData {
  class CFCStyleGradient* pStyle = nullptr;  // draws the page's cells
  int nCount = 0;                            // gradients in the library
  int nIndex = -1;                           // the grid's selection
  int nStyle = 0, nSpacing = 0, nRepeatsStyle = 1;
  int nHorizontalOffset = 50, nVerticalOffset = 50;
  int nAngle = 0, nRepeats = 0;
};

// What the pattern picker page shows and gives back.
struct SPatternPickerData {
  class CFCStylePattern* pStyle = nullptr;
  int nIndex = -1, nCount = 0;
  int nSpacing = 1, nAngle = 0;
};

// The picker pages run modally; each answers IDOK or IDCANCEL. The pages register themselves;
// without one the styles' editors change nothing.
using GradientPickerRunner = int (*)(SGradientPickerData& data);
using PatternPickerRunner = int (*)(SPatternPickerData& data);
void SetGradientPickerRunner(GradientPickerRunner pfn);
void SetPatternPickerRunner(PatternPickerRunner pfn);

class CFCStyleGradient : public CFCStyle {
 public:
  CFCStyleGradient() { m_strName = "Gradient"; }
  // Reads the setting (loading an empty library first; nothing when that fails) and builds
  // the styled gradient of the stored library index.
  void LoadSettings(std::string strSection) override;
  void SaveSettings(std::string strSection) override;
  // The styled gradient's preview, one pixel wider and taller than the rectangle, one pixel
  // higher; the button face when no library gradient is chosen.
  void Draw(CDC* pDC, const RECT& rc) override;
  bool EditStyle() override;
  bool EditStyleAlternate() override { return true; }
  std::string GetDescription() override { return std::string(m_entry.strName); }
  // An SGradientEntry: GetData copies every field; SetData every field but the index.
  void GetData(void* pData) override;
  void SetData(const void* pData) override;

  // The setting of library item nIndex under this style's look; false outside the library.
  bool FillEntry(int nIndex, SGradientEntry* pEntry);
  static std::string GetGradientId(VIVectorObject* pElement);
  const SGradientEntry& Entry() const { return m_entry; }

 private:
  // Builds the styled gradient from the setting; false when none can be built.
  bool BuildStyled();
  SGradientEntry m_entry;
};

class CFCStylePattern : public CFCStyle {
 public:
  CFCStylePattern() { m_strName = "Pattern"; }
  ~CFCStylePattern() override;
  void LoadSettings(std::string strSection) override;
  void SaveSettings(std::string strSection) override;
  // The held pattern's preview stretched into the rectangle, or the library item at the index
  // unscaled at the rectangle's origin; the button face when the library is empty.
  void Draw(CDC* pDC, const RECT& rc) override;
  bool EditStyle() override;
  bool EditStyleAlternate() override { return true; }
  // The pattern's id, or that none is held.
  std::string GetDescription() override;
  // An SPatternStyleData; SetData takes a reference to its element.
  void GetData(void* pData) override;
  void SetData(const void* pData) override;

  // The setting of library item nIndex; out's element comes with a reference the caller owns.
  bool FillData(int nIndex, SPatternStyleData* pData);
  const SPatternStyleData& Data() const { return m_data; }

 private:
  void Hold(VIVectorObject* pPattern);
  SPatternStyleData m_data;
};

// Renders the element's preview fitted into a cx x cy bitmap; a packed DIB the caller frees
// with KML_GlobalFree, or null when nothing was rendered.
HGLOBAL KRenderPreviewDib(VIVectorObject* pElement, int cx, int cy);
