/*
 * Shows and edits the attributes of one filter primitive on a dialog page for its kind: lighting,
 * blend, composite, flood and so on. The pages work on the shared s_pPrimitive:
 * UpdateFromPrimitive reads attributes into the controls between BeginUpdate and EndUpdate, and
 * OnCommand turns a control's notification into an attribute write. Both directions meet at the
 * shared s_bUpdating flag, which handlers test so that filling a control is not mistaken for a
 * user's edit. Two-number attributes go through CFePairPage, the lighting pages share a field
 * table, and the light source page edits a child element of the primitive instead of the primitive
 * itself.
 */
#include "app/filtereditor/FePages.h"

#include <cmath>

#include "app/filtereditor/FeCommands.h"
#include "app/palettes/CFilterPages.h"
#include "app/paint/CVectorPropertyUtility.h"
#include "platform/ui/core/CComboBox.h"
#include "svgdecode/base/AttributeNames.h"
#include "svgdecode/base/ElementTypeIds.h"
#include "svgdecode/core/CVectorObjectFactory.h"
#include "svgdecode/values/CVectorFeBlendModeValue.h"
#include "svgdecode/values/CVectorFeCompositeOpValue.h"
#include "svgdecode/values/CVectorFeDisplacementMapChSelectorValue.h"
#include "svgdecode/values/CVectorFeMorphologyOpValue.h"
#include "svgdecode/values/CVectorFeTurbulenceStitchTilesValue.h"
#include "svgdecode/values/CVectorFeTurbulenceTypeValue.h"
#include "svgdecode/values/CVectorURIValue.h"

namespace {

// Shown by the lighting pages when the primitive yields no lighting colour.
constexpr COLORREF kWhite = 0xFFFFFF;
// The interface id that marks a child as a light. FindLight and the replace command must use the
// same one, so that the light found is the light replaced.
constexpr int kLightSourceInterface = 124;

// Accepts a null pointer or a control whose window was not created, and calls EnableWindow only
// when the state really differs.
void EnableIf(CWnd* pWnd, bool bEnable) {
  if (pWnd && pWnd->m_hWnd && (pWnd->IsWindowEnabled() != FALSE) != bEnable) pWnd->EnableWindow(bEnable ? TRUE : FALSE);
}

// Null when the control is absent or the object behind it is not a CComboBox, so callers test the
// result.
CComboBox* Combo(CWnd* pPage, UINT nID) { return dynamic_cast<CComboBox*>(pPage->GetDlgItem(nID)); }

// The default is put in first and stays the answer when the getter stores no code.
int ReadCode(VIVectorObject* pElement, int nAttributeId, int nDefault) {
  int nCode = nDefault;
  CFePropertyPage::GetPrimitiveKeywordProperty(pElement, nAttributeId, nCode);
  return nCode;
}

// Keyword codes serve directly as combo positions. A code outside the list clears the selection:
// code 5 in the five-entry blend combo selects -1, not a wrong entry.
void SelectEntry(CWnd* pPage, UINT nID, int nIndex) {
  if (CComboBox* pCombo = Combo(pPage, nID)) pCombo->SetCurSel(nIndex >= 0 && nIndex < pCombo->GetCount() ? nIndex : -1);
}

// Gives -1 both for a missing combo and for no selection; callers write a keyword only for 0 and
// above.
int SelectedEntry(CWnd* pPage, UINT nID) {
  CComboBox* pCombo = Combo(pPage, nID);
  return pCombo ? pCombo->GetCurSel() : -1;
}

// Shows the value truncated toward zero (the integer fields and the radii).
double Whole(double dValue) { return std::isfinite(dValue) ? std::trunc(dValue) : 0.0; }

double ReadReal(VIVectorObject* pElement, int nAttributeId, double dDefault) {
  double dValue = dDefault;
  CFePropertyPage::GetPrimitiveRealProperty(pElement, nAttributeId, dValue);
  return dValue;
}

// A colour well over the placeholder, offering the 24-colour solid style, starting black. Tab
// reaches it in the page's order; Space or Return opens its colours as a click does.
void MakeColourWell(CFC& well, CFCStyleSolid24& style, UINT nID, CWnd* pPage) {
  // Without the placeholder the well keeps no window, which is why the pages test m_hWnd before
  // they set its colour.
  if (!well.SubclassDlgItem(nID, pPage)) return;
  well.ModifyStyle(0, WS_TABSTOP);
  well.Register(0, &style, 0);
  well.SetData(RGB(0, 0, 0));
  well.LoadSettings("FilterEffectColor", -1);
  well.EnableToolTips(TRUE);
}

}  // namespace

// Two-number lists
// ============================================================================================

CFePairPage::CFePairPage(UINT nIDTemplate, int nAttributeId, UINT nXID, UINT nYID, UINT nCheckID, double dMax, bool bWhole)
    : CFePropertyPage(nIDTemplate),
      m_nPairAttribute(nAttributeId), m_nXID(nXID), m_nYID(nYID), m_nCheckID(nCheckID), m_dMax(dMax), m_bWhole(bWhole) {}

