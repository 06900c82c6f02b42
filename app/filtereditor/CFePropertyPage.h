#pragma once
// The base of the filter editor's primitive pages. Every page edits the one primitive held in
// s_pPrimitive and commits each change as a CFeCmdSetProperty in the editor's history
// (s_pHistory), one command per attribute that really changes; a typed number when its field
// (CDelayedNumEdit) commits it, never one per key. A page loads its controls in
// UpdateFromPrimitive between BeginUpdate and EndUpdate: while s_bUpdating is set, the change
// handlers write nothing.
//
// A handler that writes several attributes writes only those whose field the user changed
// since the page last loaded (MarkChanged, IsChanged): the other fields may show a value their
// range clamped, which must not replace the document's own.

#include <vector>

#include "app/doc/CHistory.h"
#include "platform/CString.h"
#include "platform/ui/controls/CPropertySheet.h"
#include "svgdecode/base/TComPtr.h"
#include "svgdecode/core/VIVectorObject.h"
#include "svgdecode/core/VIVectorProperty.h"
#include "svgdecode/values/CVectorListOfIntegersValue.h"
#include "svgdecode/values/CVectorListOfNumbersValue.h"

class CDelayedNumEdit;

class CFePropertyPage : public CPropertyPage {
  DECLARE_DYNAMIC(CFePropertyPage)
 public:
  // Clears s_pPrimitive without releasing it (the sheet sets it after making its pages).
  explicit CFePropertyPage(UINT nIDTemplate, UINT nIDCaption = 0);
  // Releases and clears s_pPrimitive (the first page destroyed does it).
  ~CFePropertyPage() override;

  // Apply Now: the attributes are in the document already.
  void OnOK() override;
  // The page fills its sheet's page area, which the primitive sheet makes as large as its
  // largest page needs, less than the template's size when the controls leave room.
  BOOL OnSetActive() override;
  // Loads the controls from s_pPrimitive; the base shows nothing.
  virtual void UpdateFromPrimitive();

  static VIVectorObject* s_pPrimitive;  // one reference held, or null
  static int s_bUpdating;
  static CHistory* s_pHistory;  // not owned; null: changes are not committed

  // Holds the element (a reference added) in place of the previous one; answers 1.
  static int SetPrimitive(VIVectorObject* pElement);

  // Readers: the attribute's base value of the kind; false (the output untouched) when the
  // element has no such attribute or value. The number readers also take an integer or a
  // length, the integer reader a real (truncated toward zero), as the decoder may give either.
  static void* GetPrimitiveValue(VIVectorObject* pElement, int nAttributeId, VectorInterfaceId nInterfaceId);
  static bool GetPrimitiveRealProperty(VIVectorObject* pElement, int nAttributeId, double& dValue);
  static bool GetPrimitiveLengthProperty(VIVectorObject* pElement, int nAttributeId, double& dValue);
  static bool GetPrimitiveIntProperty(VIVectorObject* pElement, int nAttributeId, int& nValue);
  static bool GetPrimitiveBoolProperty(VIVectorObject* pElement, int nAttributeId, BYTE& bValue);
  // The current colour (the animated one when there is one).
  static bool GetPrimitiveColorProperty(VIVectorObject* pElement, int nAttributeId, COLORREF& color);
  static bool GetPrimitiveStringProperty(VIVectorObject* pElement, int nAttributeId, CString& strValue);
  static TComPtr<VIVectorListOfNumbersValue> GetPrimitiveNumberListProperty(VIVectorObject* pElement, int nAttributeId);
  static TComPtr<VIVectorListOfIntegersValue> GetPrimitiveIntListProperty(VIVectorObject* pElement, int nAttributeId);
  // A keyword attribute's code (any keyword kind).
  static bool GetPrimitiveKeywordProperty(VIVectorObject* pElement, int nAttributeId, int& nCode);

  // Writers: the scalar ones do nothing (answer 0) when the element's value of that kind equals
  // the new one (the real writer also takes an integer or a length for a number); otherwise
  // they post a new property. Lists and keywords always post. Each
  // answers what PostPrimitiveProperty answers.
  static int SetPrimitiveRealProperty(VIVectorObject* pElement, int nAttributeId, double dValue);
  static int SetPrimitiveIntProperty(VIVectorObject* pElement, int nAttributeId, int nValue);
  static int SetPrimitiveBoolProperty(VIVectorObject* pElement, int nAttributeId, bool bValue);
  static int SetPrimitiveColorProperty(VIVectorObject* pElement, int nAttributeId, COLORREF color);
  static int SetPrimitiveStringProperty(VIVectorObject* pElement, int nAttributeId, const CString& strValue);
  static int SetPrimitiveLengthProperty(VIVectorObject* pElement, int nAttributeId, double dValue);
  static int SetPrimitiveNumberListProperty(VIVectorObject* pElement, int nAttributeId, const std::vector<double>& values);
  static int SetPrimitiveIntListProperty(VIVectorObject* pElement, int nAttributeId, const std::vector<int>& values);
  // As the real and integer writers, with a missing attribute counting as dDefault, the value
  // a page shows for it: typing what a field shows records nothing.
  static int SetPrimitiveRealPropertyOr(VIVectorObject* pElement, int nAttributeId, double dValue, double dDefault);
  static int SetPrimitiveIntPropertyOr(VIVectorObject* pElement, int nAttributeId, int nValue, int nDefault);
  // A keyword of the value type (43 to 52) with the code.
  static int SetPrimitiveKeywordProperty(VIVectorObject* pElement, int nAttributeId, int nValueType, int nCode);

  // Runs a CFeCmdSetProperty for the element and property in s_pHistory: 1 when it ran and was
  // recorded; 0 without a history or when it cannot run (nothing is recorded then).
  static int PostPrimitiveProperty(VIVectorObject* pElement, VIVectorProperty* pProperty);

  // Every combo box child of the window drops down to show its items, 1 to 10 of them, and
  // scrolls beyond: its height becomes the field's plus item heights times (items + 1).
  static void FitChildCombos(CWnd* pWnd);
  // The heights FitChildCombos uses, in pixels.
  static int ComboFieldHeight();
  static int ComboItemHeight();

 protected:
  // Sets s_bUpdating and forgets the fields changed so far; EndUpdate clears the flag.
  void BeginUpdate();
  void EndUpdate();
  // The user changed the field since the page last loaded.
  void MarkChanged(UINT nID);
  bool IsChanged(UINT nID) const;
  void ForgetChanges() { m_changed.clear(); }

  // Makes a numeric edit over the template's placeholder nID: a real one with 4 - nMode
  // decimals, or an integer one; FALSE without the placeholder.
  BOOL CreateRealEdit(CDelayedNumEdit& edit, UINT nID, double dMin, double dMax, int nMode = 1);
  BOOL CreateIntEdit(CDelayedNumEdit& edit, UINT nID, int nMin, int nMax);
  // Fills the combo box nID with the items (the index is the keyword code).
  void FillCombo(UINT nID, std::initializer_list<const char*> items);
  // The pattern every page's OnInitDialog ends with: load, fit the combos, unmodified.
  BOOL FinishInitDialog();

 private:
  std::vector<UINT> m_changed;
};
