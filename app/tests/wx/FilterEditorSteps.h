#pragma once
// What the filter editor's window tests share: the drawing's canvas and the editor's view as
// they first present, steps of real input that each wait for the state they should bring (the
// run ends at the first whose state does not come), the opening of the editor (a click selects
// the filtered element, Object > Effect > Edit Effect is typed on the keyboard), the diagram's
// nodes and previews, and a close that asks nothing.

// The application's headers come before the toolkit's, whose C headers define TRUE and FALSE.
#include "app/doc/CSorvaleDoc.h"
#include "app/filtereditor/CFeEditorDoc.h"
#include "app/filtereditor/CFeEditorFrm.h"
#include "app/filtereditor/CFeEditorView.h"
#include "app/filtereditor/CPrimitiveSheet.h"
#include "app/filtereditor/FilterAccess.h"
#include "app/shell/CSorvaleApp.h"
#include "app/view/CSorvaleView.h"
#include "platform/memory/KMemoryManager.h"
#include "platform/ui/core/UiQueue.h"
#include "ScreenCheck.h"
#include "StartUpQuiet.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CFilterEditorSteps {
 public:
  explicit CFilterEditorSteps(CSorvaleApp& app) : m_app(app) {}
  virtual ~CFilterEditorSteps() = default;

  void OnPresent(CWnd* pWnd) {
    if (auto* pView = dynamic_cast<CSorvaleView*>(pWnd); pView && !m_pCanvas) {
      m_pCanvas = pView;
      OnCanvas();
      WhenShown(m_pCanvas, [this] { Start(); });
    }
    if (auto* pView = dynamic_cast<CFeEditorView*>(pWnd); pView && !m_pEditor) m_pEditor = pView;
  }

 protected:
  // Runs when the canvas first presents.
  virtual void OnCanvas() {}
  // The first step, once the canvas shows its picture on the screen.
  virtual void Start() = 0;

  // Sends the input, then waits for state() and checks it under strWhat: next() when it holds,
  // else the run closes.
  void Then(const std::vector<std::string>& input, std::function<bool()> state, const std::string& strWhat,
            std::function<void()> next) {
    SendAndCheck(input, state, strWhat, next, [this] { Close(); });
  }

  // A click at the drawing point selects the filtered element, then Edit Effect typed on the
  // keyboard opens the editor: next() once the editor shows and ready() holds.
  void SelectAndEdit(int x, int y, std::function<bool()> ready, const std::string& strWhat, std::function<void()> next) {
    const POINT pt = m_pCanvas->WorldToClientPoint(x, y);
    Then(std::vector<std::string>{"move"} + ScreenWords(m_pCanvas, pt.x, pt.y) + std::vector<std::string>{"click", "1"},
         [this] { return m_pCanvas->GetDocument()->GetSelectionCount() == 1; }, "the click selected the rectangle",
         [this, ready, strWhat, next] {
           Then({"key", "alt+o", "key", "e", "key", "e"},
                [this, ready] { return m_pEditor && m_pEditor->GetEditorDoc() && ready(); }, strWhat, next);
         });
  }

  // SelectAndEdit at (x, y): next() once the editor shows a node of each result name, drawn.
  void EditShowingNodes(int x, int y, std::vector<const char*> results, std::function<void()> next) {
    SelectAndEdit(x, y,
                  [this, results] {
                    for (const char* pszResult : results)
                      if (!m_pEditor->GetDiagram().FindNodeByName(pszResult)) return false;
                    return CountScreenDifferences(m_pEditor) == 0;
                  },
                  "Edit Effect opened the editor with its nodes on screen", std::move(next));
  }

  // Once the window manager has placed and activated the main window (points are read after),
  // the blur drawing's rectangle is selected and its editor opened: next() once the blur's node
  // shows.
  void OpenBlurEditor(std::function<void()> next) {
    SendInput({"window", "Sorvale", "20", "wait", "300"}, [this, next](bool bSent) {
      if (!bSent) {
        Check(false, "the main window showed");
        return Close();
      }
      SelectAndEdit(150, 130, [this] { return m_pEditor->GetDiagram().FindNodeByName("b") != nullptr; },
                    "Edit Effect opened the editor's tab", next);
    });
  }

  // The Offset button of the editor's primitive bar, then a click on an empty place of its
  // canvas near the top-left: next() once the offset node shows, on screen as in its bitmap.
  void AddOffset(std::function<void()> next) {
    auto* pFrame = dynamic_cast<CFeEditorFrm*>(m_pEditor->GetParentFrame());
    CWnd* pButton = pFrame ? pFrame->GetPrimitiveBar().GetDlgItem(ID_FE_PRIMITIVE_FIRST + 12) : nullptr;
    if (!pButton) {
      Check(false, "the bar has the Offset button");
      return Close();
    }
    RECT rcButton;
    pButton->GetClientRect(&rcButton);
    RECT client;
    m_pEditor->GetClientRect(&client);
    POINT empty{12, 12};
    while (m_pEditor->GetDiagram().HitTestAll(empty) && empty.y < client.bottom - 40) empty.y += 10;
    // The canvas is clicked once the button has picked the tool, as a hand waits for the button
    // to show pressed.
    Then(std::vector<std::string>{"move"} + ScreenWords(pButton, rcButton.right / 2, rcButton.bottom / 2) +
             std::vector<std::string>{"click", "1"},
         [this] { return m_pEditor->GetEditorDoc() && m_pEditor->GetEditorDoc()->GetCreationTool() == ID_FE_PRIMITIVE_FIRST + 12; },
         "the Offset button picked the offset tool", [this, empty, next] {
           Then(std::vector<std::string>{"move"} + ScreenWords(m_pEditor, empty.x, empty.y) + std::vector<std::string>{"click", "1"},
                [this] { return NodeOfType(kTypeFeOffset) != nullptr && CountScreenDifferences(m_pEditor) == 0; },
                "a click on the canvas added an offset node", next);
         });
  }

  // A drag from the output port of the node named pszFrom to the first input of pTo: next()
  // once pTo reads that result as its input and the editor shows its bitmap.
  void LinkInput(const char* pszFrom, CDiagNodeWithPreview* pTo, const std::string& strWhat, std::function<void()> next) {
    CDiagNodeWithPreview* pFrom = m_pEditor->GetDiagram().FindNodeByName(pszFrom);
    if (!pFrom || !pTo || pFrom->m_outputs.empty() || pTo->m_inputs.empty()) {
      Check(false, strWhat + ": the nodes and their ports are there");
      return Close();
    }
    const POINT scroll = m_pEditor->GetScrollPosition();
    const RECT& out = pFrom->m_outputs[0]->m_rect;
    const RECT& in = pTo->m_inputs[0]->m_rect;
    const std::string strFrom = pszFrom;
    Then(std::vector<std::string>{"drag"} + ScreenWords(m_pEditor, out.right - 5 - scroll.x, out.top + 7 - scroll.y) +
             ScreenWords(m_pEditor, in.left + 5 - scroll.x, in.top + 7 - scroll.y) + std::vector<std::string>{"10"},
         [this, pTo, strFrom] {
           CString strIn;
           return GetPrimitiveInputName(pTo->GetPrimitive(), 0, strIn) && strIn == strFrom.c_str() && GetCapture() == nullptr &&
                  CountScreenDifferences(m_pEditor) == 0;
         },
         strWhat, std::move(next));
  }

  // The primitive sheet shown, or null; its page shown when it is a TPage, else null.
  static CPrimitiveSheet* Sheet() { return CFeEditorDoc::GetPropertySheet(); }
  template <class TPage>
  static TPage* ActivePage() {
    CPrimitiveSheet* pSheet = Sheet();
    return pSheet ? dynamic_cast<TPage*>(pSheet->GetActivePage()) : nullptr;
  }

  // The first node whose primitive has the element type; null when there is none.
  CDiagNodeWithPreview* NodeOfType(int nType) const {
    for (CDiagNodeWithPreview* p : m_pEditor->GetDiagram().Nodes())
      if (p->GetPrimitive() && p->GetPrimitive()->GetTypeId() == nType) return p;
    return nullptr;
  }
  // The middle of the node's body in the editor's client pixels.
  POINT NodeCentre(const CDiagNodeWithPreview* pNode) const {
    const POINT scroll = m_pEditor->GetScrollPosition();
    return POINT{(pNode->m_rcBody.left + pNode->m_rcBody.right) / 2 - scroll.x,
                 (pNode->m_rcBody.top + pNode->m_rcBody.bottom) / 2 - scroll.y};
  }
  // The bytes of the editor's preview of the named result; empty without one.
  std::vector<unsigned char> PreviewBytes(const char* pszName) const {
    CFeEditorDoc* pDoc = m_pEditor ? m_pEditor->GetEditorDoc() : nullptr;
    HGLOBAL h = pDoc ? pDoc->FindPreview(pszName) : nullptr;
    if (!h) return {};
    const std::uint32_t n = KML_GlobalSize(h, __FILE__, __LINE__);
    const auto* p = static_cast<const unsigned char*>(KML_GlobalLock(h, __FILE__, __LINE__));
    std::vector<unsigned char> bytes(p, p + n);
    KML_GlobalUnlock(h, __FILE__, __LINE__);
    return bytes;
  }

  // The primitive sheet opens at the screen point (its stored place), away from the editor's
  // nodes, which sit at the left of the window.
  void PlaceSheetAt(int x, int y) {
    m_app.WriteProfileInt(kFePropertiesSection, "PosLeft", x);
    m_app.WriteProfileInt(kFePropertiesSection, "PosTop", y);
  }

  // Every open document marked unchanged, then the main window closes without asking. The
  // documents are looked up afresh: the editor's tab may have closed on its own (its element
  // gone from a replaced tree), and its view with it.
  void Close() {
    if (m_app.m_pDocManager)
      for (const auto& pTemplate : m_app.m_pDocManager->GetTemplates())
        for (CDocument* pDoc : pTemplate->GetDocuments()) pDoc->SetModifiedFlag(FALSE);
    if (m_app.m_pMainWnd) ::PostMessage(m_app.m_pMainWnd, WM_CLOSE);
  }

  CSorvaleApp& m_app;
  CSorvaleView* m_pCanvas = nullptr;
  CFeEditorView* m_pEditor = nullptr;
};