// The second edit is not attempted when the first fails. Callers ignore the result, because
// LoadPair and WritePair test the windows themselves.
BOOL CFePairPage::CreatePair() {
  const int nMode = m_bWhole ? 3 : 1;
  return CreateRealEdit(m_x, m_nXID, 0, m_dMax, nMode) && CreateRealEdit(m_y, m_nYID, 0, m_dMax, nMode);
}

bool CFePairPage::IsOneValue() const { return IsDlgButtonChecked(static_cast<int>(m_nCheckID)) == BST_CHECKED; }

// Reads the attribute as a number list or, failing that, as a single number. The list 3 5 shows 3
// and 5 with the box clear and Y enabled; a lone 4 shows 4 in both edits with the box checked and
// Y disabled. A missing attribute shows 0 and 0 with the box checked.
void CFePairPage::LoadPair() {
  double dX = 0, dY = 0;
  int nCount = 0;
  if (TComPtr<VIVectorListOfNumbersValue> list = GetPrimitiveNumberListProperty(s_pPrimitive, m_nPairAttribute)) {
    nCount = list->GetCount();
    // Y starts as a copy of X, so a list of one number fills both edits.
    if (nCount >= 1) dX = dY = list->GetAt(0);
    if (nCount == 2) dY = list->GetAt(1);
  } else if (GetPrimitiveRealProperty(s_pPrimitive, m_nPairAttribute, dX)) {
    nCount = 1;
    dY = dX;
  }
  // Drops the fraction toward zero for display, so 2.7 shows as 2; the document's number is not
  // touched here.
  if (m_bWhole) {
    dX = Whole(dX);
    dY = Whole(dY);
  }
  if (m_x.m_hWnd) m_x.SetDValue(dX);
  if (m_y.m_hWnd) m_y.SetDValue(dY);
  CheckDlgButton(static_cast<int>(m_nCheckID), nCount == 2 ? BST_UNCHECKED : BST_CHECKED);
  EnableIf(&m_y, nCount == 2);
}

// Clearing the box copies X into Y, so the two-number form starts with equal values: X 4 and a
// stale Y 7 become 4 and 4. Checking it leaves Y's number on show but disabled, and WritePair then
// stores X alone.
void CFePairPage::OnOneValue() {
  const bool bOne = IsOneValue();
  EnableIf(&m_y, !bOne);
  if (!bOne) {
    if (m_bWhole) m_y.SetValue(m_x.GetValue());
    else m_y.SetDValue(m_x.GetDValue());
  }
  // The write comes after the copy, so that the list holds the new Y.
  if (!s_bUpdating) WritePair();
}

// The length of the list records the state of the box: one number when checked, two when clear,
// which is what LoadPair reads back. With 4 and 7 on show, a checked box stores just 4. A pair
// with an edit missing writes nothing.
void CFePairPage::WritePair() {
  if (!m_x.m_hWnd || !m_y.m_hWnd) return;
  const std::vector<double> values = IsOneValue() ? std::vector<double>{m_x.GetDValue()}
                                                  : std::vector<double>{m_x.GetDValue(), m_y.GetDValue()};
  SetPrimitiveNumberListProperty(s_pPrimitive, m_nPairAttribute, values);
}

// Light source
// ============================================================================================

namespace {

// The fields of the light-source page: id, attribute, default, and the kinds that have it.
struct SLightField {
  UINT nID;
  int nAttributeId;
  double dDefault;
  // A field can belong to several kinds: x, y and z are shared by point and spot lights.
  bool bDistant, bPoint, bSpot;
  // A pointer to member, so that one constant table serves whichever page object applies it with
  // this->*.
  CDelayedNumEdit CFeLightSourcePPG::*pEdit;
};

// In the order the attributes are written: a spot light's points-at fields come first.
const SLightField kLightFields[] = {
    {1102, kAttrAzimuth, 0, true, false, false, &CFeLightSourcePPG::m_azimuth},
    {2096, kAttrElevation, 0, true, false, false, &CFeLightSourcePPG::m_elevation},
    {1100, kAttrPointsAtX, 0, false, false, true, &CFeLightSourcePPG::m_pointsAtX},
    {2090, kAttrPointsAtY, 0, false, false, true, &CFeLightSourcePPG::m_pointsAtY},
    {2091, kAttrPointsAtZ, 0, false, false, true, &CFeLightSourcePPG::m_pointsAtZ},
    {2092, kAttrSpecularExponent, 1.0, false, false, true, &CFeLightSourcePPG::m_specularExponent},
    {2095, kAttrLimitingConeAngle, 90.0, false, false, true, &CFeLightSourcePPG::m_cone},
    {1101, kAttrX, 0, false, true, true, &CFeLightSourcePPG::m_x},
    {2093, kAttrY, 0, false, true, true, &CFeLightSourcePPG::m_y},
    {2094, kAttrZ, 0, false, true, true, &CFeLightSourcePPG::m_z},
};

// An entry that is neither distant nor spot counts as point, including the -1 of an empty
// selection.
bool FieldOfKind(const SLightField& field, int nEntry) {
  return nEntry == kFeLightDistant ? field.bDistant : nEntry == kFeLightSpot ? field.bSpot : field.bPoint;
}

// Entry of a light's element type; a type other than distant or spot is shown as a point light.
int EntryOfType(int nType) {
  return nType == kTypeFeDistantLight ? kFeLightDistant : nType == kTypeFeSpotLight ? kFeLightSpot : kFeLightPoint;
}

// The inverse of EntryOfType for the three kinds, used to create the element that a chosen entry
// stands for.
int TypeOfEntry(int nEntry) {
  return nEntry == kFeLightDistant ? kTypeFeDistantLight : nEntry == kFeLightSpot ? kTypeFeSpotLight : kTypeFePointLight;
}

}  // namespace

