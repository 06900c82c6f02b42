#pragma once
// The option dialogs of the rubber-band shape tools, each on the default style row of
// CToolVectorDlg3: the rectangle's and ellipse's type buttons, the symmetric shape's and the
// spiral's options with a live preview of the shape the tool would draw, the preset list, and
// the line tools' plain rows. Each reads its options from "ToolOptions" when it opens bound to
// its tool, passes every change to the tool at once and writes the options back when it
// closes; unbound it touches neither the tool nor the settings.

#include <memory>

#include "app/tools/ToolDialogs.h"
#include "platform/ui/controls/CDropListCtrl.h"

class CPreview;
class CToolRubberbandedShape;
class CToolSpiral;
class CToolSymmetricShape;
class CToolShape;

enum : UINT {
  IDC_SHAPE_PREVIEW = 1663,
  IDC_RECT_PLAIN = 1792,
  IDC_RECT_ROUNDED = 1793,
  IDC_ELLIPSE_PLAIN = 1795,
  IDC_ELLIPSE_CIRCLE = 1796,
  IDC_SYMMETRIC_STAR = 1788,
  IDC_SYMMETRIC_POLYGON = 1789,
  IDC_SYMMETRIC_SIDES = 1749,
  IDC_SYMMETRIC_RADIUS_LABEL = 1751,
  IDC_SYMMETRIC_RADIUS = 1752,
  IDC_SPIRAL_SQUARE = 1786,
  IDC_SPIRAL_ROUNDED = 1787,
  IDC_SPIRAL_REVS = 1754,
  IDC_SPIRAL_EDGES = 1753,
  IDC_SPIRAL_EDGES_LABEL = 1809,
  IDC_SPIRAL_LINEAR = 1745,
  IDC_SPIRAL_LOG = 1744,
};

// The picture of the shape the tool would draw now (its element at (0, 0) with its default
// style) fitted into cx x cy over white: a packed DIB the caller frees, or null when the tool
// makes no element.
HGLOBAL KRenderToolShapePreview(CToolRubberbandedShape* pTool, int cx, int cy);

// Checks the button unless it already shows that state.
void KSetButtonCheck(CButton& button, bool bChecked);

// Two type buttons, exactly one checked, over one on/off option of the tool.
class CToolShapeFlagDlg : public CToolVectorDlg3 {
  DECLARE_DYNAMIC(CToolShapeFlagDlg)
 public:
  BOOL OnInitDialog() override;
  BOOL DestroyWindow() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  int GetFlag() const { return m_nFlag; }

 protected:
  CToolShapeFlagDlg(UINT nFirst, UINT nSecond, const char* pszKey) : m_nFirst(nFirst), m_nSecond(nSecond), m_pszKey(pszKey) {}
  // Passes the option to the configured tool; false when that tool is not this dialog's.
  virtual bool SetToolFlag(bool bOn) = 0;

 private:
  void Choose(int nFlag);
  UINT m_nFirst, m_nSecond;
  const char* m_pszKey;
  CKelmBitmapButton m_first, m_second;
  int m_nFlag = 0;
  bool m_bBound = false;
};

// "Rectangle" or "Rounded Rectangle": RectangleAsRoundedRect.
class CToolRectDlg3 : public CToolShapeFlagDlg {
  DECLARE_DYNAMIC(CToolRectDlg3)
 public:
  CToolRectDlg3() : CToolShapeFlagDlg(IDC_RECT_PLAIN, IDC_RECT_ROUNDED, "RectangleAsRoundedRect") {}

 protected:
  bool SetToolFlag(bool bOn) override;
};

// "Ellipse" or "Circle": CreateAsCircle.
class CToolEllipseDlg3 : public CToolShapeFlagDlg {
  DECLARE_DYNAMIC(CToolEllipseDlg3)
 public:
  CToolEllipseDlg3() : CToolShapeFlagDlg(IDC_ELLIPSE_PLAIN, IDC_ELLIPSE_CIRCLE, "CreateAsCircle") {}

 protected:
  bool SetToolFlag(bool bOn) override;
};

