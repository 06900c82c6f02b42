/*
 * Measures the texts of a live window tree and reports those that need more pixels than their
 * control has. ClippedTexts starts Walk at the root; Walk goes down depth first and hands each
 * shown window to CheckOne, which chooses the measure by the control's class. The findings go, in
 * tree order, into one vector passed down by reference. SaveShot stands apart from this and writes
 * a picture of the window.
 */
#include "TextFit.h"

#include "platform/ui/core/CWnd.h"
#include "platform/ui/wx/CWxHost.h"

#include <gdk/gdk.h>
#include <gtk/gtk.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/statbox.h>
#include <wx/wx.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>

namespace {

// Gives, for example, wxButton "&Apply" needs 68 px, has 60: the text keeps its mnemonic mark,
// though the width was measured without it.
std::string Describe(wxWindow* pWindow, const wxString& strText, int nNeed, int nHave) {
  return wxString(pWindow->GetClassInfo()->GetClassName()).utf8_string() + " \"" + strText.utf8_string() +
         "\" needs " + std::to_string(nNeed) + " px, has " + std::to_string(nHave);
}

// The text's width at the window's font, without the mnemonic marks.
int TextWidth(wxWindow* pWindow, const wxString& strText) {
  int nWidth = 0;
  // The '\0' turns off wxSplit's escape character, so a backslash in the text stays and is
  // measured. The widest line counts.
  for (const wxString& strLine : wxSplit(wxControl::RemoveMnemonics(strText), '\n', '\0'))
    nWidth = std::max(nWidth, pWindow->GetTextExtent(strLine).x);
  return nWidth;
}

// A drop list's longest item with the list's arrow and padding.
void CheckItems(wxControl* pWindow, const wxItemContainerImmutable* pItems, std::vector<std::string>& clipped) {
  int nLongest = 0;
  wxString strLongest;
  for (unsigned i = 0; i < pItems->GetCount(); ++i)
    if (const int n = TextWidth(pWindow, pItems->GetString(i)); n > nLongest) {
      nLongest = n;
      strLongest = pItems->GetString(i);
    }
  // An empty list, or one of empty items, needs 0 and so is not reported.
  const int nNeed = nLongest ? pWindow->GetSizeFromTextSize(nLongest).x : 0;
  if (nNeed > pWindow->GetSize().x) clipped.push_back(Describe(pWindow, strLongest, nNeed, pWindow->GetSize().x));
}

// The height a label needs, broken into lines at spaces to the width it has.
int WrappedHeight(wxWindow* pWindow, const wxString& strText, int nWidth) {
  // Greedy breaking: at width 100, words of 60, 30 and 50 px with 5 px spaces give 95 px on the
  // first line, then 150 would not fit, so there are 2 lines.
  int nLines = 0;
  for (const wxString& strPara : wxSplit(wxControl::RemoveMnemonics(strText), '\n', '\0')) {
    ++nLines;
    wxString strLine;
    for (const wxString& strWord : wxSplit(strPara, ' ', '\0')) {
      const wxString strTry = strLine.empty() ? strWord : strLine + " " + strWord;
      // A word wider than nWidth on its own stays on its line; without the empty test it would
      // count a blank line before it.
      if (!strLine.empty() && pWindow->GetTextExtent(strTry).x > nWidth) {
        ++nLines;
        strLine = strWord;
      } else {
        strLine = strTry;
      }
    }
  }
  return nLines * pWindow->GetCharHeight();
}

// The first class that matches decides; a window of none of these classes adds nothing.
void CheckOne(wxWindow* pWindow, std::vector<std::string>& clipped) {
  const wxSize size = pWindow->GetSize();
  if (size.x <= 1 || size.y <= 1) return;  // a placeholder
  if (auto* pBox = dynamic_cast<wxStaticBox*>(pWindow)) {
    const wxString strLabel = pBox->GetLabel();
    // The label stands inside the frame with a margin each side.
    const int nNeed = strLabel.empty() ? 0 : TextWidth(pWindow, strLabel) + 12;
    if (nNeed > size.x) clipped.push_back(Describe(pWindow, strLabel, nNeed, size.x));
    return;
  }
  if (dynamic_cast<wxStaticText*>(pWindow) || dynamic_cast<wxCheckBox*>(pWindow) || dynamic_cast<wxRadioButton*>(pWindow)) {
    const wxString strLabel = static_cast<wxControl*>(pWindow)->GetLabel();
    if (wxControl::RemoveMnemonics(strLabel).Trim().empty()) return;
    // The toolkit's own size for the label (with a box's indicator and spacing).
    pWindow->InvalidateBestSize();
    // The toolkit caches this size, hence the invalidation just before.
    const wxSize best = pWindow->GetBestSize();
    // A static two lines high or more breaks its text into lines.
    if (dynamic_cast<wxStaticText*>(pWindow) && size.y >= 2 * pWindow->GetCharHeight()) {
      // With 17 px characters, a static 40 px high counts as wrapped (at least 34); three lines
      // need 51 and are reported.
      if (const int nNeed = WrappedHeight(pWindow, strLabel, size.x); nNeed > size.y)
        clipped.push_back(Describe(pWindow, strLabel + " (lines)", nNeed, size.y));
    } else if (best.x > size.x) {
      // Width goes before height, so a label gives one finding at most. One pixel of missing
      // height is let pass.
      clipped.push_back(Describe(pWindow, strLabel, best.x, size.x));
    }
    else if (best.y > size.y + 1) clipped.push_back(Describe(pWindow, strLabel + " (height)", best.y, size.y));
    return;
  }
  if (auto* pButton = dynamic_cast<wxButton*>(pWindow)) {
    const wxString strLabel = pButton->GetLabel();
    if (strLabel.empty()) return;
    const int nNeed = TextWidth(pWindow, strLabel) + 8;
    if (nNeed > size.x) clipped.push_back(Describe(pWindow, strLabel, nNeed, size.x));
    return;
  }
  if (auto* pChoice = dynamic_cast<wxChoice*>(pWindow)) return CheckItems(pChoice, pChoice, clipped);
  if (auto* pCombo = dynamic_cast<wxComboBox*>(pWindow)) return CheckItems(pCombo, pCombo, clipped);
  if (auto* pText = dynamic_cast<wxTextCtrl*>(pWindow); pText && !pText->IsMultiLine()) {
    const wxString strValue = pText->GetValue();
    if (strValue.empty()) return;
    const int nNeed = pText->GetSizeFromTextSize(TextWidth(pWindow, strValue)).x;
    if (nNeed > size.x) clipped.push_back(Describe(pWindow, strValue, nNeed, size.x));
  }
}

void Walk(wxWindow* pWindow, const std::set<wxWindow*>& skip, std::vector<std::string>& clipped) {
  // Returning before the loop leaves out the whole subtree.
  if (!pWindow->IsShown() || skip.count(pWindow)) return;
  CheckOne(pWindow, clipped);
  // Dialogs and frames are also listed as children of their parent, but they don't lie inside it.
  for (wxWindow* pChild : pWindow->GetChildren())
    if (!pChild->IsTopLevel()) Walk(pChild, skip, clipped);
}

}  // namespace