CFeLightSourcePPG::CFeLightSourcePPG() : CFePropertyPage(27048) {}

// Returns the first child that answers the light interface, skipping null children; further lights
// are ignored. Null when there is no primitive or no such child. The returned pointer holds the
// reference from GetChildAt.
TComPtr<VIVectorObject> CFeLightSourcePPG::FindLight(VIVectorObject* pPrimitive) {
  if (!pPrimitive) return {};
  for (int i = 0; i < pPrimitive->GetChildCount(); ++i) {
    TComPtr<VIVectorObject> child;
    pPrimitive->GetChildAt(child, i);
    if (!child) continue;
    // A successful query adds a reference of its own, which has to be given back or the light
    // would outlive its last user.
    if (child->QueryInterfaceById(kLightSourceInterface)) {
      child->Release();  // the answer's reference (one count per object)
      return child;
    }
  }
  return {};
}

// A primitive without a light shows as Point Light, with the defaults in its fields.
int CFeLightSourcePPG::LightEntry(VIVectorObject* pLight) { return pLight ? EntryOfType(pLight->GetTypeId()) : kFeLightPoint; }

BOOL CFeLightSourcePPG::OnInitDialog() {
  CFePropertyPage::OnInitDialog();
  FillCombo(1104, {"Distant Light", "Point Light", "Spot Light"});
  // The four integer edits here are the same four that UpdateFromPrimitive truncates; a change to
  // one list needs the same change in the other.
  CreateIntEdit(m_azimuth, 1102, 0, 360);
  CreateRealEdit(m_elevation, 2096, 0, 100);
  CreateIntEdit(m_x, 1101, -100000, 100000);
  CreateIntEdit(m_y, 2093, -100000, 100000);
  CreateIntEdit(m_z, 2094, -100000, 100000);
  CreateRealEdit(m_pointsAtX, 1100, 0, 100);
  CreateRealEdit(m_pointsAtY, 2090, 0, 100);
  CreateRealEdit(m_pointsAtZ, 2091, 0, 100);
  CreateRealEdit(m_specularExponent, 2092, 0, 100);
  CreateRealEdit(m_cone, 2095, 0, 90);
  return FinishInitDialog();
}

// Fills all the light fields, not just those of the current kind, so that values from a previously
// shown light do not linger in disabled edits.
void CFeLightSourcePPG::UpdateFromPrimitive() {
  BeginUpdate();
  TComPtr<VIVectorObject> light = FindLight(s_pPrimitive);
  const int nEntry = LightEntry(light.Get());
  for (const SLightField& field : kLightFields) {
    double dValue = field.dDefault;
    // A field foreign to the light's kind is not looked up and keeps its default: for a point
    // light, the cone edit shows 90 and the specular exponent 1.
    if (light && FieldOfKind(field, nEntry)) GetPrimitiveRealProperty(light.Get(), field.nAttributeId, dValue);
    CDelayedNumEdit& edit = this->*field.pEdit;
    if (!edit.m_hWnd) continue;
    // The integer fields show a light's value truncated toward zero.
    const bool bInteger = field.nID == 1102 || field.nID == 1101 || field.nID == 2093 || field.nID == 2094;
    edit.SetDValue(bInteger ? Whole(dValue) : dValue);
  }
  // The selection must be set before OnTypeChange, which reads the kind back from the combo.
  SelectEntry(this, 1104, nEntry);
  // Called here just to enable the fields of the kind. It has to stay before EndUpdate: past the
  // s_bUpdating test it would replace the document's light with a new one.
  OnTypeChange();
  EndUpdate();
}

// Writes the edits into the light. The kind is taken from the light, not from the combo, so it
// receives just the attributes that belong to it.
void CFeLightSourcePPG::WriteLight(VIVectorObject* pLight, bool bAll) {
  if (!pLight) return;
  const int nEntry = LightEntry(pLight);
  for (const SLightField& field : kLightFields) {
    // Skipping untouched fields protects numbers the edits cannot show in full: with x at 12.7,
    // shown as 12, changing y marks y alone and x stays 12.7.
    if (!FieldOfKind(field, nEntry) || !(bAll || IsChanged(field.nID))) continue;
    const CDelayedNumEdit& edit = this->*field.pEdit;
    if (!edit.m_hWnd) continue;
    // A new light has no attributes: every field goes in. Otherwise a field showing the
    // default of a missing attribute writes nothing until it changes.
    if (bAll) SetPrimitiveRealProperty(pLight, field.nAttributeId, edit.GetDValue());
    else SetPrimitiveRealPropertyOr(pLight, field.nAttributeId, edit.GetDValue(), field.dDefault);
  }
}

