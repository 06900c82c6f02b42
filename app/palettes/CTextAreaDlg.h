#pragma once
// Two small modal dialogs of the property pages: the text area (a long text in a resizable
// window over a multi-line edit) and the subregion (four lengths of a filter-primitive
// subregion, starting from -10 %, -10 %, 120 %, 120 %).

#include "app/controls/SVGValueEdits.h"
#include "platform/ui/core/CDynamicDialog.h"

class CTextAreaDlg : public CDynamicDialog {
 public:
  // nTitleId 0 keeps the template's caption.
  CTextAreaDlg(UINT nTitleId, CWnd* pParent);
  void SetText(const CString& strText) { m_strText = strText; }
  const CString& GetText() const { return m_strText; }
  CEdit& GetEditor() { return m_editor; }

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  CEdit m_editor;
  CString m_strTitle;
  CString m_strText;
};

class CSubregionDlg : public CDialog {
 public:
  explicit CSubregionDlg(CWnd* pParent = nullptr) : CDialog(27125, pParent) {}
  CKLength m_x{-10, kUnitPercent};
  CKLength m_y{-10, kUnitPercent};
  CKLength m_width{120, kUnitPercent};
  CKLength m_height{120, kUnitPercent};
  CSVGLengthEdit m_xEdit, m_yEdit, m_widthEdit, m_heightEdit;

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
};