std::vector<std::string> ClippedTexts(wxWindow* pRoot, const std::set<wxWindow*>& skip) {
  std::vector<std::string> clipped;
  if (pRoot) Walk(pRoot, skip, clipped);
  return clipped;
}

std::vector<std::string> ClippedTexts(CWnd* pWnd) { return ClippedTexts(pWnd ? CWxHost::GetNativeWindow(pWnd) : nullptr); }

void SaveShot(wxWindow* pWindow, const std::string& strName) {
  const char* pszFolder = std::getenv("SORVALE_SHOTS");
  if (!pszFolder || !pWindow) return;
  wxWindow* pTop = wxGetTopLevelParent(pWindow);
  // Null until the top-level window is realized.
  GdkWindow* pGdk = pTop ? gtk_widget_get_window(pTop->GetHandle()) : nullptr;
  if (!pGdk) return;
  GdkPixbuf* pPixbuf =
      gdk_pixbuf_get_from_window(pGdk, 0, 0, gdk_window_get_width(pGdk), gdk_window_get_height(pGdk));
  if (!pPixbuf) return;
  std::filesystem::create_directories(pszFolder);
  // The first nullptr drops the error, so a failed write is silent; the second ends the option
  // list.
  gdk_pixbuf_save(pPixbuf, (std::filesystem::path(pszFolder) / (strName + ".png")).c_str(), "png", nullptr, nullptr);
  // The pixbuf came with a reference this function owns.
  g_object_unref(pPixbuf);
}