// Serves both loading and a choice by the user. The enabling is done in either case; the rest
// swaps the primitive's light for a new one of the chosen kind through a history command.
void CFeLightSourcePPG::OnTypeChange() {
  const int nEntry = SelectedEntry(this, 1104);
  for (const SLightField& field : kLightFields) EnableIf(&(this->*field.pEdit), FieldOfKind(field, nEntry));
  // Stops here while loading, with nothing selected, or without the primitive or history that the
  // command needs.
  if (s_bUpdating || nEntry < 0 || !s_pPrimitive || !s_pHistory) return;
  TComPtr<VIVectorObject> light;
  CreateVectorObject(light, static_cast<EVObjectType>(TypeOfEntry(nEntry)));
  if (!light) return;
  auto* pCommand = new CFeCmdReplaceChildByInterface(s_pHistory->GetContext());
  pCommand->SetElement(s_pPrimitive);
  pCommand->SetReplacement(light.Get(), kLightSourceInterface);
  // A nonzero result means that the replacement failed. The command has not been handed to the
  // history yet, so it is deleted here.
  if (pCommand->Do() != 0) {
    // The light stays as it was: nothing is written to one outside the document.
    delete pCommand;
    return;
  }
  s_pHistory->AddCommand(pCommand);
  SetModified(TRUE);
  // Comes after Do, when the new light is in place. The numbers on show carry over: a point light
  // with x 10 switched to spot gets x 10, plus the points-at, exponent and cone values standing in
  // their edits.
  WriteLight(light.Get(), true);
  // The fields now show what the new light holds.
  ForgetChanges();
}

BOOL CFeLightSourcePPG::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT nID = LOWORD(wParam), nCode = HIWORD(wParam);
  if (nID == 1104 && nCode == CBN_SELCHANGE) {
    OnTypeChange();
    return TRUE;
  }
  if (nCode == EN_CHANGE) {
    // Finds the edit in the table; an id that is not there falls through to the base class.
    for (const SLightField& field : kLightFields) {
      if (field.nID != nID) continue;
      if (s_bUpdating) return TRUE;
      // Marked before the write, because WriteLight passes over fields that are not marked.
      MarkChanged(nID);
      // The temporary pointer keeps the light referenced until WriteLight returns. With no light
      // child, WriteLight returns at once.
      WriteLight(FindLight(s_pPrimitive).Get(), false);
      SetModified(TRUE);
      return TRUE;
    }
  }
  return CFePropertyPage::OnCommand(wParam, lParam);
}

// Blend
// ============================================================================================

CFeBlendPPG::CFeBlendPPG() : CFePropertyPage(472) {}

BOOL CFeBlendPPG::OnInitDialog() {
  CFePropertyPage::OnInitDialog();
  // The order is part of the data: a position is the mode's code in both directions, so Screen
  // reads and writes as 2. Entries must not be sorted or moved.
  FillCombo(2083, {"Normal", "Multiply", "Screen", "Darken", "Lighten"});
  return FinishInitDialog();
}

void CFeBlendPPG::UpdateFromPrimitive() {
  BeginUpdate();
  // A primitive without a mode shows code 0, Normal.
  SelectEntry(this, 2083, ReadCode(s_pPrimitive, kAttrMode, 0));
  EndUpdate();
}

BOOL CFeBlendPPG::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == 2083 && HIWORD(wParam) == CBN_SELCHANGE) {
    if (s_bUpdating) return TRUE;
    const int nEntry = SelectedEntry(this, 2083);
    if (nEntry >= 0) SetPrimitiveKeywordProperty(s_pPrimitive, kAttrMode, CVectorFeBlendModeValue::kTypeId, nEntry);
    SetModified(TRUE);
    return TRUE;
  }
  return CFePropertyPage::OnCommand(wParam, lParam);
}

// Composite
// ============================================================================================

namespace {
// Runs parallel to kCoefficientAttributes and m_k: index n means the same coefficient in all
// three. Ids need to be unique within one dialog only; the light source page has its own 2094 and
// 2095.
constexpr UINT kCoefficientIDs[4] = {2094, 2095, 2097, 2099};
constexpr int kCoefficientAttributes[4] = {kAttrK1, kAttrK2, kAttrK3, kAttrK4};
}  // namespace

CFeCompositePPG::CFeCompositePPG() : CFePropertyPage(476) {}

BOOL CFeCompositePPG::OnInitDialog() {
  CFePropertyPage::OnInitDialog();
  FillCombo(2092, {"Over", "In", "Atop", "Out", "Xor", "Arithmetic"});
  for (int n = 0; n < 4; ++n) CreateRealEdit(m_k[n], kCoefficientIDs[n], 0, 1);
  return FinishInitDialog();
}

void CFeCompositePPG::UpdateFromPrimitive() {
  BeginUpdate();
  for (int n = 0; n < 4; ++n)
    if (m_k[n].m_hWnd) m_k[n].SetDValue(ReadReal(s_pPrimitive, kCoefficientAttributes[n], 0));
  // Selected first, since OnOperatorChange reads the operator from the combo; while loading, that
  // call goes no further than enabling the coefficients.
  SelectEntry(this, 2092, ReadCode(s_pPrimitive, kAttrOperator, 0));
  OnOperatorChange();
  EndUpdate();
}

