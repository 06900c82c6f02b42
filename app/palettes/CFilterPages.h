#pragma once
// The pages of the filter element and of every filter primitive. A primitive page edits the
// first selected element and writes each change as one property-set command, a typed number
// when its field commits it (a second after the last key, or on leaving the field); the
// Gaussian blur page can instead be bound to one element (element mode), whose property set
// it then changes directly, with no command, for a host that keeps its own history.
// Most pages are tables of fields (number edits, numeric edits, radio groups, drop-down lists,
// a colour picker); the linked radii, the composite coefficients, the spot light's cone, the
// transfer functions and the two matrix pages add their own behaviour.

#include <memory>
#include <vector>

#include "app/controls/CDelayedNumEdit.h"
#include "app/controls/CMatrixEditDlgs.h"
#include "app/paint/CPaintStyleControl.h"
#include "app/palettes/CPropDlg.h"
#include "platform/ui/controls/CtlButtons.h"

class CTextAreaDlg;

// The property set of one filter primitive page, with the element it is bound to in element
// mode.
class CPropFilterPrimitiveDlg : public CPropDlg {
  DECLARE_DYNAMIC(CPropFilterPrimitiveDlg)
 public:
  explicit CPropFilterPrimitiveDlg(UINT nIDTemplate, CWnd* pParent = nullptr);
  // Element mode: reads and writes go to the element alone (a reference is kept until the
  // window is destroyed).
  CPropFilterPrimitiveDlg(VIVectorObject* pElement, UINT nIDTemplate, CWnd* pParent);
  ~CPropFilterPrimitiveDlg() override;

  bool IsElementMode() const { return m_bElementMode; }
  VIVectorObject* GetBoundElement() const { return m_element.Get(); }
  void ReadPrimitiveProperty(int nAttributeId, SPropertyState& state) const;
  // Element mode: into the element's property set (true); else one property-set command.
  bool WritePrimitiveProperty(VIVectorProperty* pProperty);
  bool WritePrimitiveProperties(VIVectorProperties* pProperties);

 protected:
  void OnDestroy() override;

 private:
  TComPtr<VIVectorObject> m_element;
  bool m_bElementMode = false;
};

// A page made of fields; each field reads its attribute on load and writes it when changed.
class CPropFeFieldsDlg : public CPropFilterPrimitiveDlg {
 public:
  using FMakeCode = TComPtr<VIVectorProperty> (*)(CVectorPropertyUtility& utility, int nAttributeId, int nCode);
  struct SNumber {
    UINT nID;
    int nAttributeId;
    double dDefault;
    bool bMin = false;  // a lower bound
    double dMin = 0;
    bool bMinInclusive = true;
  };
  enum class ENumeric { kReal, kPercent, kInteger };
  struct SNumeric {
    UINT nID;
    int nAttributeId;
    double dMin, dMax, dInitial, dIncrement;
    ENumeric kind = ENumeric::kReal;
  };
  struct SRadios {
    UINT nFirstID;
    int nCount;
    int nAttributeId;
    FMakeCode pfnMake;
  };
  struct SList {
    UINT nID;
    int nAttributeId;
    std::vector<const char*> items;
    std::vector<int> codes;  // item data
    int nAbsentIndex;        // selected when the attribute is absent (-1: keep)
    FMakeCode pfnMake;
  };
  struct SColour {
    UINT nID;
    int nAttributeId;
    const char* pszSettings;  // the picker's settings name
  };
  struct SFields {
    std::vector<SNumber> numbers;
    std::vector<SNumeric> numerics;
    std::vector<SRadios> radios;
    std::vector<SList> lists;
    std::vector<SColour> colours;
  };
  CPropFeFieldsDlg(UINT nIDTemplate, SFields fields, CWnd* pParent = nullptr);
  CPropFeFieldsDlg(VIVectorObject* pElement, UINT nIDTemplate, SFields fields, CWnd* pParent);
  ~CPropFeFieldsDlg() override;
  void UpdateFromSelection() override;

  CSVGNumberEdit* GetNumberEdit(UINT nID);
  CDelayedNumEdit* GetNumericEdit(UINT nID);
  CComboBox* GetList(UINT nID);
  CPaintStyleControl* GetColourPicker(UINT nID);

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  // A field's own handling before the table's; TRUE when handled.
  virtual BOOL OnFieldCommand(UINT /*nID*/, UINT /*nCode*/) { return FALSE; }
  void WriteNumber(const SNumber& field);
  void WriteNumeric(const SNumeric& field);

  SFields m_fields;
  std::vector<std::unique_ptr<CSVGNumberEdit>> m_numberEdits;
  std::vector<std::unique_ptr<CDelayedNumEdit>> m_numericEdits;
  std::vector<std::unique_ptr<CComboBox>> m_lists;
  std::vector<std::unique_ptr<CPaintStyleControl>> m_pickers;
};

// The colour control of the flood and lighting colours: the paint picker over the placeholder,
// offering a solid colour only, under its settings name. The page writes the colour as the
// plain colour value these attributes hold (the filter engine reads a colour, not a paint).
bool KCreateFilterColourControl(CPaintStyleControl& picker, UINT nID, const char* pszSettings, CWnd* pPage);
TComPtr<VIVectorProperty> KMakeFilterColourProperty(CPaintStyleControl& picker, int nAttributeId);

