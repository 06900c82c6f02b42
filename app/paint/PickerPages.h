#pragma once
// The gradient and pattern picker pages: small modal dialogs showing the library as a grid of
// rendered cells in a drop list. The gradient page also styles the chosen gradient (linear or
// radial, angle, centre, repeats, units) and keeps the library: create, copy, edit and delete.
// Each page works on the record its style hands over and gives it back after OK.

#include <memory>
#include <string>

#include "app/paint/PaintStyles.h"
#include "platform/ui/controls/CDropListCtrl.h"
#include "platform/ui/controls/CKNumEdit.h"
#include "platform/ui/controls/CSliderCtrl.h"
#include "platform/ui/controls/CToolTipCtrl.h"
#include "platform/ui/controls/CtlButtons.h"
#include "platform/ui/core/CDialog.h"

// Registers the pages as the styles' pickers and their buttons' pictures from the data folder,
// drawn when a button first asks for them; answers how many pictures were registered.
int KRegisterPickerPages();

// The tip of a page's own control: the string whose id is the control's, only the text after
// its last newline when one stands past the first character, at most 79 bytes cut at a
// character boundary.
std::string KPickerTipText(UINT nID);

// What both pages share: the grid over item 1663 asking the page for its cells, and the tips
// of the page's own controls.
class VPickerPage : public CDialog {
 public:
  enum : UINT { IDC_GRID = 1663, IDC_ANGLE_LABEL = 1045, IDC_ANGLE = 1060, IDC_BOUNDING_BOX = 1024, IDC_USER_SPACE = 1069 };
  VPickerPage(UINT nIDTemplate, CWnd* pParent) : CDialog(nIDTemplate, pParent) {}
  CDropListCtrl& List() { return m_list; }
  // A cell's picture as a packed DIB the caller frees; null when the cell shows nothing.
  virtual HGLOBAL CellPicture(int nCell, int cx, int cy) = 0;
  virtual bool CellExists(int nCell) = 0;
  virtual std::string CellTip(int nCell) = 0;

 protected:
  // The grid over 1663 with the count (at least one cell) and the index (0 when negative).
  void CreateGrid(int nCount, int nIndex);
  // Tips for the page's controls that have a string of their id.
  void EnableToolTips();
  // The bitmap button over the item, push-like, with its picture.
  void MakeBitmapButton(CKelmBitmapButton& button, UINT nID, UINT nBitmap);
  // Every cell is asked again.
  void Redraw();
  LRESULT WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;

  CDropListGrid m_grid;
  CDropListCtrl m_list;
  std::unique_ptr<CToolTipCtrl> m_pToolTip;
};

class CFCStyleGradientSelect : public VPickerPage {
 public:
  enum : UINT {
    IDD = 845, IDC_HOFFSET = 1043, IDC_VOFFSET = 1044, IDC_CREATE = 1880, IDC_COPY = 1550, IDC_EDIT = 1469,
    IDC_DELETE = 1435, IDC_LINEAR = 1038, IDC_RADIAL = 1039, IDC_REPEATS = 1662, IDC_REPEAT = 1031, IDC_REFLECT = 1032,
  };
  explicit CFCStyleGradientSelect(const SGradientPickerData& data, CWnd* pParent = nullptr);
  const SGradientPickerData& Data() const { return m_data; }

  // The library gradient of the cell styled with the page's current settings; null when the
  // cell holds none.
  TComPtr<VIVectorObject> BuildCell(int nCell);
  HGLOBAL CellPicture(int nCell, int cx, int cy) override;
  bool CellExists(int nCell) override { return nCell >= 0 && nCell < m_data.nCount; }
  std::string CellTip(int nCell) override;

  CSliderCtrl& HorizontalSlider() { return m_horizontal; }
  CSliderCtrl& VerticalSlider() { return m_vertical; }
  CKNumEdit& AngleEdit() { return m_angle; }
  CKNumEdit& RepeatsEdit() { return m_repeats; }

 protected:
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnHScroll(UINT nSBCode, UINT nPos, CWnd* pScrollBar) override;
  void OnVScroll(UINT nSBCode, UINT nPos, CWnd* pScrollBar) override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;

 private:
  // The checks, sliders and angle controls of the style.
  void ShowStyle();
  void ShowRepeats();
  // The count becomes the library's, and the cell (the last one) is selected.
  void SelectCell(int nCell);
  void SelectLast();
  void OnCreateGradient();
  void OnCopyGradient();
  void OnEditGradient();
  void OnDeleteGradient();

  SGradientPickerData m_data;
  CSliderCtrl m_horizontal, m_vertical;
  CKNumEdit m_angle, m_repeats;
  CHoverButton m_create, m_copy, m_edit, m_delete;
  CKelmBitmapButton m_linear, m_radial, m_repeat, m_reflect, m_boundingBox, m_userSpace;
};

class CFCStylePatternSelect : public VPickerPage {
 public:
  enum : UINT { IDD = 27041, IDC_EDIT = 1469 };
  explicit CFCStylePatternSelect(const SPatternPickerData& data, CWnd* pParent = nullptr);
  const SPatternPickerData& Data() const { return m_data; }
  HGLOBAL CellPicture(int nCell, int cx, int cy) override;
  bool CellExists(int nCell) override { return nCell >= 0 && nCell < m_data.nCount; }
  std::string CellTip(int nCell) override;

 protected:
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnDestroy() override;

 private:
  SPatternPickerData m_data;
  bool m_bGridMade = false;
  CKelmBitmapButton m_boundingBox, m_userSpace;
};
