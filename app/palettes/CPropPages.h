#pragma once
// The pages of the properties palette: the visibility and identifier strips, the element pages
// (shapes, link, image, svg, text, comment, processing instruction, source text, set and the
// animations), the generic page, and the Font and Miter tabs. Each follows CPropDlg's
// conventions: UpdateFromSelection shows every attribute, a committed control writes it.

#include <memory>

#include "app/controls/CDelayedNumEdit.h"
#include "app/controls/SVGValueEdits.h"
#include "app/palettes/CPropDlg.h"
#include "platform/ui/controls/CFontList.h"
#include "platform/ui/controls/CKNumEdit.h"
#include "platform/ui/controls/CtlButtons.h"
#include "platform/ui/core/CComboBox.h"

// The visibility strip above the tabs (shared).
class CPropCommonPropertiesDlg : public CPropDlg {
 public:
  CPropCommonPropertiesDlg() : CPropDlg(27138, false) {}
  void EnableControls() override;
  void UpdateFromSelection() override;
  void WriteVisibility();
  CTriStateCheck m_check;
  CComboBox m_combo;

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnCheckClicked();
  void OnComboChosen();
  DECLARE_MESSAGE_MAP()
};

// Why a text cannot become an element's id.
enum class EIdRefusal { kNone, kNotAName, kInUse };
// A new id is an XML name that no other element under the root has; ids compare without letter
// case, as the drawing's references find their elements. The empty text passes: it removes
// the id.
EIdRefusal KCheckNewId(VIVectorObject* pRoot, VIVectorObject* pElement, const CString& strId);
// What the user is told when the text is refused as an id.
std::string KIdRefusalMessage(EIdRefusal refusal, const CString& strId);

// The identifier strip of the Attributes tab (first element).
class CPropCommonAttributesDlg : public CPropDlg {
 public:
  CPropCommonAttributesDlg() : CPropDlg(27133, true) {}
  void EnableControls() override;
  void UpdateFromSelection() override;
  // A cleared field removes the id. A text that cannot be the id (KCheckNewId) writes nothing:
  // the field shows the element's id again and a message says why, once the focus has moved.
  // An unchanged id writes nothing either.
  void WriteId();
  CXMLIDEdit m_edit;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  LRESULT WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) override;
  DECLARE_MESSAGE_MAP()

 private:
  std::string m_strRefusal;  // the message waiting to be shown
};

// The empty page for elements without a page of their own.
class CPropGenericDlg : public CPropDlg {
 public:
  CPropGenericDlg() : CPropDlg(27070, true) {}
};

// A page of length fields: each row is a field bound to an attribute, shown and written as a
// coordinate, a length or a list; an optional check box makes the attribute optional.
class CPropLengthFieldsDlg : public CPropDlg {
 public:
  enum class EKind { kCoordinate, kLength, kList };
  struct SField {
    UINT nEditId;
    int nAttributeId;
    EKind kind;
    CKLength defaultLength;
    bool bNonNegative;
    UINT nCheckId;  // 0: the attribute is always written
  };
  CPropLengthFieldsDlg(UINT nIDTemplate, std::vector<SField> fields, bool bShowDefaults);
  void UpdateFromSelection() override;
  void OnFieldCommitted(UINT nID);
  void OnCheckClicked(UINT nID);
  CSVGLengthEdit* GetEdit(UINT nEditId);
  CTriStateCheck* GetCheck(UINT nCheckId);

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  const SField* FieldOfEdit(UINT nID) const;
  void Write(const SField& field);
  std::vector<SField> m_fields;
  std::vector<std::unique_ptr<CSVGLengthEdit>> m_edits;
  std::vector<std::unique_ptr<CTriStateCheck>> m_checks;
  bool m_bShowDefaults;
  DECLARE_MESSAGE_MAP()
};

std::unique_ptr<CPropDlg> KMakeCirclePage();
std::unique_ptr<CPropDlg> KMakeEllipsePage();
std::unique_ptr<CPropDlg> KMakeRectPage();
std::unique_ptr<CPropDlg> KMakeLinePage();
std::unique_ptr<CPropDlg> KMakeImagePage();
std::unique_ptr<CPropDlg> KMakeSVGPage();
std::unique_ptr<CPropDlg> KMakeTextPage();

// The link page: xlink:href as a URI and target as a string.
class CPropLinkDlg : public CPropDlg {
 public:
  CPropLinkDlg() : CPropDlg(27080, true) {}
  void UpdateFromSelection() override;
  CDelayedEdit m_href;
  CDelayedEdit m_target;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void OnHrefCommitted();
  void OnTargetCommitted();
  DECLARE_MESSAGE_MAP()
};

// A multi-line text of a node (comment, processing instruction, source text) with More...,
// which opens the text area dialog.
class CPropNodeTextDlg : public CPropDlg {
 public:
  CPropNodeTextDlg(UINT nIDTemplate, UINT nEditId, int nAttributeId, bool bWide, UINT nTitleId);
  void UpdateFromSelection() override;
  void Write();
  void OnMore();
  CDelayedEdit m_edit;
  // Runs the text area over the field's text; the dialog's answer (for tests to replace).
  INT_PTR (*m_pfnRunTextArea)(UINT nTitleId, CString& strText) = nullptr;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  UINT m_nEditId;
  int m_nAttributeId;
  bool m_bWide;
  UINT m_nTitleId;
};

