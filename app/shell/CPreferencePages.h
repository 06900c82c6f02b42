#pragma once
// The preferences sheet's pages: File Locations (the user's program lists), Rulers and Units
// (ruler and grid units, grid spacing, grid and guide colours) and Source Format (the layout of
// written SVG text). Each works on copies and stores them on the sheet's OK, except the units
// and spacings of Rulers and Units, which take effect at once, as the frame's settings do.

#include "app/shell/CUserFileLocations.h"
#include "app/shell/PreferenceValues.h"
#include "platform/ui/controls/CFC.h"
#include "platform/ui/controls/CPropertySheet.h"

#include <memory>

class CEncodeOptions;
class CMainFrame;

enum : UINT {
  IDD_PREF_FILE_LOCATIONS = 107,
  IDD_PREF_RULERS = 233,
  IDD_PREF_SOURCE_FORMAT = 237,
  IDS_PREFERENCES = 61474,
  IDC_FILES_KIND = 1074,
  IDC_FILES_LIST = 1077,
  IDC_FILES_NEW = 1880,
  IDC_FILES_DELETE = 1435,
  IDC_FILES_UP = 1075,
  IDC_FILES_DOWN = 1076,
  IDC_RULER_UNITS = 1174,
  IDC_GUIDE_COLOR = 1179,
  IDC_GRID_UNITS = 1176,
  IDC_GRID_COLOR = 1182,
  IDC_GRID_SPACE_X = 1186,
  IDC_GRID_SPACE_Y = 1187,
};

class CEncodePreferences : public CPropertyPage {
 public:
  CEncodePreferences() : CPropertyPage(IDD_PREF_SOURCE_FORMAT) {}
  // The record the page edits (not owned).
  void SetOptions(CEncodeOptions* pOptions);
  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  void Show();
  void Read();
  CEncodeOptions* m_pOptions = nullptr;
  SEncodePageValues m_values;
};

class CRulerGridPreferences : public CPropertyPage {
 public:
  explicit CRulerGridPreferences(CMainFrame* pFrame) : CPropertyPage(IDD_PREF_RULERS), m_pFrame(pFrame) {}
  BOOL OnInitDialog() override;
  void OnOK() override;

 protected:
  void OnRulerUnits();
  void OnGridUnits();
  void OnSpacingX() { StoreSpacing(IDC_GRID_SPACE_X); }
  void OnSpacingY() { StoreSpacing(IDC_GRID_SPACE_Y); }

 private:
  void StoreSpacing(UINT nID);
  CMainFrame* m_pFrame;
  CFC m_guideWell;
  CFC m_gridWell;
  CFCStyleSolid24 m_guideStyle;
  CFCStyleSolid24 m_gridStyle;

  DECLARE_MESSAGE_MAP()
};

class CPreferencesFileLocations : public CPropertyPage {
 public:
  explicit CPreferencesFileLocations(const CUserFileLocations& locations)
      : CPropertyPage(IDD_PREF_FILE_LOCATIONS), m_locations(locations) {}
  BOOL OnInitDialog() override;
  void OnOK() override;

 protected:
  void OnDestroy() override;
  void OnKind();
  void OnNew() { ChooseFile(-1); }
  void OnEditLine();
  void OnDelete();
  void OnUp();
  void OnDown();

 private:
  void ShowLines();
  void ChooseFile(int nLine);
  int ListSelection() const;
  const CUserFileLocations& m_locations;
  std::unique_ptr<CFileLocationsEdit> m_pEdit;

  DECLARE_MESSAGE_MAP()
};
