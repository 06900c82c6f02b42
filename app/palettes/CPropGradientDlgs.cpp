/*
 * Shows a gradient's geometry in length fields and its stops in a bar, and edits a single stop on
 * a page of its own. A new selection runs UpdateFromSelection, which gives the first selected
 * element to the bar and then sets the add and remove buttons. Changed stops come back through
 * ReplaceGradientChildren, which wraps the new child list in an undoable command named by
 * m_strStepName. The stop page writes from its controls' notices, and m_bShowing holds back those
 * of its number edits while the page fills them.
 */
#include "app/palettes/CPropGradientDlgs.h"

#include <cmath>

#include "app/commands/CCmdDocument.h"
#include "app/doc/CSorvaleDoc.h"
#include "app/notify/AppUIHints.h"
#include "platform/StringTable.h"
#include "platform/ui/core/CDialogTemplate.h"
#include "svgdecode/base/AttributeNames.h"
#include "svgdecode/values/CVectorCoordinateValue.h"
#include "svgdecode/values/CVectorLengthValue.h"
#include "svgdecode/values/VIVectorRealValue.h"

namespace {

constexpr UINT kIconAddStop = 351, kIconRemoveStop = 352;
constexpr UINT kTipAddStop = 15120, kTipRemoveStop = 15121;

// Replaces a gradient's children by a new list; undo puts the old list back.
class CCmdGradientStops : public CCmdDocument {
 public:
  // The old children are collected here because Execute replaces them. Both lists hold references,
  // so stops taken out of the gradient stay alive for a later undo or redo.
  CCmdGradientStops(VIVectorObject* pGradient, std::vector<TComPtr<VIVectorObject>> children)
      : CCmdDocument(ID_CMD_PROPERTY_SET), m_new(std::move(children)) {
    m_gradient = pGradient;
    for (int i = 0; i < pGradient->GetChildCount(); ++i) {
      TComPtr<VIVectorObject> child;
      pGradient->GetChildAt(child, i);
      if (child) m_old.push_back(child);
    }
  }
  int Execute(CSorvaleDoc* pDoc) override { return Apply(pDoc, m_new); }
  int Undo() override { return Apply(GetDocument(), m_old); }

 private:
  // Execute and Undo differ just in the list they pass. The change notice follows the replacement,
  // so a listener that reads the gradient then finds the new children. Without a document the
  // children are still replaced, but nothing is announced or redrawn.
  int Apply(CSorvaleDoc* pDoc, const std::vector<TComPtr<VIVectorObject>>& children) {
    const int nResult = KReplaceGradientChildren(m_gradient.Get(), children);
    if (pDoc) {
      pDoc->BroadcastDomChange(m_gradient.Get(), kDomInserted);
      pDoc->InvalidateAll();
    }
    return nResult;
  }
  TComPtr<VIVectorObject> m_gradient;
  std::vector<TComPtr<VIVectorObject>> m_old, m_new;
};

using EKind = CPropLengthFieldsDlg::EKind;
const CKLength kZeroPercent(0, kUnitPercent);
const CKLength kHalf(50, kUnitPercent);
const CKLength kFullPercent(100, kUnitPercent);

}  // namespace

// Gradient pages
// =============================================================================================

BEGIN_MESSAGE_MAP(CPropGradientDlg, CPropLengthFieldsDlg)
  ON_CONTROL_RANGE(EN_DELAYED_COMMIT, 3203, 3204, OnFocalCommitted)
  ON_BN_CLICKED(3305, OnAddStop)
  ON_BN_CLICKED(3306, OnRemoveStop)
END_MESSAGE_MAP()

CPropGradientDlg::CPropGradientDlg(UINT nIDTemplate, std::vector<SField> fields)
    : CPropLengthFieldsDlg(nIDTemplate, std::move(fields), true) {}

// The defaults are those of SVG, a horizontal run from 0% to 100%, and the base class shows them
// in the fields because gradient pages ask for that.
CPropLinearGradientDlg::CPropLinearGradientDlg()
    : CPropGradientDlg(27117, {{1825, kAttrX1, EKind::kCoordinate, kZeroPercent, false, 0},
                               {1829, kAttrY1, EKind::kCoordinate, kZeroPercent, false, 0},
                               {1827, kAttrX2, EKind::kCoordinate, kFullPercent, false, 0},
                               {1831, kAttrY2, EKind::kCoordinate, kZeroPercent, false, 0}}) {}

