// The wx host's colour dialog and clipboard text.

// The framework's headers come before the toolkit's, whose C headers define TRUE and FALSE.
#include "platform/ui/wx/CWxHost.h"
#include "platform/ui/wx/CWxPeer_p.h"

#include <wx/clipbrd.h>
#include <wx/colordlg.h>
#include <wx/dataobj.h>

// Moves colours and text between the framework's types and the toolkit's colour dialog and
// clipboard. ChooseColor seeds the dialog from *pColor and m_customColors and writes both back
// only after OK, so a cancel leaves them unchanged. The two methods that transfer text hold the
// clipboard open through a scoped locker, and convert between UTF-8 and the toolkit's strings.
BOOL CWxHost::ChooseColor(CWnd* pOwner, COLORREF* pColor) {
  if (!pColor) return FALSE;
  wxColourData data;
  data.SetChooseFull(true);
  data.SetColour(wxColour(GetRValue(*pColor), GetGValue(*pColor), GetBValue(*pColor)));
  for (size_t i = 0; i < m_customColors.size(); ++i)
    if (const COLORREF cr = m_customColors[i]; cr != kNoCustomColor)
      data.SetCustomColour(static_cast<int>(i), wxColour(GetRValue(cr), GetGValue(cr), GetBValue(cr)));
  wxColourDialog dialog(KWxDialogOwner(pOwner), &data);
  {
    CWxModalRun run(&dialog);
    if (dialog.ShowModal() != wxID_OK) return FALSE;
  }
  // The dialog answers its custom colours only with OK.
  for (size_t i = 0; i < m_customColors.size(); ++i) {
    const wxColour custom = dialog.GetColourData().GetCustomColour(static_cast<int>(i));
    // An unset slot comes back invalid and is stored as kNoCustomColor, so the next call skips it.
    m_customColors[i] = custom.IsOk() ? RGB(custom.Red(), custom.Green(), custom.Blue()) : kNoCustomColor;
  }
  // The dialog edits its own copy, so data still holds the starting colour.
  const wxColour colour = dialog.GetColourData().GetColour();
  *pColor = RGB(colour.Red(), colour.Green(), colour.Blue());
  return TRUE;
}

BOOL CWxHost::SetClipboardText(const std::string& strText) {
  wxClipboardLocker locker;
  if (!locker) return FALSE;
  // The clipboard takes ownership of the data object.
  return wxTheClipboard->SetData(new wxTextDataObject(wxString::FromUTF8(strText.c_str()))) ? TRUE : FALSE;
}

BOOL CWxHost::GetClipboardText(std::string* pstrText) {
  wxClipboardLocker locker;
  if (!locker || !pstrText || !wxTheClipboard->IsSupported(wxDF_UNICODETEXT)) return FALSE;
  wxTextDataObject data;
  if (!wxTheClipboard->GetData(data)) return FALSE;
  *pstrText = data.GetText().ToStdString(wxConvUTF8);
  return TRUE;
}

BOOL CWxHost::HasClipboardText() {
  // Asks only which formats are offered, without fetching any text.
  return wxTheClipboard->IsSupported(wxDF_UNICODETEXT) || wxTheClipboard->IsSupported(wxDF_TEXT) ? TRUE : FALSE;
}
