#pragma once
// The base of every page of the properties palette. A page reads one attribute over the edited
// elements (the first selected element for an element page, every selected element for a
// shared page) into a control, and writes a control's value back, or removes the attribute, as
// one property-set command of the drawing: one undo step per write. The edited drawing and its
// selection are one shared context, re-read by the palette at every refresh.

#include <vector>

#include "app/paint/CVectorPropertyUtility.h"
#include "platform/ui/core/CDialog.h"
#include "svgdecode/base/TComPtr.h"
#include "svgdecode/core/VIVectorObject.h"
#include "svgdecode/core/VIVectorProperty.h"

class CButton;
class CCmdVectorPropertySet;
class CKNumEdit;
class CKelmBitmapButton;
class CPaintStyleControl;
class CSorvaleDoc;
class CSVGLengthEdit;
class CSVGListOfLengthsEdit;
class CSVGNumberEdit;
class CToolTipCtrl;
class CTriStateCheck;
class CVectorSVGDescriptor;

// The command id (and name string) of every write of a page.
enum : UINT { IDS_PROPERTY_SET_COMMAND = 3023 };

// One attribute read over the edited elements.
struct SPropertyState {
  // The attribute on the first edited element that has it; null when none has it.
  TComPtr<VIVectorProperty> property;
  // 0 nobody has it; 1 all have it with equal current values; 2 mixed. The check states of a
  // three-state box.
  int nState = 0;
};

// The shared context: the active drawing (the drawing of the active tab's canvas) and its
// selection, and the property kind of the shared pages (2: style, then attribute, then
// animation).
void RefreshPropertyContext();
void ClearPropertyContext();
// Sets the context to a document directly (null empties it): for callers without a shell.
void SetPropertyContext(CSorvaleDoc* pDoc);
CSorvaleDoc* GetPropertyContextDocument();
VIVectorObject* GetPropertyContextSelection();
const CVectorSVGDescriptor& GetSVGDescriptor();

// The tooltip of a control: the string whose id is the control's, the part after its last
// newline when that newline is not the first character, cut to 79 bytes at a UTF-8 boundary;
// empty without such a string.
std::string KPropertyToolTipText(UINT nControlId);

class CPropDlg : public CDialog, public CVectorPropertyUtility {
  DECLARE_DYNAMIC(CPropDlg)
 public:
  CPropDlg(UINT nIDTemplate, bool bSingleElement, CWnd* pParent = nullptr);
  ~CPropDlg() override;

  // Creates the page as a hidden child of the parent.
  BOOL CreatePage(CWnd* pParent) { return Create(m_nIDTemplate, pParent); }
  // Enables every control; pages enable only the controls whose attribute the selection takes.
  virtual void EnableControls();
  // Shows the selection's attributes.
  virtual void UpdateFromSelection() {}

  bool IsSingleElement() const { return m_bSingleElement; }
  // 0 for an element page, 2 for a shared page.
  int GetPropertyKind() const;

  // The elements to edit, as the children of the object answered; null without a drawing or
  // selection. An explicit element is edited alone (bUseAsIs: its own children are edited).
  // The answer is never the document's selection object itself when anything may be dropped
  // from it: it is a copy for an element page with several selected, and writes copy it too.
  TComPtr<VIVectorObject> GetEditTarget(VIVectorObject* pExplicit = nullptr, bool bUseAsIs = false) const;
  void GetSelectionProperty(int nAttributeId, int nKind, SPropertyState& state, VIVectorObject* pExplicit = nullptr,
                            bool bUseAsIs = false) const;
  // Every target element's type takes the attribute (true without elements).
  bool IsPropertyAllowed(int nAttributeId, VIVectorObject* pExplicit = nullptr, bool bUseAsIs = false) const;
  TComPtr<VIVectorObject> GetFirstSelectedElement() const;