// The focal fields 3203 and 3204 lie outside the 1700 to 1900 range that the base class listens
// to, so the gradient page's own message map forwards their commits. The radius is the one field
// here that refuses negative values.
CPropRadialGradientDlg::CPropRadialGradientDlg()
    : CPropGradientDlg(27119, {{1815, kAttrCx, EKind::kCoordinate, kHalf, false, 0},
                               {1817, kAttrCy, EKind::kCoordinate, kHalf, false, 0},
                               {3203, kAttrFx, EKind::kCoordinate, kHalf, false, 0},
                               {3204, kAttrFy, EKind::kCoordinate, kHalf, false, 0},
                               {1819, kAttrR, EKind::kLength, kHalf, true, 0}}) {}

BOOL CPropGradientDlg::OnInitDialog() {
  CPropLengthFieldsDlg::OnInitDialog();
  const struct {
    CHoverButton& button;
    UINT nID, nTip;
  } buttons[] = {{m_addButton, kAddStopId, kTipAddStop}, {m_removeButton, kRemoveStopId, kTipRemoveStop}};
  for (const auto& b : buttons) {
    // A button that cannot be subclassed is skipped, and UpdateFromSelection tests the window
    // handles again before it sets icons.
    if (!b.button.SubclassDlgItem(b.nID, this)) continue;
    b.button.m_bShowText = false;
    b.button.EnableHover(FALSE);
    const std::string strTip = KLoadString(b.nTip);
    b.button.SetTooltipText(strTip.c_str());
  }
  if (m_bar.SubclassDlgItem(kStopBarId, this)) {
    m_bar.ModifyStyle(0, WS_TABSTOP);
    m_bar.SetHost(this);
    m_bar.SetSink(this);
  }
  UpdateButtons();
  return TRUE;
}

// The window handle is tested first because the bar may not have been subclassed. Both buttons
// need an initialized bar that holds a gradient.
void CPropGradientDlg::UpdateButtons() {
  const bool bGradient = m_bar.m_hWnd && m_bar.IsInitialized() && m_bar.GetGradient();
  EnableDlgItem(kAddStopId, bGradient);
  EnableDlgItem(kRemoveStopId, bGradient);
}

void CPropGradientDlg::EnableControls() {
  CPropLengthFieldsDlg::EnableControls();
  UpdateButtons();
}

void CPropGradientDlg::UpdateFromSelection() {
  // The icons are given once the page is in use: setting one paints the button at once, which
  // while the program starts would disturb which drawing ends up active.
  if (!m_bIconsSet && m_addButton.m_hWnd && m_removeButton.m_hWnd) {
    m_addButton.SetIcons(kIconAddStop);
    m_removeButton.SetIcons(kIconRemoveStop);
    m_bIconsSet = true;
  }
  CPropLengthFieldsDlg::UpdateFromSelection();
  TComPtr<VIVectorObject> element = GetFirstSelectedElement();
  if (element && m_bar.m_hWnd) {
    // The bar is set up on the first selection and not in OnInitDialog, since it needs an element
    // to attach to. Later selections go through SetGradient.
    if (!m_bar.IsInitialized()) {
      m_bar.AttachGradient(element.Get());
      m_bar.SetHost(this);
      // A gradient that cannot be read leaves the bar empty; the fields still work.
      try {
        m_bar.Initialize();
      } catch (...) {
      }
    } else {
      // Another gradient replaces the stops; the same one is read again.
      TComPtr<VIVectorObject> current = m_bar.GetGradient();
      m_bar.SetGradient(current.Get() == element.Get() ? current.Get() : element.Get());
    }
  }
  // This comes last because the buttons depend on the gradient the bar was given above.
  UpdateButtons();
}

void CPropGradientDlg::OnAddStop() {
  // The name must be in place before AddStop, as ReplaceGradientChildren reads it when the bar
  // reports the new list. Clearing it afterwards lets a later change made in the bar itself fall
  // back to "Change Gradient Stops".
  m_strStepName = "Add Gradient Stop";
  m_bar.AddStop();
  m_bar.Refresh();
  m_strStepName.clear();
}

