// Under an X server, with real input through XTEST from the input helper's own process: a click
// selects a blurred rectangle and Object > Effect > Edit Effect typed on the keyboard opens the
// filter editor; a click on the blur's node opens its property sheet, whose page shows on the
// screen; typing a new deviation into the page's X field writes it as one command, and the
// blur's preview renders again; Ctrl+Z in the editor takes it back in one step and the field
// shows the old value. Exit status 0 on success, 1 on a failure (each printed).

// The application's headers come before the toolkit's, whose C headers define TRUE and FALSE.
#include "app/doc/CSorvaleDoc.h"
#include "app/filtereditor/CFeEditorDoc.h"
#include "app/filtereditor/CFeEditorView.h"
#include "app/filtereditor/CPrimitiveSheet.h"
#include "app/shell/CSorvaleApp.h"
#include "app/view/CSorvaleView.h"
#include "platform/memory/KMemoryManager.h"
#include "platform/ui/core/UiQueue.h"
#include "svgdecode/base/AttributeNames.h"
#include "ScreenCheck.h"
#include "StartUpQuiet.h"

#include <wx/wx.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

// The bytes of a preview image (empty without one).
std::vector<unsigned char> PreviewBytes(CFeEditorDoc* pDoc, const char* pszName) {
  HGLOBAL h = pDoc ? pDoc->FindPreview(pszName) : nullptr;
  if (!h) return {};
  const std::uint32_t n = KML_GlobalSize(h, __FILE__, __LINE__);
  const auto* p = static_cast<const unsigned char*>(KML_GlobalLock(h, __FILE__, __LINE__));
  std::vector<unsigned char> bytes(p, p + n);
  KML_GlobalUnlock(h, __FILE__, __LINE__);
  return bytes;
}

class CFilterSheetCheck {
 public:
  explicit CFilterSheetCheck(CSorvaleApp& app) : m_app(app) {}

  void OnPresent(CWnd* pWnd) {
    if (auto* pView = dynamic_cast<CSorvaleView*>(pWnd); pView && !m_pCanvas) {
      m_pCanvas = pView;
      // The sheet opens away from the editor's nodes, which sit at the left of the window.
      m_app.WriteProfileInt(kFePropertiesSection, "PosLeft", 620);
      m_app.WriteProfileInt(kFePropertiesSection, "PosTop", 420);
      WaitFor([] { return false; }, [this](bool) { Select(); }, 500);
    }
    if (auto* pView = dynamic_cast<CFeEditorView*>(pWnd); pView && !m_pEditor) m_pEditor = pView;
  }

 private:
  void Then(const std::vector<std::string>& input, std::function<bool()> state, const std::string& strWhat,
            std::function<void()> next) {
    SendAndCheck(input, state, strWhat, next, [this] { Close(); });
  }

  // The window manager places and activates the main window first; points are read after.
  void Select() {
    SendInput({"window", "Sorvale", "20", "wait", "300"}, [this](bool bSent) {
      if (!bSent) {
        Check(false, "the main window showed");
        return Close();
      }
      ClickRectangle();
    });
  }

  void ClickRectangle() {
    const POINT pt = m_pCanvas->WorldToClientPoint(150, 130);
    Then(std::vector<std::string>{"move"} + ScreenWords(m_pCanvas, pt.x, pt.y) + std::vector<std::string>{"click", "1"},
         [this] { return m_pCanvas->GetDocument()->GetSelectionCount() == 1; }, "the click selected the rectangle",
         [this] { OpenEditor(); });
  }

  void OpenEditor() {
    Then({"key", "alt+o", "key", "e", "key", "e"},
         [this] { return m_pEditor && m_pEditor->GetEditorDoc() && m_pEditor->GetDiagram().FindNodeByName("b"); },
         "Edit Effect opened the editor's tab", [this] { ClickNode(); });
  }

  // A point on the blur node's body, in the editor's client pixels.
  POINT NodePoint() const {
    CDiagNodeWithPreview* pNode = m_pEditor->GetDiagram().FindNodeByName("b");
    const POINT scroll = m_pEditor->GetScrollPosition();
    return POINT{(pNode->m_rcBody.left + pNode->m_rcBody.right) / 2 - scroll.x,
                 (pNode->m_rcBody.top + pNode->m_rcBody.bottom) / 2 - scroll.y};
  }

  CFePairPage* BlurPage() const {
    CPrimitiveSheet* pSheet = CFeEditorDoc::GetPropertySheet();
    return pSheet ? dynamic_cast<CFePairPage*>(pSheet->GetActivePage()) : nullptr;
  }

