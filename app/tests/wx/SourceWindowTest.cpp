// Under an X server: the source tab's editor. It is made when its tab is first chosen: Ctrl+8
// then shows the drawing's text in the styled
// editor, a quoted attribute value takes the colour of the configuration's attribute-value
// group, the margin holds zero-padded numbers, a wheel message of -360 scrolls one line, and a
// digit typed into the text followed by Ctrl+7 replaces the drawing in one undoable step.
// Exit status 0 on success, 1 on a failure (each printed).

// The application's headers come before the toolkit's, whose C headers define TRUE and FALSE.
#include "app/doc/CSorvaleDoc.h"
#include "app/shell/CChildFrame.h"
#include "app/shell/CSorvaleApp.h"
#include "app/shell/CSorvaleSourceDoc.h"
#include "app/shell/SourceViewConfig.h"
#include "platform/ui/core/CMDIFrameWnd.h"
#include "platform/ui/core/UiQueue.h"
#include "ScreenCheck.h"
#include "StartUpQuiet.h"
#include "Steps.h"

#include <wx/fdrepdlg.h>
#include <wx/stc/stc.h>
#include <wx/wx.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace SourceWindowTest_cpp {

namespace {

CChildFrame* Child(CSorvaleApp& app) {
  auto* pMain = dynamic_cast<CMDIFrameWnd*>(app.m_pMainWnd);
  return pMain ? dynamic_cast<CChildFrame*>(pMain->MDIGetActive()) : nullptr;
}

// The source view's window, and the styled editor in it (or that window itself) once made.
wxWindow* SourceWindow(CSorvaleApp& app) {
  CChildFrame* pChild = Child(app);
  CView* pView = pChild ? pChild->GetTabView(1) : nullptr;
  return pView ? CWxHost::GetNativeWindow(pView) : nullptr;
}

wxStyledTextCtrl* Editor(CSorvaleApp& app) {
  CChildFrame* pChild = Child(app);
  return SourceEditorOf(pChild ? pChild->GetTabView(1) : nullptr);
}

std::string ColourText(const wxColour& colour) {
  return std::to_string(colour.Red()) + "," + std::to_string(colour.Green()) + "," + std::to_string(colour.Blue());
}

// The drawing: 60 lines, so that the margin counts two digits and the wheel has room.
std::string DrawingText() {
  std::string strText = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"20\" height=\"40\">\n";
  for (int i = 0; i < 58; ++i) strText += "<rect x=\"" + std::to_string(i) + "\" width=\"1\" height=\"1\"/>\n";
  return strText + "</svg>";
}

}  // namespace