// Two radii in one attribute (one number when linked, two when not).
class CPropFeRadiiDlg : public CPropFeFieldsDlg {
 public:
  // dAbsent: what both show when the attribute holds neither one nor two numbers.
  CPropFeRadiiDlg(UINT nIDTemplate, SFields fields, int nAttributeId, UINT nXID, UINT nYID, UINT nLinkID, double dAbsent,
                  CWnd* pParent = nullptr);
  CPropFeRadiiDlg(VIVectorObject* pElement, UINT nIDTemplate, SFields fields, int nAttributeId, UINT nXID, UINT nYID,
                  UINT nLinkID, double dAbsent, CWnd* pParent);
  void UpdateFromSelection() override;
  bool IsLinked() const;

 protected:
  BOOL OnFieldCommand(UINT nID, UINT nCode) override;
  void WritePair();

  int m_nPairAttribute;
  UINT m_nXID, m_nYID, m_nLinkID;
  double m_dAbsent;
  // Unlinking writes the pair the fields show; radii instead give Y a positive default first.
  bool m_bUnlinkWritesShown = false;
};

class CPropFeGaussianBlurDlg : public CPropFeRadiiDlg {
 public:
  CPropFeGaussianBlurDlg(CWnd* pParent = nullptr);
  // Element mode (template 27141): made as a child window of the parent.
  CPropFeGaussianBlurDlg(VIVectorObject* pElement, CWnd* pParent);
};

class CPropFeMorphologyDlg : public CPropFeRadiiDlg {
 public:
  CPropFeMorphologyDlg();
};

class CPropFeTurbulenceDlg : public CPropFeRadiiDlg {
 public:
  CPropFeTurbulenceDlg();
};

class CPropFeCompositeDlg : public CPropFeFieldsDlg {
 public:
  CPropFeCompositeDlg();
  void UpdateFromSelection() override;
};

class CPropFeSpotLightDlg : public CPropFeFieldsDlg {
 public:
  CPropFeSpotLightDlg();
  void UpdateFromSelection() override;

 protected:
  BOOL OnInitDialog() override;
  BOOL OnFieldCommand(UINT nID, UINT nCode) override;
  CTriStateCheck m_coneCheck;
};

class CPropFeDistantLightDlg : public CPropFeFieldsDlg {
 public:
  CPropFeDistantLightDlg();

 protected:
  BOOL OnInitDialog() override;
};

// The transfer functions: the type chooses which parameter rows show; Edit opens the text
// area on the table values and writes them as one command.
class CPropFeFuncBaseDlg : public CPropFilterPrimitiveDlg {
 public:
  explicit CPropFeFuncBaseDlg(const char* pszChannel);
  void UpdateFromSelection() override;
  void ShowFunctionType(int nType);
  int GetFunctionType() const { return m_nType; }
  CSVGNumberEdit m_slope, m_intercept, m_amplitude, m_exponent, m_offset;
  // Runs the text area over the table values; the dialog's answer (tests may replace it).
  INT_PTR (*m_pfnRunTextArea)(CString& strText) = nullptr;

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void EditTableValues();

  CString m_strChannel;
  int m_nType = 0;
  std::vector<double> m_tableValues;
};

class CPropFeColorMatrixDlg : public CPropFilterPrimitiveDlg {
 public:
  CPropFeColorMatrixDlg();
  void UpdateFromSelection() override;
  void SelectType(int nType);
  void ApplyTypeAndValues();
  void EditMatrix();
  int GetType() const { return m_nType; }
  const std::vector<double>& GetMatrix() const { return m_matrix; }
  CDelayedNumEdit m_saturate, m_hue;

 protected:
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

  int m_nType = -1;
  std::vector<double> m_values;
  std::vector<double> m_matrix;
};

class CPropFeConvolveMatrixDlg : public CPropDlg {
 public:
  CPropFeConvolveMatrixDlg();
  void UpdateFromSelection() override;
  // The kernel as the selection's attributes give it; false when the attributes hold no
  // kernel the record can keep (an order outside 1 to 7, or more than 49 values).
  bool ReadKernel(SConvolveKernel& kernel);
  int FindPreset(const SConvolveKernel& kernel) const;
  void ApplyKernel(const SConvolveKernel& kernel);
  const SConvolveKernel& GetCurrentKernel() const;
  INT_PTR EditKernel();
  // The shared table of 16 kernels (the last is the user's own).
  static SConvolveKernel& KernelAt(int nIndex);
  CComboBox m_kernelList;

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void LoadKernelPresets();
  void OnKernelChosen();
};

// The filter element's page (not offered by the palette yet): its region button runs the
// subregion dialog and writes x, y, width and height as one command.
class CPropFilterDlg : public CPropDlg {
 public:
  CPropFilterDlg();
  void UpdateFromSelection() override;
  bool ApplyFilterRegion(const CKLength& x, const CKLength& y, const CKLength& width, const CKLength& height);

 protected:
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  CKelmBitmapButton m_unitButtons[4];
  CKelmBitmapButton m_regionButton;
};

// The makers of the pages for the element types 20 to 43.
std::unique_ptr<CPropDlg> KMakeFilterPage(int nElementType);