std::unique_ptr<CPropDlg> KMakeCommentPage();
std::unique_ptr<CPropDlg> KMakeProcessingInstructionPage();
std::unique_ptr<CPropDlg> KMakeSourceTextPage();

// The timing of a set element, and the base of the animation pages.
class CPropSetDlg : public CPropDlg {
 public:
  CPropSetDlg() : CPropDlg(27145, true) {}
  CPropSetDlg(UINT nIDTemplate, bool bSingleElement) : CPropDlg(nIDTemplate, bSingleElement) {}
  void UpdateFromSelection() override;

  void OnFillChosen();
  void OnFillClicked();
  void OnRepeatTyped();
  void OnRepeatChosen();
  void OnRepeatClicked();
  void OnDurCommitted();
  void OnBeginCommitted();

  CSVGTimeEdit m_begin;
  CSVGTimeEdit m_dur;
  CButton m_fillCheck;
  CButton m_repeatCheck;
  CComboBox m_repeatList;
  CComboBox m_fillList;

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  LRESULT WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) override;
  void ShowFill();
  void ShowRepeatCount();
  // The Dur and Begin fields show the selection's values; with bOther, of an element other than
  // the one they showed, whose waiting typing is then dropped.
  void ShowDur(bool bOther);
  void ShowBegin(bool bOther);
  void ShowTime(CSVGTimeEdit& edit, const CString& strText, bool bOther);
  // The texts the fields show for the selection: "indefinite" for a dur that is absent or
  // indefinite; "0s" for an absent begin (an animation without one begins at 0 s).
  CString DurText();
  CString BeginText();
  // The clock value a time field reports, when it is one the user edited: nothing for a text as
  // it was shown (strShown); a text that is no clock value, or a duration that is not more than
  // 0 (bDuration), is refused with a message and the field shows strShown again.
  bool TakeEditedTime(CSVGTimeEdit& edit, const CString& strShown, bool bDuration, CClockValue& value);
  bool m_bBusy = false;
  const void* m_pShownElement = nullptr;  // the element the fields show; compared, never used
  std::string m_strRefusal;               // the message of a refused time, not shown yet
  DECLARE_MESSAGE_MAP()
};

// additive, accumulate and calcMode over the set page.
class CPropAnimateDlg : public CPropSetDlg {
 public:
  CPropAnimateDlg() : CPropSetDlg(27144, true) {}
  explicit CPropAnimateDlg(UINT nIDTemplate) : CPropSetDlg(nIDTemplate, true) {}
  void UpdateFromSelection() override;
  void OnRowChosen(UINT nListId);
  void OnRowClicked(UINT nCheckId);

  CButton m_calcModeCheck, m_additiveCheck, m_accumulateCheck;
  CComboBox m_additiveList, m_accumulateList, m_calcModeList;

  struct SRow;

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void ShowRow(const SRow& row);
  DECLARE_MESSAGE_MAP()
};

class CPropAnimateTransformDlg : public CPropAnimateDlg {
 public:
  CPropAnimateTransformDlg() : CPropAnimateDlg(27146) {}
};

// font-family and font-size over the selection (shared).
class CPropFontDlg : public CPropDlg {
 public:
  CPropFontDlg() : CPropDlg(27074, false) {}
  void EnableControls() override;
  void UpdateFromSelection() override;
  void OnFamilyClicked();
  void OnFamilyChosen();
  void OnSizeClicked();
  // The size field committed a value (a second after the last key, on leaving the field, Enter
  // or a spin step): one step of the history for each typed value.
  void OnSizeCommitted();
  // Fills the family list from the faces given (sorted, each name once).
  void FillFamilies(const std::vector<std::string>& faces);

  CTriStateCheck m_familyCheck;
  CComboBox m_familyList;
  CTriStateCheck m_sizeCheck;
  CDelayedNumEdit m_sizeEdit;

 protected:
  BOOL OnInitDialog() override;
  void OnDestroy() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void WriteFamily();
  void WriteSize();
  // Set while the page shows the selection: the size field's own change notices write nothing.
  bool m_bShowing = false;
  DECLARE_MESSAGE_MAP()
};

// stroke-linecap, stroke-linejoin and stroke-miterlimit over the selection (shared).
class CPropMiterDlg2 : public CPropDlg {
 public:
  CPropMiterDlg2() : CPropDlg(27071, false) {}
  void EnableControls() override;
  void UpdateFromSelection() override;
  void OnCapButton(UINT nID);
  void OnCapCheck();
  void OnJoinButton(UINT nID);
  void OnJoinCheck();
  void OnMiterClicked();
  void OnMiterTyped();

  CTriStateCheck m_capCheck;
  CKelmBitmapButton m_cap[4];
  CTriStateCheck m_joinCheck;
  CKelmBitmapButton m_join[4];
  CTriStateCheck m_miterCheck;
  CDelayedNumEdit m_miterEdit;

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void ApplyCap(int nCode);
  void ApplyJoin(int nCode);
  void WriteMiter();
  bool m_bShowing = false;
  DECLARE_MESSAGE_MAP()
};