// Enables the coefficients for the arithmetic operator and, outside loading, writes the operator.
// The test compares the entry's text, not its position, so rewording that entry in OnInitDialog
// would leave the four edits disabled.
void CFeCompositePPG::OnOperatorChange() {
  CComboBox* pCombo = Combo(this, 2092);
  CString strText;
  if (pCombo && pCombo->GetCurSel() >= 0) pCombo->GetLBText(pCombo->GetCurSel(), strText);
  std::string strLower(strText.c_str());
  // The cast to unsigned char is needed because tolower is undefined for negative values other
  // than EOF.
  for (char& c : strLower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (CDelayedNumEdit& edit : m_k) EnableIf(&edit, strLower == "arithmetic");
  if (s_bUpdating || !pCombo || pCombo->GetCurSel() < 0) return;
  SetPrimitiveKeywordProperty(s_pPrimitive, kAttrOperator, CVectorFeCompositeOpValue::kTypeId, pCombo->GetCurSel());
  SetModified(TRUE);
}

BOOL CFeCompositePPG::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT nID = LOWORD(wParam), nCode = HIWORD(wParam);
  if (nID == 2092 && nCode == CBN_SELCHANGE) {
    OnOperatorChange();
    return TRUE;
  }
  for (int n = 0; n < 4; ++n) {
    if (nID != kCoefficientIDs[n] || nCode != EN_CHANGE) continue;
    if (s_bUpdating) return TRUE;
    MarkChanged(nID);
    // Goes over the four coefficients and writes those marked as changed, so an untouched one is
    // left alone in the document.
    for (int i = 0; i < 4; ++i)
      if (IsChanged(kCoefficientIDs[i])) SetPrimitiveRealPropertyOr(s_pPrimitive, kCoefficientAttributes[i], m_k[i].GetDValue(), 0);
    SetModified(TRUE);
    return TRUE;
  }
  return CFePropertyPage::OnCommand(wParam, lParam);
}

// Diffuse and specular lighting
// ============================================================================================

CFeLightingPage::CFeLightingPage(UINT nIDTemplate, std::vector<SField> fields, UINT nColourID)
    : CFePropertyPage(nIDTemplate), m_fields(std::move(fields)), m_nColourID(nColourID) {}

// A row gives an edit's id, its attribute and its minimum and maximum; the last argument is the id
// of the colour well.
CFeDiffuseLightingPPG::CFeDiffuseLightingPPG()
    : CFeLightingPage(477, {{2103, kAttrSurfaceScale, 0, 5}, {2104, kAttrDiffuseConstant, 0, 1000}}, 1095) {}

CFeSpecularLightingPPG::CFeSpecularLightingPPG()
    : CFeLightingPage(484,
                      {{2103, kAttrSurfaceScale, 1, 128}, {2012, kAttrSpecularConstant, 0, 1000}, {2011, kAttrSpecularExponent, 1, 128}},
                      1096) {}

// m_edits and m_fields share their indexes. The loop is bounded by m_edits, so before OnInitDialog
// has filled it the answer is null.
CDelayedNumEdit* CFeLightingPage::GetEdit(UINT nID) {
  for (size_t n = 0; n < m_edits.size(); ++n)
    if (m_fields[n].nID == nID) return m_edits[n].get();
  return nullptr;
}

BOOL CFeLightingPage::OnInitDialog() {
  CFePropertyPage::OnInitDialog();
  // Emptied first, so that a dialog created again does not append a second set and break the match
  // with m_fields.
  m_edits.clear();
  for (const SField& field : m_fields) {
    // Held by pointer because a control attached to a window must keep its address while the
    // vector grows. It is added before its window is created, so a failed creation does not shift
    // the indexes.
    m_edits.push_back(std::make_unique<CDelayedNumEdit>());
    CreateRealEdit(*m_edits.back(), field.nID, field.dMin, field.dMax);
  }
  MakeColourWell(m_colour, m_colourStyle, m_nColourID, this);
  return FinishInitDialog();
}

void CFeLightingPage::UpdateFromPrimitive() {
  BeginUpdate();
  // The default of 1.0 applies to each field of both lighting pages and must agree with the one
  // OnCommand passes when writing.
  for (size_t n = 0; n < m_edits.size(); ++n)
    if (m_edits[n]->m_hWnd) m_edits[n]->SetDValue(ReadReal(s_pPrimitive, m_fields[n].nAttributeId, 1.0));
  COLORREF colour = kWhite;
  GetPrimitiveColorProperty(s_pPrimitive, kAttrLightingColor, colour);
  if (m_colour.m_hWnd) m_colour.SetData(colour);
  EndUpdate();
}

