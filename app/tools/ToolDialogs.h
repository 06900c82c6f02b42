#pragma once
// The tools' option dialogs, shown one at a time in the tool options bar while their tool is
// current. CToolDlg2 is their base: Enter and Escape leave it open, and the tool it configures
// is the one process-wide configured tool, set just before the dialog is made and cleared when
// it goes. CToolVectorDlg3 gives the tools that create elements their default fill, stroke and
// stroke width, kept under "ToolOptions\<tool id>" (or "ToolOptions\Lock" when LockStyles is
// on). KToolDialogTable lists which dialog each tool shows.

#include <memory>
#include <string>
#include <vector>

#include "app/controls/SVGValueEdits.h"
#include "app/paint/CPaintStyleControl.h"
#include "platform/ui/controls/CKNumEdit.h"
#include "platform/ui/controls/CtlButtons.h"
#include "platform/ui/core/CComboBox.h"
#include "platform/ui/core/CDialog.h"
#include "svgdecode/core/VListener.h"

class CTool2;
class CToolVector;
class CToolNodeEdit;

// The settings section of every tool dialog.
inline constexpr const char* kToolOptionsSection = "ToolOptions";
// An integer setting of the tool dialogs (the default without an application).
int KToolProfileInt(const std::string& strSection, const char* pszKey, int nDefault);
void KWriteToolProfileInt(const std::string& strSection, const char* pszKey, int nValue);

class CToolDlg2 : public CDialog {
 public:
  BOOL OnInitDialog() override;
  // Enter and Escape do not close a dialog that lives in the bar.
  void OnOK() override {}
  void OnCancel() override {}
  // The bar calls it when a view's zoom changed.
  virtual void RefreshZoom() {}
  // The bar calls it after enabling every control: controls the options keep disabled go
  // back to disabled.
  virtual void RefreshEnabledControls() {}
  // Loads the picture into the button, adding BS_PUSHLIKE first when asked.
  static void SetupBitmapButton(CKelmBitmapButton& button, UINT nBitmapId, bool bPushLike);

 protected:
  CToolVector* ConfiguredVectorTool() const;
};

// The first-use style of a tool: what its section gets the first time the dialog opens.
struct SToolDefaultStyle {
  bool bFill = true, bStroke = true, bWidth = true;
  COLORREF crFill = 0xFF0000;  // blue (red in the low byte)
  COLORREF crStroke = 0;
  int nFillKind = kPaintSolid, nStrokeKind = kPaintSolid;
  CKLength width{1.0, 0};
};

enum : UINT {
  IDC_TOOL_FILL_CHECK = 1700,
  IDC_TOOL_FILL = 1701,
  IDC_TOOL_STROKE_CHECK = 1702,
  IDC_TOOL_STROKE = 1703,
  IDC_TOOL_WIDTH_CHECK = 1710,
  IDC_TOOL_WIDTH = 1711,
};

class CToolVectorDlg3 : public CToolDlg2 {
  DECLARE_DYNAMIC(CToolVectorDlg3)
 public:
  BOOL OnInitDialog() override;
  BOOL DestroyWindow() override;
  void DoDataExchange(CDataExchange* pDX) override;

  // The style section: "ToolOptions\Lock" with LockStyles on, else "ToolOptions\<tool id>".
  static std::string StyleSection(int nToolId);
  CPaintStyleControl& GetFillPicker() { return m_fill; }
  CPaintStyleControl& GetStrokePicker() { return m_stroke; }
  CSVGLengthEdit& GetWidthEdit() { return m_width; }

  // What a check box click does: the paint (or width) becomes the tool's default, or the
  // default goes.
  void OnFillCheck();
  void OnStrokeCheck();
  void OnWidthCheck();

 protected:
  // The first-use style; the tools that draw open lines take no fill.
  virtual void AdjustDefaultStyles(SToolDefaultStyle& /*style*/) {}
  virtual void AfterStyleChange(int /*nAttributeId*/) {}
  // The property becomes a default of the configured tool (one reference taken).
  void SetToolDefault(TComPtr<VIVectorProperty> pProperty);
  void RemoveToolDefault(int nAttributeId);