// A dialog with the preview of its tool's next shape, redrawn after every option or style
// change.
class CToolShapePreviewDlg : public CToolVectorDlg3 {
  DECLARE_DYNAMIC(CToolShapePreviewDlg)
 public:
  CToolShapePreviewDlg();
  ~CToolShapePreviewDlg() override;
  // The preview window (a CPreview).
  CWnd& GetPreview();
  // Repaints the preview at once when it is shown.
  void RedrawPreview();

 protected:
  void SetupPreview();
  void AfterStyleChange(int /*nAttributeId*/) override { RedrawPreview(); }
  LRESULT WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) override;
  std::unique_ptr<CPreview> m_pPreview;
};

// Polygon ("Obtuse (Innie)") or star ("Acute (Outie)"), sides, and the star's inner radius in
// per cent of the outer one (disabled for a polygon): PolygonType, PolygonSides, PolygonRadius.
class CToolSymmetricShapeDlg : public CToolShapePreviewDlg {
  DECLARE_DYNAMIC(CToolSymmetricShapeDlg)
 public:
  BOOL OnInitDialog() override;
  BOOL DestroyWindow() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void RefreshEnabledControls() override;
  CKNumEdit& GetSidesEdit() { return m_sides; }
  CKNumEdit& GetRadiusEdit() { return m_radius; }
  int GetType() const { return m_nType; }

 private:
  CToolSymmetricShape* Tool() const;
  void ChooseType(int nType);
  CKelmBitmapButton m_polygon, m_star;
  CKNumEdit m_sides, m_radius;
  int m_nType = -1;  // 0 polygon, 1 star
  int m_nSides = 3;
  double m_dRatio = 0.5;
  bool m_bBound = false;
};

// Square or rounded corners (a rounded spiral has 4 edges a turn: the edges edit is
// disabled), revolutions, edges, linear or logarithmic expansion: SpiralType, SpiralRevs,
// SpiralEdges, SpiralExpansionType. The first-use style has no fill and a width of 2.
class CToolSpiralDlg3 : public CToolShapePreviewDlg {
  DECLARE_DYNAMIC(CToolSpiralDlg3)
 public:
  BOOL OnInitDialog() override;
  BOOL DestroyWindow() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void RefreshEnabledControls() override;
  CKNumEdit& GetRevsEdit() { return m_revs; }
  CKNumEdit& GetEdgesEdit() { return m_edges; }

 protected:
  void AdjustDefaultStyles(SToolDefaultStyle& style) override;

 private:
  CToolSpiral* Tool() const;
  void ChooseCorners(int nType);
  void ChooseExpansion(int nType);
  CKelmBitmapButton m_square, m_rounded, m_linear, m_log;
  CKNumEdit m_revs, m_edges;
  int m_nType = -1;       // 0 square corners, 1 rounded
  int m_nExpansion = -1;  // 0 linear, 1 logarithmic
  int m_nEdges = 3, m_nRevs = 3;
  bool m_bBound = false;
};

// The preset library as a drop list of pictures, three by three: PresetShapeType. Each
// picture is drawn from a copy of the library's shape with the tool's style on the copy.
class CToolPresetShapeDlg3 : public CToolVectorDlg3 {
  DECLARE_DYNAMIC(CToolPresetShapeDlg3)
 public:
  BOOL OnInitDialog() override;
  BOOL DestroyWindow() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  CDropListCtrl& GetList() { return m_list; }
  int GetIndex() const { return m_nIndex; }

 protected:
  LRESULT WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) override;

 private:
  CToolShape* Tool() const;
  CDropListCtrl m_list;
  CDropListGrid m_grid;
  int m_nIndex = 0, m_nCount = 0;
  bool m_bBound = false;
};

// The line tool's row; its first-use style is a black stroke of width 2 without fill.
class CToolLineDlg : public CToolVectorDlg3 {
  DECLARE_DYNAMIC(CToolLineDlg)

 protected:
  void AdjustDefaultStyles(SToolDefaultStyle& style) override;
};

// The node-drawn line's row: the default style only.
class CToolLineDlg3 : public CToolVectorDlg3 {
  DECLARE_DYNAMIC(CToolLineDlg3)
};
