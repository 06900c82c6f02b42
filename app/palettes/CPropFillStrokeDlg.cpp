/*
 * Shows the fill, stroke, opacity and width attributes of the selection in a page of controls and
 * writes the user's changes back. Each attribute pairs a check box with a picker or field: a click
 * on the box writes or removes the attribute, while a change of the value first checks the box and
 * then takes the same route. UpdateFromSelection fills the controls with m_bShowing set, and the
 * opacity and width change handlers return while it is set. Fill and stroke opacity also pass
 * through WriteOpacity, which turns a change of either into a write of both while they are linked.
 */
#include "app/palettes/CPropFillStrokeDlg.h"

#include "platform/ui/core/CDataExchange.h"
#include "svgdecode/base/AttributeNames.h"
#include "svgdecode/core/CVectorProperties.h"

BEGIN_MESSAGE_MAP(CPropFillStrokeDlg, CPropDlg)
  ON_BN_CLICKED(1700, OnFillClicked)
  ON_CONTROL(PSCN_STYLECHANGED, 1701, OnFillChanged)
  ON_BN_CLICKED(1702, OnStrokeClicked)
  ON_CONTROL(PSCN_STYLECHANGED, 1703, OnStrokeChanged)
  ON_BN_CLICKED(1704, OnFillOpacityClicked)
  ON_EN_CHANGE(1706, OnFillOpacityChanged)
  ON_BN_CLICKED(1707, OnStrokeOpacityClicked)
  ON_EN_CHANGE(1709, OnStrokeOpacityChanged)
  ON_BN_CLICKED(3089, OnLinkClicked)
  ON_BN_CLICKED(1710, OnWidthClicked)
  ON_CONTROL(EN_DELAYED_COMMIT, 1711, OnWidthCommitted)
  ON_BN_CLICKED(1712, OnOpacityClicked)
  ON_EN_CHANGE(1713, OnOpacityChanged)
END_MESSAGE_MAP()

void CPropFillStrokeDlg::DoDataExchange(CDataExchange* pDX) {
  // The two pickers and the three opacity fields are not bound here, since OnInitDialog creates
  // them by control id.
  DDX_Control(pDX, 1700, m_fillCheck);
  DDX_Control(pDX, 1704, m_fillOpacityCheck);
  DDX_Control(pDX, 1702, m_strokeCheck);
  DDX_Control(pDX, 1707, m_strokeOpacityCheck);
  DDX_Control(pDX, 3089, m_linkCheck);
  DDX_Control(pDX, 1710, m_widthCheck);
  DDX_Control(pDX, 1711, m_widthEdit);
  DDX_Control(pDX, 1712, m_opacityCheck);
}

BOOL CPropFillStrokeDlg::OnInitDialog() {
  // The base call goes first because, as in MFC, it runs the data exchange that attaches
  // m_widthEdit, which is set up further down.
  CPropDlg::OnInitDialog();
  m_fillPicker.CreateOverDlgItem(1701, "PropertiesFill", kPaintAll, this);
  m_strokePicker.CreateOverDlgItem(1703, "PropertiesStroke", kPaintAll, this);
  m_fillPicker.SetStyle(kPaintSolid);
  m_strokePicker.SetStyle(kPaintSolid);
  m_fillOpacityEdit.Create(1706, this, 0, 100, 100, 3);
  m_strokeOpacityEdit.Create(1709, this, 0, 100, 100, 3);
  m_opacityEdit.Create(1713, this, 0, 100, 100, 3);
  m_widthEdit.SetRange(0, true);
  // One without a unit is also SVG's initial stroke width.
  m_widthEdit.m_defaultLength = CKLength(1, kUnitNone);
  return TRUE;
}

void CPropFillStrokeDlg::EnableControls() {
  TComPtr<VIVectorObject> target = GetEditTarget();
  // The child count needs its own test because IsPropertyAllowed answers true without elements.
  // Stroke alone decides for the whole page, fill and opacity controls included.
  const bool bEnable = target && target->GetChildCount() > 0 && IsPropertyAllowed(kAttrStroke);
  // 1705 is the heading over the fill's and the stroke's opacity, shown as its fields are.
  for (UINT nID : {1700u, 1701u, 1702u, 1703u, 1704u, 1705u, 1706u, 1707u, 1709u, 3089u, 1712u, 1713u, 1710u, 1711u})
    EnableDlgItem(nID, bEnable);
}

