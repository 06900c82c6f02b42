/*
 * Fills the list once, when the dialog opens: the facts are gathered, their display fields are
 * overwritten, and the text builder turns them into one row per line. Copy works from the rows on
 * screen, not from the facts, so the clipboard gets what the list shows.
 */
#include "app/shell/CSysInfo.h"

#include "app/shell/SysInfoText.h"
#include "platform/ui/controls/UiClipboard.h"
#include "platform/ui/core/CListBox.h"
#include "platform/ui/core/DialogControls.h"
#include "platform/ui/core/VUiHost.h"

BEGIN_MESSAGE_MAP(CSysInfo, CDialog)
  ON_BN_CLICKED(IDC_SYSINFO_COPY, OnCopy)
END_MESSAGE_MAP()

BOOL CSysInfo::OnInitDialog() {
  const BOOL bFocus = CDialog::OnInitDialog();
  SSysInfoFacts facts;
  KGatherSystemFacts(&facts);
  // The display as the program draws it: 24-bit colour without a palette, 32-bit pixels.
  facts.nBitsPerPixel = 24;
  facts.nDibOutputBpp = 32;
  facts.nPaletteSize = 0;
  // These fields are set after the gathering so that they win over what it stored. Without a host
  // the screen size stays as gathered.
  if (VUiHost* pHost = KGetUiHost()) {
    facts.nScreenWidth = pHost->GetSystemMetrics(SM_CXSCREEN);
    facts.nScreenHeight = pHost->GetSystemMetrics(SM_CYSCREEN);
  }
  if (auto* pList = dynamic_cast<CListBox*>(GetDlgItem(IDC_SYSINFO_LIST))) {
    pList->ResetContent();
    for (const CString& strLine : BuildSysInfoLines(facts)) pList->AddString(strLine.c_str());
  }
  return bFocus;
}

void CSysInfo::OnCopy() {
  auto* pList = dynamic_cast<CListBox*>(GetDlgItem(IDC_SYSINFO_LIST));
  if (!pList) return;
  std::vector<CString> lines;
  for (int i = 0; i < pList->GetCount(); ++i) {
    CString strLine;
    pList->GetText(i, strLine);
    lines.push_back(strLine);
  }
  // A clipboard that cannot be opened copies nothing, without a message.
  KSetClipboardText(JoinSysInfoLines(lines));
}