// A rect filtered by one blur, the drawing the editor's tests open.
inline const char kBlurDrawing[] =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"400\" height=\"300\">\n"
    "<defs><filter id=\"f\"><feGaussianBlur stdDeviation=\"3\" result=\"b\"/></filter></defs>\n"
    "<rect x=\"100\" y=\"100\" width=\"100\" height=\"60\" fill=\"teal\" filter=\"url(#f)\"/>\n</svg>\n";

// Writes the drawing into a quiet test folder of the name, opens it in the program and runs the
// steps the function makes over it; the test's exit status.
inline int RunOnDrawing(int argc, char** argv, const std::string& strFolder, const std::string& strTest,
                        const char* pszSvg, const std::function<std::unique_ptr<CFilterEditorSteps>(CSorvaleApp&)>& make) {
  const std::filesystem::path folder = MakeQuietTestFolder(strFolder);
  if (folder.empty()) return 1;
  const std::string strSvg = (folder / "drawing.svg").string();
  std::ofstream(strSvg) << pszSvg;
  CSorvaleApp app;
  const char* args[] = {strSvg.c_str()};
  app.SetCommandLine(1, args);
  std::unique_ptr<CFilterEditorSteps> pSteps = make(app);
  return RunWindowTest(app, argc, argv, [&pSteps](CWnd* pWnd) { pSteps->OnPresent(pWnd); }, strTest, folder);
}