namespace {

// The opacity as a percentage. With nothing selected (no drawing either) the field is empty,
// never an earlier selection's number; a selection without the attribute leaves the field as
// it is (the number the box writes when checked).
void ShowOpacity(const SPropertyState& state, CKNumEdit& edit, bool bSelection) {
  if (bSelection) CPropDlg::ShowPercent(state, edit);
  else edit.ShowEmpty();
}

}  // namespace

void CPropFillStrokeDlg::UpdateFromSelection() {
  // Filling a field can raise the same change notification as typing, so without this flag a mere
  // refresh could write to the drawing.
  m_bShowing = true;
  const int nKind = GetPropertyKind();
  TComPtr<VIVectorObject> target = GetEditTarget();
  const bool bSelection = target && target->GetChildCount() > 0;
  // One state is refilled for each attribute, so its box and its value must both be shown before
  // the next read.
  SPropertyState state;
  GetSelectionProperty(kAttrFill, nKind, state);
  ShowPropertyState(state, m_fillCheck);
  ShowPaint(state, m_fillPicker);
  GetSelectionProperty(kAttrFillOpacity, nKind, state);
  ShowPropertyState(state, m_fillOpacityCheck);
  ShowOpacity(state, m_fillOpacityEdit, bSelection);
  GetSelectionProperty(kAttrStroke, nKind, state);
  ShowPropertyState(state, m_strokeCheck);
  ShowPaint(state, m_strokePicker);
  GetSelectionProperty(kAttrStrokeOpacity, nKind, state);
  ShowPropertyState(state, m_strokeOpacityCheck);
  ShowOpacity(state, m_strokeOpacityEdit, bSelection);
  GetSelectionProperty(kAttrStrokeWidth, nKind, state);
  ShowPropertyState(state, m_widthCheck);
  // Without the attribute the field is given its own length again, so the number that checking the
  // box would write is kept. Unlike the opacities, this also happens with nothing selected.
  if (state.property) ShowLength(state, m_widthEdit);
  else m_widthEdit.SetLength(m_widthEdit.m_length);
  GetSelectionProperty(kAttrOpacity, nKind, state);
  ShowPropertyState(state, m_opacityCheck);
  ShowOpacity(state, m_opacityEdit, bSelection);
  m_bShowing = false;
}

// Paints
// =============================================================================================

void CPropFillStrokeDlg::OnFillClicked() {
  FocusIfChecked(m_fillCheck, m_fillPicker);
  SetOrRemovePaint(kAttrFill, m_fillCheck, m_fillPicker);
}

void CPropFillStrokeDlg::OnFillChanged() {
  // The box must be checked before the write, which goes by it: picking a paint while the box is
  // clear has to set the fill, not remove it.
  EnsureChecked(m_fillCheck);
  SetOrRemovePaint(kAttrFill, m_fillCheck, m_fillPicker);
}

void CPropFillStrokeDlg::OnStrokeClicked() {
  FocusIfChecked(m_strokeCheck, m_strokePicker);
  SetOrRemovePaint(kAttrStroke, m_strokeCheck, m_strokePicker);
}

void CPropFillStrokeDlg::OnStrokeChanged() {
  EnsureChecked(m_strokeCheck);
  SetOrRemovePaint(kAttrStroke, m_strokeCheck, m_strokePicker);
}

// Opacities
// =============================================================================================

void CPropFillStrokeDlg::WriteOpacity(int nAttributeId, CButton& check, CKNumEdit& edit) {
  // While linked, the attribute id plays no part; only the box and field that were used decide
  // what both opacities become.
  if (IsOpacityLinked()) ApplyLinkedOpacity(check, edit);
  else SetOrRemoveOpacity(nAttributeId, check, edit);
}