 private:
  void OnFillChanged();
  void OnStrokeChanged();
  void OnWidthCommitted();
  void ApplyPaint(CPaintStyleControl& picker, int nAttributeId);
  void ApplyWidth();
  void WriteFirstUseDefaults(const std::string& strSection);

  CPaintStyleControl m_fill, m_stroke;
  CSVGLengthEdit m_width;
  CButton m_fillCheck, m_strokeCheck, m_widthCheck;
  bool m_bCreated = false;

  DECLARE_MESSAGE_MAP()
};

// The zoom of the navigation tools: a percentage edit, 1:1, in, out and the two fits.
enum : UINT { IDC_TOOL_ZOOM = 1746, IDC_TOOL_ZOOM_NORMAL = 1747, IDC_TOOL_ZOOM_IN = 3194, IDC_TOOL_ZOOM_OUT = 3195 };

class CToolMagnifyDlg3 : public CToolDlg2 {
  DECLARE_DYNAMIC(CToolMagnifyDlg3)
 public:
  BOOL OnInitDialog() override;
  void RefreshZoom() override;
  CKNumEdit& GetZoomEdit() { return m_zoom; }

 private:
  void OnZoomCommitted();
  void OnNormal();
  void OnZoomIn();
  void OnZoomOut();
  void OnFit(UINT nID);
  CKNumEdit m_zoom;
  CKelmBitmapButton m_buttons[5];
  bool m_bRefreshing = false;

  DECLARE_MESSAGE_MAP()
};

// The segment buttons the node tool and the path tool share, by the type they choose (1 line,
// 2 quadratic, 3 cubic, 4 arc, 5 freehand).
enum : UINT {
  IDC_SEGMENT_LABEL = 1294,
  IDC_SEGMENT_LINE = 1765,
  IDC_SEGMENT_QUADRATIC = 1766,
  IDC_SEGMENT_CUBIC = 1767,
  IDC_SEGMENT_ARC = 1768,
  IDC_SEGMENT_FREEHAND = 1769,
  IDC_SEGMENT_CLOSE = 1770,
  IDC_SEGMENT_NEWSUBPATH = 1771,
};

// The segment controls over a node tool: the chosen type goes to the tool as its segment type
// and kind.
class CSegmentButtons {
 public:
  void Setup(CDialog* pDialog);
  // Types outside 1 to 5 count as 1.
  void SetSegmentType(CToolNodeEdit* pTool, int nType);
  int GetType() const { return m_nType; }
  void Show(bool bShow);
  // Handles the buttons' clicks; false for another control.
  bool OnClicked(CToolNodeEdit* pTool, UINT nID);
  // Shows the chosen type and the tool's new-subpath option.
  void Refresh(const CToolNodeEdit* pTool);

 private:
  CDialog* m_pDialog = nullptr;
  CKelmBitmapButton m_buttons[7];
  int m_nType = 1;
};

// The node tool's bar. Its segment controls show while the one selected element takes drawing
// mode: the bar looks again at every refresh of a drawing, so it follows the selection however
// it changes.
class CToolNodeEditDlg3 : public CToolDlg2, public VListener {
  DECLARE_DYNAMIC(CToolNodeEditDlg3)
 public:
  enum : UINT { IDC_EXPANSION = 1759, IDC_DUP_X = 1762, IDC_DUP_Y = 1763 };
  ~CToolNodeEditDlg3() override;
  BOOL OnInitDialog() override;
  BOOL DestroyWindow() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  int OnBroadcast(int nCode, int nData) override;
  CKNumEdit& GetEdit(UINT nID) { return nID == IDC_EXPANSION ? m_expansion : nID == IDC_DUP_X ? m_dupX : m_dupY; }
  CSegmentButtons& GetSegments() { return m_segments; }

