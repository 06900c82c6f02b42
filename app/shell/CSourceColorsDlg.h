#pragma once
// The source view's font and colour settings: the font's face, size, bold and italic, and the
// text and background colours of each configurable colour group (the host's colour dialog).
// OK hands the changed styles back; Cancel keeps the old ones.

#include "platform/ui/core/CDialog.h"
#include "platform/ui/core/CEditModel.h"

enum : UINT {
  IDD_SOURCE_COLORS = 11057,
  IDC_SOURCE_FACE = 11071,
  IDC_SOURCE_SIZE = 11072,
  IDC_SOURCE_BOLD = 11073,
  IDC_SOURCE_ITALIC = 11074,
  IDC_SOURCE_GROUPS = 11075,
  IDC_SOURCE_FORE = 11076,
  IDC_SOURCE_BACK = 11077,
};

class CSourceColorsDlg : public CDialog {
 public:
  explicit CSourceColorsDlg(const SEditorStyles& styles, CWnd* pParent = nullptr);
  const SEditorStyles& GetStyles() const { return m_styles; }

  BOOL OnInitDialog() override;
  void OnOK() override;

 protected:
  void OnFore() { ChooseGroupColour(true); }
  void OnBack() { ChooseGroupColour(false); }

 private:
  // The selected configurable group, or null.
  SEditorColorGroup* SelectedGroup();
  void ChooseGroupColour(bool bFore);

  SEditorStyles m_styles;
  std::vector<size_t> m_listed;  // the group of each list line

  DECLARE_MESSAGE_MAP()
};