BOOL CFeLightingPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT nID = LOWORD(wParam), nCode = HIWORD(wParam);
  if (nCode == EN_CHANGE && GetEdit(nID)) {
    if (s_bUpdating) return TRUE;
    MarkChanged(nID);
    // Collects the results of the writes, so that the page is marked modified only when something
    // was stored.
    int nWritten = 0;
    for (size_t n = 0; n < m_edits.size(); ++n)
      if (IsChanged(m_fields[n].nID))
        nWritten += SetPrimitiveRealPropertyOr(s_pPrimitive, m_fields[n].nAttributeId, m_edits[n]->GetDValue(), 1.0);
    if (nWritten) SetModified(TRUE);
    return TRUE;
  }
  if (nID == m_nColourID && nCode == BN_CLICKED) {
    if (s_bUpdating) return TRUE;
    if (SetPrimitiveColorProperty(s_pPrimitive, kAttrLightingColor, m_colour.GetData())) SetModified(TRUE);
    return TRUE;
  }
  return CFePropertyPage::OnCommand(wParam, lParam);
}

// Displacement map
// ============================================================================================

CFeDisplacementMapPPG::CFeDisplacementMapPPG() : CFePropertyPage(478) {}

BOOL CFeDisplacementMapPPG::OnInitDialog() {
  CFePropertyPage::OnInitDialog();
  CreateRealEdit(m_scale, 2107, 0, 10);
  // The position is the channel's code, so both combos need the same order.
  FillCombo(2108, {"Red", "Green", "Blue", "Alpha"});
  FillCombo(2109, {"Red", "Green", "Blue", "Alpha"});
  return FinishInitDialog();
}

void CFeDisplacementMapPPG::UpdateFromPrimitive() {
  BeginUpdate();
  if (m_scale.m_hWnd) m_scale.SetDValue(ReadReal(s_pPrimitive, kAttrScale, 0));
  // A missing selector shows code 3, Alpha.
  SelectEntry(this, 2108, ReadCode(s_pPrimitive, kAttrXChannelSelector, 3));
  SelectEntry(this, 2109, ReadCode(s_pPrimitive, kAttrYChannelSelector, 3));
  EndUpdate();
}

BOOL CFeDisplacementMapPPG::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT nID = LOWORD(wParam), nCode = HIWORD(wParam);
  if (nID == 2107 && nCode == EN_CHANGE) {
    if (s_bUpdating) return TRUE;
    // Needs no change marks: this is the page's one numeric edit, and the combos write their
    // attributes separately.
    SetPrimitiveRealPropertyOr(s_pPrimitive, kAttrScale, m_scale.GetDValue(), 0);
    SetModified(TRUE);
    return TRUE;
  }
  if ((nID == 2108 || nID == 2109) && nCode == CBN_SELCHANGE) {
    if (s_bUpdating) return TRUE;
    const int nEntry = SelectedEntry(this, nID);
    if (nEntry >= 0)
      SetPrimitiveKeywordProperty(s_pPrimitive, nID == 2108 ? kAttrXChannelSelector : kAttrYChannelSelector,
                                  CVectorFeDisplacementMapChSelectorValue::kTypeId, nEntry);
    SetModified(TRUE);
    return TRUE;
  }
  return CFePropertyPage::OnCommand(wParam, lParam);
}

// Flood
// ============================================================================================

CFeFloodPPG::CFeFloodPPG() : CFePropertyPage(473) {}

BOOL CFeFloodPPG::OnInitDialog() {
  CFePropertyPage::OnInitDialog();
  CreateRealEdit(m_opacity, 2089, 0, 1);
  MakeColourWell(m_colour, m_colourStyle, 1093, this);
  return FinishInitDialog();
}

void CFeFloodPPG::UpdateFromPrimitive() {
  BeginUpdate();
  if (m_opacity.m_hWnd) m_opacity.SetDValue(ReadReal(s_pPrimitive, kAttrFloodOpacity, 1.0));
  // Black stands when the primitive yields no flood colour, unlike the white of the lighting
  // pages.
  COLORREF colour = 0;
  GetPrimitiveColorProperty(s_pPrimitive, kAttrFloodColor, colour);
  if (m_colour.m_hWnd) m_colour.SetData(colour);
  EndUpdate();
}

BOOL CFeFloodPPG::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT nID = LOWORD(wParam), nCode = HIWORD(wParam);
  if (nID == 2089 && nCode == EN_CHANGE) {
    if (s_bUpdating) return TRUE;
    SetPrimitiveRealPropertyOr(s_pPrimitive, kAttrFloodOpacity, m_opacity.GetDValue(), 1.0);
    SetModified(TRUE);
    return TRUE;
  }
  if (nID == 1093 && nCode == BN_CLICKED) {
    if (s_bUpdating) return TRUE;
    SetPrimitiveColorProperty(s_pPrimitive, kAttrFloodColor, m_colour.GetData());
    SetModified(TRUE);
    return TRUE;
  }
  return CFePropertyPage::OnCommand(wParam, lParam);
}

// Gaussian blur
// ============================================================================================

CFeGaussianBlurPPG::CFeGaussianBlurPPG() : CFePairPage(479, kAttrStdDeviation, 2013, 2014, 1131, 20, false) {}

BOOL CFeGaussianBlurPPG::OnInitDialog() {
  CFePropertyPage::OnInitDialog();
  CreatePair();
  return FinishInitDialog();
}