 private:
  void PushValues();
  // Shows or hides the segment controls as the selection asks (bForce: whatever they show).
  void FollowSelection(bool bForce);
  void StopListening();
  CKNumEdit m_expansion, m_dupX, m_dupY;
  CSegmentButtons m_segments;
  bool m_bListening = false;
  bool m_bSegmentsShown = false;
  bool m_bSegmentTypeRead = false;
};

// The point-to-point drawing tools' bars: the default style, and the path's segment buttons or
// the polygon's kind.
class CToolPtToPtShape;

class CToolPtToPtShapeDlg : public CToolVectorDlg3 {
  DECLARE_DYNAMIC(CToolPtToPtShapeDlg)
 public:
  ~CToolPtToPtShapeDlg() override;
  // Binds the configured point-to-point tool to this bar, so it tells the bar what it draws.
  BOOL OnInitDialog() override;
  BOOL DestroyWindow() override;
  // The tool calls them: a shape was inserted, a press ended, a shape ended.
  virtual void AfterNewShape() {}
  virtual void AfterPress() {}
  virtual void AfterEndShape() {}
  // The tool is going away before the bar.
  void ForgetTool() { m_pShapeTool = nullptr; }

 protected:
  CToolPtToPtShape* m_pShapeTool = nullptr;
};

class CToolPathDlg : public CToolPtToPtShapeDlg {
  DECLARE_DYNAMIC(CToolPathDlg)
 public:
  BOOL OnInitDialog() override;
  BOOL DestroyWindow() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  CSegmentButtons& GetSegments() { return m_segments; }
  // The tool drops the new-subpath option after each press: so does its button.
  void AfterPress() override;
  void AfterEndShape() override;

 protected:
  void AdjustDefaultStyles(SToolDefaultStyle& style) override { style.nFillKind = kPaintNone; }

 private:
  CSegmentButtons m_segments;
};

class CToolFreehandDlg : public CToolPtToPtShapeDlg {
  DECLARE_DYNAMIC(CToolFreehandDlg)

 protected:
  void AdjustDefaultStyles(SToolDefaultStyle& style) override { style.nFillKind = kPaintNone; }
};

enum : UINT { IDC_POLYGON_TYPE_LABEL = 1772, IDC_POLYGON_POLYGON = 1774, IDC_POLYGON_POLYLINE = 1775 };

class CToolPolygonDlg : public CToolPtToPtShapeDlg {
  DECLARE_DYNAMIC(CToolPolygonDlg)
 public:
  BOOL OnInitDialog() override;
  BOOL DestroyWindow() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  void Choose(bool bPolyline);
  CKelmBitmapButton m_polygon, m_polyline;
};

// The text tool's bar: the default style, the face, the size and bold, italic and underline.
enum : UINT { IDC_TEXT_FACE = 1716, IDC_TEXT_SIZE = 1718, IDC_TEXT_UNDERLINE = 1720, IDC_TEXT_ITALIC = 1721, IDC_TEXT_BOLD = 1722 };

class CToolTextDlg3 : public CToolVectorDlg3 {
  DECLARE_DYNAMIC(CToolTextDlg3)
 public:
  BOOL OnInitDialog() override;
  BOOL DestroyWindow() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  CComboBox& GetFaceCombo() { return m_face; }
  CKNumEdit& GetSizeEdit() { return m_size; }

 protected:
  void AdjustDefaultStyles(SToolDefaultStyle& style) override;

 private:
  void OnFace();
  void OnSize();
  void OnStyleButton(UINT nID);
  CComboBox m_face;
  CKNumEdit m_size;
  CKelmBitmapButton m_bold, m_italic, m_underline;
};

// One row of the bar's table: the tools that show the dialog, its template and its maker.
struct SToolDialogRow {
  std::vector<int> toolIds;
  UINT nTemplate = 0;
  std::unique_ptr<CToolDlg2> (*pfnMake)() = nullptr;
};
const std::vector<SToolDialogRow>& KToolDialogTable();
// The row of a tool id, or null.
const SToolDialogRow* KFindToolDialogRow(int nToolId);