int SourceWindowTest(int argc, char** argv) {
  // Its own settings, with no splash or tip over the windows.
  const std::filesystem::path folder = MakeQuietTestFolder("source");
  if (folder.empty()) return 1;
  setenv("XDG_DATA_HOME", folder.c_str(), 1);
  // The source editor's temporary file, left from an earlier run, goes at exit.
  const std::filesystem::path user = folder / "sorvale";
  std::filesystem::create_directories(user);
  std::ofstream(user / "~source.svg") << "<svg/>";
  const std::string strSvg = (folder / "a.svg").string();
  const std::string strText = DrawingText();
  std::ofstream(strSvg, std::ios::binary) << strText;
  CSorvaleApp app;
  const char* args[] = {strSvg.c_str()};
  app.SetCommandLine(1, args);
  CSteps steps;
  steps.AddWhen([&] { return NativeShown(app.m_pMainWnd) && SourceWindow(app); }, [&](bool) {
    // The editor is made when its tab is first chosen, not with the drawing.
    Check(SourceWindow(app) && !Editor(app), "the source editor waits for its tab to be chosen");
    wxWindow* pTop = CWxHost::GetNativeWindow(app.m_pMainWnd);
    pTop->Raise();
    pTop->SetFocus();
  });
  steps.AddInput({"key", "ctrl+8"});
  // The editor takes its text when it first paints, which a busy machine gets to later.
  steps.AddWhen([&] { return Child(app) && Child(app)->GetCurrentTab() == 1 && Editor(app) && Editor(app)->GetLength() > 0; }, [&](bool) {
    CChildFrame* pChild = Child(app);
    Check(pChild && pChild->GetCurrentTab() == 1, "Ctrl+8 shows the source tab");
    wxStyledTextCtrl* pStc = Editor(app);
    Check(pStc != nullptr, "the source view is a styled text editor");
    if (!pStc) return;
    Check(pStc->GetText().utf8_string() == strText, "the editor shows the file's own text");
    CSorvaleSourceDoc* pSource = pChild ? dynamic_cast<CSorvaleSourceDoc*>(pChild->GetTabView(1)->GetDocument()) : nullptr;
    Check(pSource && !pSource->IsModified(), "showing the text modifies nothing");
    // The value "20" of width: its lexer style carries group 8's colour.
    pStc->Colourise(0, -1);
    const int nValue = pStc->GetText().Find("\"20\"") + 1;
    const SEditorStyles& styles = KSourceViewStyles();
    Check(styles.groups.size() >= 8 && styles.groups[7].strName == "Attribute Value", "group 8 colours attribute values");
    if (styles.groups.size() >= 8) {
      const unsigned cr = styles.groups[7].crFore;
      const wxColour expected(cr & 0xFF, (cr >> 8) & 0xFF, (cr >> 16) & 0xFF);
      const wxColour shown = pStc->StyleGetForeground(pStc->GetStyleAt(nValue));
      Check(shown == expected, "a quoted attribute value shows in " + ColourText(expected) + ", not " + ColourText(shown));
      Check(pStc->StyleGetForeground(pStc->GetStyleAt(1)) != expected, "a tag name shows in another colour");
    }
    Check(pStc->GetMarginWidth(0) + pStc->GetMarginWidth(1) == 40, "the margin is 40 pixels wide");
    Check(pStc->MarginGetText(0) == "01" && pStc->MarginGetText(9) == "10", "the margin numbers lines with two digits from 01");
    // One wheel message of -360: one line down, not three.
    pStc->SetFirstVisibleLine(0);
    wxMouseEvent wheel(wxEVT_MOUSEWHEEL);
    wheel.m_wheelRotation = -360;
    wheel.m_wheelDelta = 120;
    wheel.SetEventObject(pStc);
    pStc->GetEventHandler()->ProcessEvent(wheel);
  });
  steps.AddWhen([&] { return Editor(app) && Editor(app)->GetFirstVisibleLine() != 0; }, [&](bool) {
    wxStyledTextCtrl* pStc = Editor(app);
    Check(pStc && pStc->GetFirstVisibleLine() == 1, "a wheel delta of -360 scrolls one line (first line " +
                                                       std::to_string(pStc ? pStc->GetFirstVisibleLine() : -1) + ")");
    if (!pStc) return;
    // Replace All through the find dialog: every match in one step the editor undoes at once.
    CChildFrame* pChild = Child(app);
    CView* pSourceView = pChild ? pChild->GetTabView(1) : nullptr;
    auto* pSource = pSourceView ? dynamic_cast<CSorvaleSourceDoc*>(pSourceView->GetDocument()) : nullptr;
    if (!pSource) return;
    pSourceView->SendMessage(WM_COMMAND, ID_EDIT_REPLACE);
    wxFindReplaceDialog* pDialog = nullptr;
    for (wxWindow* pWindow : wxTopLevelWindows)
      if (auto* p = dynamic_cast<wxFindReplaceDialog*>(pWindow)) pDialog = p;
    Check(pDialog != nullptr, "Replace opens the find dialog");
    if (pDialog) {
      wxFindDialogEvent replace(wxEVT_FIND_REPLACE_ALL, pDialog->GetId());
      replace.SetEventObject(pDialog);
      replace.SetFindString("height=\"1\"");
      replace.SetReplaceString("height=\"2\"");
      replace.SetFlags(wxFR_DOWN | wxFR_MATCHCASE);
      const_cast<wxFindReplaceData*>(pDialog->GetData())->SetFindString(replace.GetFindString());
      const_cast<wxFindReplaceData*>(pDialog->GetData())->SetReplaceString(replace.GetReplaceString());
      const_cast<wxFindReplaceData*>(pDialog->GetData())->SetFlags(replace.GetFlags());
      pDialog->GetEventHandler()->ProcessEvent(replace);
      const std::string strReplaced = pSource->GetEditModel().GetText();
      Check(strReplaced.find("height=\"1\"") == std::string::npos && strReplaced.find("height=\"2\"") != std::string::npos,
            "Replace All replaces every match in the model's text");
      Check(pSource->IsModified(), "the replacement modifies the source");
      pStc->Undo();
      Check(pSource->GetEditModel().GetText() == strText, "one undo takes the whole replacement back");
      pDialog->Close();
    }
    // The caret after width="2: typing 0 makes the width 200.
    pStc->SetFocus();
    const int nValue = pStc->GetText().Find("width=\"20\"") + 8;
    pStc->GotoPos(nValue);
  });
  steps.AddInput({"key", "0"});
  auto source = [&] {
    CChildFrame* pChild = Child(app);
    return pChild ? dynamic_cast<CSorvaleSourceDoc*>(pChild->GetTabView(1)->GetDocument()) : nullptr;
  };
  steps.AddWhen([&] { return source() && source()->GetEditModel().GetText().find("width=\"200\"") != std::string::npos; },
                [&](bool bReached) {
                  Check(bReached, "the typed character reaches the text");
                  Check(source() && source()->IsModified(), "a typed character modifies the source");
                });
  // The drawing's own text, encoded afresh from its tree.
  auto drawingText = [&] {
    CSorvaleDoc* pDrawing = Child(app) ? Child(app)->GetDrawingDocument() : nullptr;
    std::unique_ptr<VDocTransferData> pData(pDrawing ? pDrawing->CreateTransferData(0) : nullptr);
    auto* pText = dynamic_cast<CTextBufferTransferData*>(pData.get());
    return pText ? std::string(pText->GetText().begin(), pText->GetText().end()) : std::string();
  };
  steps.AddInput({"key", "ctrl+7"});
  steps.AddWhen([&] { return Child(app) && Child(app)->GetCurrentTab() == 0 && drawingText().find("width=\"200\"") != std::string::npos; },
                [&](bool) {
    CChildFrame* pChild = Child(app);
    Check(pChild && pChild->GetCurrentTab() == 0, "Ctrl+7 shows the canvas");
    CSorvaleDoc* pDrawing = pChild ? pChild->GetDrawingDocument() : nullptr;
    const std::string strDrawing = drawingText();
    Check(strDrawing.find("width=\"200\"") != std::string::npos && strDrawing.find("width=\"20\"") == std::string::npos,
          "the drawing took the edited width");
    Check(pDrawing && pDrawing->CanEditUndo(), "the replacement is a step to undo");
    if (pDrawing) pDrawing->SetModifiedFlag(FALSE);
    if (CCoordinatedDocument* pSource = pChild ? dynamic_cast<CCoordinatedDocument*>(pChild->GetTabView(1)->GetDocument()) : nullptr)
      pSource->SetModifiedFlag(FALSE);
  });
  steps.Add([&] { ::PostMessage(app.m_pMainWnd, WM_CLOSE); });
  const int nExit = KRunAppWithSteps(app, argc, argv, steps);
  Check(nExit == 0, "the program ends with 0");
  // The configuration the program read goes back to the user directory at exit.
  Check(std::filesystem::exists(user / "Sorvale.ini"), "the configuration is written back to the user directory");
  Check(!std::filesystem::exists(user / "~source.svg"), "the source editor's temporary file is gone");
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
  if (CheckFailures() == 0) std::printf("source window test passed\n");
  return CheckFailures() == 0 ? 0 : 1;
}

}  // namespace SourceWindowTest_cpp