void CFeGaussianBlurPPG::UpdateFromPrimitive() {
  BeginUpdate();
  LoadPair();
  EndUpdate();
}

BOOL CFeGaussianBlurPPG::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT nID = LOWORD(wParam), nCode = HIWORD(wParam);
  // A change in either edit rewrites the whole attribute, because both numbers live in one list.
  if ((nID == m_nXID || nID == m_nYID) && nCode == EN_CHANGE) {
    if (!s_bUpdating) WritePair();
    return TRUE;
  }
  if (nID == m_nCheckID && nCode == BN_CLICKED) {
    OnOneValue();
    return TRUE;
  }
  return CFePropertyPage::OnCommand(wParam, lParam);
}

// Image
// ============================================================================================

CFeImagePPG::CFeImagePPG() : CFePropertyPage(480) {}

BOOL CFeImagePPG::OnInitDialog() {
  CFePropertyPage::OnInitDialog();
  m_href.SubclassDlgItem(2014, this);
  return FinishInitDialog();
}

// Prefers the reference's URI value and falls back to a plain string property, so either form of
// the attribute is shown.
void CFeImagePPG::UpdateFromPrimitive() {
  BeginUpdate();
  CString strText;
  TComPtr<VIVectorURIValue> uri;
  // Attach takes over the reference that the getter returned, without adding another.
  uri.Attach(static_cast<VIVectorURIValue*>(GetPrimitiveValue(s_pPrimitive, kAttrXlinkHref, VIVectorURIValue::kInterfaceId)));
  if (uri) strText = uri->GetText();
  else GetPrimitiveStringProperty(s_pPrimitive, kAttrXlinkHref, strText);
  // Replaces the text only when it differs, which leaves the edit undisturbed when the page is
  // refreshed with the same reference.
  if (m_href.m_hWnd && m_href.GetWindowText() != strText) m_href.SetText(strText, true);
  EndUpdate();
}

BOOL CFeImagePPG::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == 2014 && HIWORD(wParam) == EN_DELAYED_COMMIT) {
    if (s_bUpdating || !s_pPrimitive) return TRUE;
    const CString strText = m_href.GetText();
    // The reference is kept as the renderer reads it: a URI value.
    TComPtr<VIVectorURIValue> uri;
    uri.Attach(static_cast<VIVectorURIValue*>(GetPrimitiveValue(s_pPrimitive, kAttrXlinkHref, VIVectorURIValue::kInterfaceId)));
    // An equal URI value is not posted again. An attribute held in another form is posted even
    // when its text is the same, which turns it into a URI value.
    if (!uri || uri->GetText() != strText)
      PostPrimitiveProperty(s_pPrimitive, CVectorPropertyUtility().MakeURIProperty(kAttrXlinkHref, strText).Get());
    return TRUE;
  }
  return CFePropertyPage::OnCommand(wParam, lParam);
}

// Merge and tile
// ============================================================================================

CFeMergePPG::CFeMergePPG() : CFePropertyPage(481) {}
// Has no controls to fill; it just clears the shared flag that the pages' handlers test before
// writing.
void CFeMergePPG::UpdateFromPrimitive() { s_bUpdating = 0; }
CFeTilePPG::CFeTilePPG() : CFePropertyPage(485) {}

// Morphology
// ============================================================================================

CFeMorphologyPPG::CFeMorphologyPPG() : CFePairPage(482, kAttrRadius, 2015, 2016, 1132, 50, true) {}

BOOL CFeMorphologyPPG::OnInitDialog() {
  CFePropertyPage::OnInitDialog();
  // Position is the operator's code: Dilate 0, which is also shown when the attribute is missing,
  // and Erode 1.
  FillCombo(2047, {"Dilate", "Erode"});
  CreatePair();
  return FinishInitDialog();
}

void CFeMorphologyPPG::UpdateFromPrimitive() {
  BeginUpdate();
  SelectEntry(this, 2047, ReadCode(s_pPrimitive, kAttrOperator, 0));
  LoadPair();
  EndUpdate();
}

BOOL CFeMorphologyPPG::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT nID = LOWORD(wParam), nCode = HIWORD(wParam);
  if ((nID == m_nXID || nID == m_nYID) && nCode == EN_CHANGE) {
    if (!s_bUpdating) {
      WritePair();
      SetModified(TRUE);
    }
    return TRUE;
  }
  if (nID == m_nCheckID && nCode == BN_CLICKED) {
    OnOneValue();
    // OnOneValue has already written the pair; this just marks the page.
    if (!s_bUpdating) SetModified(TRUE);
    return TRUE;
  }
  if (nID == 2047 && nCode == CBN_SELCHANGE) {
    if (s_bUpdating) return TRUE;
    const int nEntry = SelectedEntry(this, 2047);
    if (nEntry >= 0) SetPrimitiveKeywordProperty(s_pPrimitive, kAttrOperator, CVectorFeMorphologyOpValue::kTypeId, nEntry);
    SetModified(TRUE);
    return TRUE;
  }
  return CFePropertyPage::OnCommand(wParam, lParam);
}

// Offset
// ============================================================================================