void CPropGradientDlg::OnRemoveStop() {
  m_strStepName = "Remove Gradient Stop";
  m_bar.RemoveSelectedStop();
  m_bar.Refresh();
  m_strStepName.clear();
}

// Returns false without a document or gradient; otherwise the result is that of running the
// command. The command copies the list, so the caller's vector need not outlive the call.
bool CPropGradientDlg::ReplaceGradientChildren(VIVectorObject* pGradient, const std::vector<TComPtr<VIVectorObject>>& children) {
  CSorvaleDoc* pDoc = GetPropertyContextDocument();
  if (!pDoc || !pGradient) return false;
  auto* pCommand = new CCmdGradientStops(pGradient, children);
  pCommand->SetName(m_strStepName.empty() ? "Change Gradient Stops" : m_strStepName);
  return pDoc->DoCommand(pCommand, true);
}

// Stop page
// =============================================================================================

BEGIN_MESSAGE_MAP(CPropGradientStopDlg, CPropDlg)
  ON_CONTROL(PSCN_STYLECHANGED, 1235, OnColorChanged)
  ON_EN_UPDATE(1238, OnOffsetChanged)
  ON_EN_UPDATE(1234, OnOpacityChanged)
END_MESSAGE_MAP()

BOOL CPropGradientStopDlg::OnInitDialog() {
  CPropDlg::OnInitDialog();
  m_colorPicker.CreateColorOverDlgItem(1235, "StopColor", false, this);
  m_colorPicker.SetStyle(kPaintSolid);
  m_opacityEdit.Create(1234, this, 0, 100, 100, 3);
  m_offsetEdit.Create(1238, this, 0, 100, 100, 3);
  return TRUE;
}

void CPropGradientStopDlg::UpdateFromSelection() {
  // Filling the edits can raise EN_UPDATE, which would write the shown numbers straight back as
  // commands; the handlers return early while this is set.
  m_bShowing = true;
  constexpr int kStyleFirst = 2;
  SPropertyState state;
  GetSelectionProperty(kAttrOffset, kStyleFirst, state);
  // A percentage shows its number; a plain fraction shows as the percentage it means.
  CKLength offset;
  bool bOffset = false;
  // An offset may be stored as a coordinate, a length or a plain number, so the three kinds are
  // tried in turn and brought to one CKLength.
  if (auto c = KQueryCurrentValue<VIVectorCoordinateValue>(state.property.Get())) {
    c->GetLength(offset);
    bOffset = true;
  } else if (auto l = KQueryCurrentValue<VIVectorLengthValue>(state.property.Get())) {
    l->GetLength(offset);
    bOffset = true;
  } else if (auto r = KQueryCurrentValue<VIVectorRealValue>(state.property.Get())) {
    offset = CKLength(r->GetValue(), kUnitNone);
    bOffset = true;
  }
  if (bOffset) {
    // A value in percent is taken as it is and anything else is multiplied by 100, then rounded:
    // 0.256 gives 25.6 and shows as 26, while 40% shows as 40.
    const double dPercent = offset.Unit() == kUnitPercent ? offset.Value() : offset.Value() * 100.0;
    m_offsetEdit.SetValue(static_cast<int>(std::lround(dPercent)), FALSE);
  }
  GetSelectionProperty(kAttrStopOpacity, kStyleFirst, state);
  ShowPercent(state, m_opacityEdit);
  GetSelectionProperty(kAttrStopColor, kStyleFirst, state);
  if (state.property) ShowPaint(state, m_colorPicker);
  else m_colorPicker.SetFromValue(nullptr);
  m_bShowing = false;
}

void CPropGradientStopDlg::OnColorChanged() { SetPaint(kAttrStopColor, m_colorPicker); }

void CPropGradientStopDlg::OnOffsetChanged() {
  if (m_bShowing) return;
  SetLengthFromInteger(kAttrOffset, m_offsetEdit, true);
}

void CPropGradientStopDlg::OnOpacityChanged() {
  if (m_bShowing) return;
  SetOpacity(kAttrStopOpacity, m_opacityEdit);
}