  // Writes, one command each; true when the command ran.
  bool SetSelectionProperty(VIVectorProperty* pProperty, int nKind, VIVectorObject* pExplicit = nullptr,
                            bool bUseAsIs = false);
  // Elements whose type refuses one of the attributes are left out; false when none is left, or
  // when every element holds every value already (nothing is written then).
  bool SetSelectionProperties(VIVectorProperties* pProperties, int nKind, VIVectorObject* pExplicit = nullptr,
                              bool bUseAsIs = false);
  bool RemoveSelectionProperty(int nAttributeId, int nKind, VIVectorObject* pExplicit = nullptr, bool bUseAsIs = false);
  bool RemoveSelectionProperties(const std::vector<int>& ids, int nKind, VIVectorObject* pExplicit = nullptr,
                                 bool bUseAsIs = false);

  // Controls.
  void EnableDlgItem(UINT nID, bool bEnable);
  static void SetButtonCheck(CKelmBitmapButton& button, int nCheck);
  static void ShowPropertyState(const SPropertyState& state, CTriStateCheck& check);
  void FocusIfChecked(CButton& check, CWnd& control);
  static void EnsureChecked(CButton& check);

  // Show and set, by value kind.
  static void ShowCoordinate(const SPropertyState& state, CSVGLengthEdit& edit);
  static void ShowLength(const SPropertyState& state, CSVGLengthEdit& edit);
  static void ShowLengthList(const SPropertyState& state, CSVGListOfLengthsEdit& edit);
  static void ShowLengthRounded(const SPropertyState& state, CKNumEdit& edit);
  static void ShowNumber(const SPropertyState& state, CKNumEdit& edit);
  static void ShowNumber(const SPropertyState& state, CSVGNumberEdit& edit);
  static void ShowPercent(const SPropertyState& state, CKNumEdit& edit);
  static void ShowInteger(const SPropertyState& state, CKNumEdit& edit);
  // The window text changes only when it differs.
  static void ShowString(const SPropertyState& state, CWnd& wnd);
  static void ShowWideString(const SPropertyState& state, CWnd& wnd);

  bool SetCoordinate(int nAttributeId, CSVGLengthEdit& edit);
  bool SetLength(int nAttributeId, CSVGLengthEdit& edit);
  bool SetOrRemoveLength(int nAttributeId, CButton& check, CSVGLengthEdit& edit);
  bool SetLengthFromInteger(int nAttributeId, CKNumEdit& edit, bool bPercent);
  // An empty list removes the attribute.
  bool SetCoordinateList(int nAttributeId, CSVGListOfLengthsEdit& edit);
  bool SetNumber(int nAttributeId, CKNumEdit& edit);
  bool SetNumber(int nAttributeId, CSVGNumberEdit& edit);
  bool SetOrRemoveNumber(int nAttributeId, CButton& check, CKNumEdit& edit);
  bool SetOpacity(int nAttributeId, CKNumEdit& edit);
  bool SetOrRemoveOpacity(int nAttributeId, CButton& check, CKNumEdit& edit);
  bool SetInteger(int nAttributeId, CKNumEdit& edit);
  bool SetString(int nAttributeId, CWnd& wnd);
  bool SetOrRemoveString(int nAttributeId, CButton& check, CWnd& wnd);
  bool SetWideString(int nAttributeId, CWnd& wnd);

  // Paints: the picker shows the property's current value (nothing changes without one); a
  // write takes the picker's property, and writes nothing when the picker shows no paint. A
  // gradient or pattern goes into the drawing's defs with the command (an equal one is reused).
  static void ShowPaint(const SPropertyState& state, CPaintStyleControl& picker);
  static TComPtr<VIVectorProperty> GetControlPaintValue(int nAttributeId, CPaintStyleControl& picker);
  bool SetPaint(int nAttributeId, CPaintStyleControl& picker);
  bool SetOrRemovePaint(int nAttributeId, CButton& check, CPaintStyleControl& picker);

  // Adds a tooltip for every control that has a tooltip string.
  void EnablePageToolTips();
  CToolTipCtrl* GetToolTips() const { return m_pToolTips; }

 protected:
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  void OnDestroy() override;
  // Enter and Escape never close a page.
  void OnOK() override {}
  void OnCancel() override {}

 private:
  // Whether each element of the command holds each property with an equal base value already.
  static bool HoldsAlready(CCmdVectorPropertySet& command, VIVectorProperties* pProperties);
  bool m_bSingleElement;
  CToolTipCtrl* m_pToolTips = nullptr;
};