void CPropFillStrokeDlg::ApplyLinkedOpacity(CButton& check, CKNumEdit& edit) {
  // A mixed box counts as not checked here and leads to the removal below.
  if (check.GetCheck() == BST_CHECKED) {
    TComPtr<VIVectorProperties> properties;
    CVectorProperties::Create(properties);
    if (!properties) return;
    // The field holds a percentage and the attribute a fraction: 40 becomes 0.4.
    const double dValue = edit.GetDValue() * 0.01;
    properties->AddProperty(MakeOpacityProperty(kAttrFillOpacity, dValue).Get(), kPropertyKindAttribute);
    properties->AddProperty(MakeOpacityProperty(kAttrStrokeOpacity, dValue).Get(), kPropertyKindAttribute);
    // Both values go in one call and so in one command, which a single undo takes back. Elements
    // whose type refuses either attribute are left out.
    SetSelectionProperties(properties.Get(), GetPropertyKind());
    return;
  }
  RemoveSelectionProperties({kAttrFillOpacity, kAttrStrokeOpacity}, GetPropertyKind());
  // The fill's number wins even if the stroke's box was the one cleared: with 40 for fill and 70
  // for stroke, both fields end at 40.
  m_strokeOpacityEdit.SetDValue(m_fillOpacityEdit.GetDValue(), FALSE);
}

void CPropFillStrokeDlg::OnFillOpacityClicked() {
  FocusIfChecked(m_fillOpacityCheck, m_fillOpacityEdit);
  WriteOpacity(kAttrFillOpacity, m_fillOpacityCheck, m_fillOpacityEdit);
}

void CPropFillStrokeDlg::OnFillOpacityChanged() {
  // Must come before EnsureChecked, or a refresh would check the box of an attribute the selection
  // lacks and then write it.
  if (m_bShowing) return;
  EnsureChecked(m_fillOpacityCheck);
  WriteOpacity(kAttrFillOpacity, m_fillOpacityCheck, m_fillOpacityEdit);
}

void CPropFillStrokeDlg::OnStrokeOpacityClicked() {
  FocusIfChecked(m_strokeOpacityCheck, m_strokeOpacityEdit);
  WriteOpacity(kAttrStrokeOpacity, m_strokeOpacityCheck, m_strokeOpacityEdit);
}

void CPropFillStrokeDlg::OnStrokeOpacityChanged() {
  if (m_bShowing) return;
  EnsureChecked(m_strokeOpacityCheck);
  WriteOpacity(kAttrStrokeOpacity, m_strokeOpacityCheck, m_strokeOpacityEdit);
}

// Turning the link on makes the two opacities one, from the fill's; turning it off leaves both
// as they are.
void CPropFillStrokeDlg::OnLinkClicked() {
  // With the fill box checked at 40 and the stroke at 70, both become 0.4. With the fill box clear
  // or mixed, both attributes are removed.
  if (IsOpacityLinked()) ApplyLinkedOpacity(m_fillOpacityCheck, m_fillOpacityEdit);
}

// Width and overall opacity
// =============================================================================================

void CPropFillStrokeDlg::OnWidthClicked() {
  FocusIfChecked(m_widthCheck, m_widthEdit);
  SetOrRemoveLength(kAttrStrokeWidth, m_widthCheck, m_widthEdit);
}

void CPropFillStrokeDlg::OnWidthCommitted() {
  // Width is written on the field's delayed commit, whereas the opacity fields write on every
  // change notification.
  if (m_bShowing) return;
  EnsureChecked(m_widthCheck);
  SetOrRemoveLength(kAttrStrokeWidth, m_widthCheck, m_widthEdit);
}

void CPropFillStrokeDlg::OnOpacityClicked() {
  FocusIfChecked(m_opacityCheck, m_opacityEdit);
  // The overall opacity bypasses WriteOpacity, so the link never affects it.
  SetOrRemoveOpacity(kAttrOpacity, m_opacityCheck, m_opacityEdit);
}

void CPropFillStrokeDlg::OnOpacityChanged() {
  if (m_bShowing) return;
  EnsureChecked(m_opacityCheck);
  SetOrRemoveOpacity(kAttrOpacity, m_opacityCheck, m_opacityEdit);
}