CFeOffsetPPG::CFeOffsetPPG() : CFePropertyPage(483) {}

BOOL CFeOffsetPPG::OnInitDialog() {
  CFePropertyPage::OnInitDialog();
  CreateIntEdit(m_dx, 2016, -100, 100);
  CreateIntEdit(m_dy, 2017, -100, 100);
  return FinishInitDialog();
}

void CFeOffsetPPG::UpdateFromPrimitive() {
  BeginUpdate();
  // The edits hold integers, so a dx of 2.5 shows as 2 and -2.5 as -2.
  if (m_dx.m_hWnd) m_dx.SetDValue(Whole(ReadReal(s_pPrimitive, kAttrDx, 0)));
  if (m_dy.m_hWnd) m_dy.SetDValue(Whole(ReadReal(s_pPrimitive, kAttrDy, 0)));
  EndUpdate();
}

BOOL CFeOffsetPPG::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT nID = LOWORD(wParam), nCode = HIWORD(wParam);
  if ((nID == 2016 || nID == 2017) && nCode == EN_CHANGE) {
    if (s_bUpdating) return TRUE;
    // The offsets are numbers, as the decoder and the renderer keep them.
    const CDelayedNumEdit& edit = nID == 2016 ? m_dx : m_dy;
    // Writes just the offset that was edited. Writing both would replace the other's fraction with
    // its truncated display: after a change of dy, a dx of 2.5 stays 2.5.
    SetPrimitiveRealPropertyOr(s_pPrimitive, nID == 2016 ? kAttrDx : kAttrDy, edit.GetValue(), 0);
    SetModified(TRUE);
    return TRUE;
  }
  return CFePropertyPage::OnCommand(wParam, lParam);
}

// Turbulence
// ============================================================================================

CFeTurbulencePPG::CFeTurbulencePPG() : CFePairPage(486, kAttrBaseFrequency, 2019, 2021, 1133, 1, false) {}

BOOL CFeTurbulencePPG::OnInitDialog() {
  CFePropertyPage::OnInitDialog();
  CreatePair();
  CreateIntEdit(m_octaves, 2020, 0, 10);
  CreateRealEdit(m_seed, 1094, 0, 100);
  // Positions are codes here too. Both attributes default to code 1 when missing, so the page then
  // shows No Stitch and Turbulence.
  FillCombo(2022, {"Stitch", "No Stitch"});
  FillCombo(2018, {"Fractal Noise", "Turbulence"});
  return FinishInitDialog();
}

void CFeTurbulencePPG::UpdateFromPrimitive() {
  BeginUpdate();
  LoadPair();
  // The same default of 1 is passed when the octaves are written; the two must agree.
  int nOctaves = 1;
  GetPrimitiveIntProperty(s_pPrimitive, kAttrNumOctaves, nOctaves);
  if (m_octaves.m_hWnd) m_octaves.SetValue(nOctaves);
  if (m_seed.m_hWnd) m_seed.SetDValue(ReadReal(s_pPrimitive, kAttrSeed, 0));
  SelectEntry(this, 2022, ReadCode(s_pPrimitive, kAttrStitchTiles, 1));
  SelectEntry(this, 2018, ReadCode(s_pPrimitive, kAttrType, 1));
  EndUpdate();
}

BOOL CFeTurbulencePPG::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT nID = LOWORD(wParam), nCode = HIWORD(wParam);
  if ((nID == m_nXID || nID == m_nYID || nID == 2020 || nID == 1094) && nCode == EN_CHANGE) {
    if (s_bUpdating) return TRUE;
    // Marks add up: once the seed has been edited, a later change of the octaves writes the seed
    // as well, with the value still on show. The frequency pair is written only when one of its
    // own edits changed.
    MarkChanged(nID);
    if (nID == m_nXID || nID == m_nYID) WritePair();
    if (IsChanged(2020)) SetPrimitiveIntPropertyOr(s_pPrimitive, kAttrNumOctaves, m_octaves.GetValue(), 1);
    if (IsChanged(1094)) SetPrimitiveRealPropertyOr(s_pPrimitive, kAttrSeed, m_seed.GetDValue(), 0);
    SetModified(TRUE);
    return TRUE;
  }
  if (nID == m_nCheckID && nCode == BN_CLICKED) {
    OnOneValue();
    if (!s_bUpdating) SetModified(TRUE);
    return TRUE;
  }
  if ((nID == 2022 || nID == 2018) && nCode == CBN_SELCHANGE) {
    if (s_bUpdating) return TRUE;
    const int nEntry = SelectedEntry(this, nID);
    if (nEntry >= 0) {
      // The value type must match the attribute, since the same position means something different
      // for stitching and for the noise type.
      if (nID == 2022) SetPrimitiveKeywordProperty(s_pPrimitive, kAttrStitchTiles, CVectorFeTurbulenceStitchTilesValue::kTypeId, nEntry);
      else SetPrimitiveKeywordProperty(s_pPrimitive, kAttrType, CVectorFeTurbulenceTypeValue::kTypeId, nEntry);
    }
    SetModified(TRUE);
    return TRUE;
  }
  return CFePropertyPage::OnCommand(wParam, lParam);
}