  void ClickNode() {
    const POINT pt = NodePoint();
    Then(std::vector<std::string>{"move"} + ScreenWords(m_pEditor, pt.x, pt.y) + std::vector<std::string>{"click", "1"},
         [this] {
           CFePairPage* pPage = BlurPage();
           return pPage && pPage->m_x.m_hWnd && NativeShown(pPage->m_x.GetField()) &&
                  NativeText(pPage->m_x.GetField()) == "3.000";
         },
         "a click on the blur's node opened its sheet, the page showing the deviation on screen", [this] { TypeValue(); });
  }

  void TypeValue() {
    CFeEditorDoc* pDoc = m_pEditor->GetEditorDoc();
    m_nCommands = pDoc->GetHistory().GetCount();
    m_preview = PreviewBytes(pDoc, "b");
    CEdit* pField = BlurPage()->m_x.GetField();
    RECT rc;
    pField->GetClientRect(&rc);
    Then(std::vector<std::string>{"move"} + ScreenWords(pField, rc.right / 2, rc.bottom / 2) +
             std::vector<std::string>{"click", "1", "key", "ctrl+a", "key", "6"},
         [this, pDoc] {
           double dX = 0;
           CFePropertyPage::GetPrimitiveRealProperty(Blur(), kAttrStdDeviation, dX);
           auto list = CFePropertyPage::GetPrimitiveNumberListProperty(Blur(), kAttrStdDeviation);
           return list && list->GetCount() == 1 && list->GetAt(0) == 6 && pDoc->GetHistory().GetCount() == m_nCommands + 1 &&
                  !PreviewBytes(pDoc, "b").empty() && PreviewBytes(pDoc, "b") != m_preview;
         },
         "typing 6 in the X field wrote the deviation as one command and rendered the blur's preview again",
         [this] { Undo(); });
  }

  VIVectorObject* Blur() const {
    CDiagNodeWithPreview* pNode = m_pEditor->GetDiagram().FindNodeByName("b");
    return pNode ? pNode->GetPrimitive() : nullptr;
  }

  void Undo() {
    // Back to the editor (a click on the node that is selected already records nothing), then
    // Ctrl+Z once.
    CFeEditorDoc* pDoc = m_pEditor->GetEditorDoc();
    const POINT pt = NodePoint();
    Then(std::vector<std::string>{"move"} + ScreenWords(m_pEditor, pt.x, pt.y) +
             std::vector<std::string>{"click", "1", "wait", "400", "key", "ctrl+z"},
         [this, pDoc] {
           auto list = CFePropertyPage::GetPrimitiveNumberListProperty(Blur(), kAttrStdDeviation);
           CFePairPage* pPage = BlurPage();
           return list && list->GetCount() == 1 && list->GetAt(0) == 3 && pDoc->GetHistory().GetCount() == m_nCommands + 1 &&
                  pDoc->GetHistory().GetCurrentIndex() == m_nCommands - 1 && pPage && NativeText(pPage->m_x.GetField()) == "3.000" &&
                  PreviewBytes(pDoc, "b") == m_preview;
         },
         "Ctrl+Z took the deviation back in one step, the field and the preview too", [this] { Close(); });
  }

  void Close() {
    if (m_pCanvas && m_pCanvas->GetDocument()) m_pCanvas->GetDocument()->SetModifiedFlag(FALSE);
    if (m_pEditor && m_pEditor->GetEditorDoc()) m_pEditor->GetEditorDoc()->SetModifiedFlag(FALSE);
    if (m_app.m_pMainWnd) ::PostMessage(m_app.m_pMainWnd, WM_CLOSE);
  }

  CSorvaleApp& m_app;
  CSorvaleView* m_pCanvas = nullptr;
  CFeEditorView* m_pEditor = nullptr;
  int m_nCommands = 0;
  std::vector<unsigned char> m_preview;
};

}  // namespace

int main(int argc, char** argv) {
  const std::filesystem::path folder = MakeQuietTestFolder("fesheet");
  if (folder.empty()) return 1;
  const std::string strSvg = (folder / "blur.svg").string();
  std::ofstream(strSvg) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"400\" height=\"300\">\n"
                           "<defs><filter id=\"f\"><feGaussianBlur stdDeviation=\"3\" result=\"b\"/></filter></defs>\n"
                           "<rect x=\"100\" y=\"100\" width=\"100\" height=\"60\" fill=\"teal\" filter=\"url(#f)\"/>\n</svg>\n";
  CSorvaleApp app;
  const char* args[] = {strSvg.c_str()};
  app.SetCommandLine(1, args);
  CFilterSheetCheck check(app);
  return RunWindowTest(app, argc, argv, [&check](CWnd* pWnd) { check.OnPresent(pWnd); }, "filter sheet window test", folder);
}
