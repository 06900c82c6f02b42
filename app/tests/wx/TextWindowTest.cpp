// Under an X server: the text tool picked from the tool palette, a click on the drawing and
// "Hi" typed, all as real input (XTEST, from the input helper's own process). The drawing then
// holds the text, the window shows the letters right of the click with a caret after them, and
// the window read back from the server equals the view's bitmap. Then "wd", two Lefts, which
// bring the caret back after "Hi", "xyz", BackSpace, "q", Delete, two Rights (the second at the
// end) and "llo world mmmmmm": every key acts at the caret ("Hixyqdllo world mmmmmm"), the
// window equals a fresh render of the whole view (no letter cut by a repaint too short), the
// caret stands at the last letter's ink and the selection's dotted box passes right of it. After Escape the
// edit is over: the window equals a fresh render of the drawing, with no caret; Ctrl+S writes
// the text to the file.
// Exit status 0 on success, 1 on a failure (each printed).

// The application's headers come before the toolkit's, whose C headers define TRUE and FALSE.
#include "app/doc/CSorvaleDoc.h"
#include "app/shell/CMainFrame.h"
#include "app/shell/CSorvaleApp.h"
#include "app/text/CTextBuffer.h"
#include "app/tools/CToolText.h"
#include "app/view/CSorvaleView.h"
#include "app/view/DisplayAnnotations.h"
#include "platform/dc/CDib32.h"
#include "platform/ui/core/CMDIFrameWnd.h"
#include "platform/ui/core/UiInput.h"
#include "platform/ui/core/UiQueue.h"
#include "platform/ui/wx/CWxAppBridge.h"
#include "platform/ui/wx/CWxHost.h"
#include "svgdecode/base/ElementTypeIds.h"
#include "ScreenCheck.h"
#include "StartUpQuiet.h"

#include <wx/aui/auibar.h>
#include <wx/timer.h>
#include <wx/wx.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace TextWindowTest_cpp {

namespace {

constexpr int kClickX = 80, kClickY = 120;
// What the keys leave in the text: see the file's head.
const std::string kFinal = "Hixyqdllo world mmmmmm";

bool IsDark(COLORREF c) { return GetRValue(c) < 128 && GetGValue(c) < 128 && GetBValue(c) < 128; }
// The dotted box's light dots are yellow on white; the letters are grey.
bool IsBoxDot(COLORREF c) { return GetRValue(c) > GetBValue(c) + 64; }
bool IsInk(COLORREF c) { return GetRValue(c) < 224 && GetRValue(c) == GetGValue(c) && GetGValue(c) == GetBValue(c); }

class CTextCheck {
 public:
  explicit CTextCheck(CSorvaleApp& app, std::filesystem::path file) : m_app(app), m_file(std::move(file)) {}

  void OnPresent(CWnd* pWnd) {
    auto* pView = dynamic_cast<CSorvaleView*>(pWnd);
    if (!pView || m_pView) return;
    m_pView = pView;
    WhenShown(m_pView, [this] { PickTheTool(); });
  }

 private:
  void After(int nMs, std::function<void()> fn) {
    m_pTimer = std::make_unique<wxTimer>();
    m_pTimer->Bind(wxEVT_TIMER, [fn](wxTimerEvent&) { fn(); });
    m_pTimer->StartOnce(nMs);
  }

  CToolText* Tool() const { return dynamic_cast<CToolText*>(CTool2::GetCurrentTool()); }

  std::string Typed() const {
    CToolText* pTool = Tool();
    VTextTypeObject* pObject = pTool ? pTool->GetEditor().GetCurrentObject() : nullptr;
    return pObject && pObject->GetBuffer() ? pObject->GetBuffer()->GetText() : std::string();
  }
  int CaretIndex() const { return Tool() ? Tool()->GetEditor().GetCaretIndex() : -1; }
  int ShownCaretX() const {
    const VTextEditAnnotation* pAnnotation = CAnnotationSlots::GetTextEditAnnotation();
    return pAnnotation ? pAnnotation->GetCaretX() : -1;
  }

  // Sends the keys, then waits for the text and caret index they leave.
  void TypeAndCheck(const std::vector<std::string>& keys, const std::string& strText, int nCaret, const std::string& strWhat,
                    std::function<void()> next) {
    SendInput(keys, [this, strText, nCaret, strWhat, next](bool bSent) {
      Check(bSent, "the keys were sent");
      WaitFor([this, strText, nCaret] { return Typed() == strText && CaretIndex() == nCaret; },
              [this, strText, nCaret, strWhat, next](bool bHolds) {
                Check(bHolds, strWhat + ": \"" + strText + "\" with the caret at " + std::to_string(nCaret) + ", not \"" + Typed() +
                                  "\" at " + std::to_string(CaretIndex()));
                if (!bHolds) return Close();
                next();
              });
    });
  }

  void PickTheTool() {
    auto* pFrame = dynamic_cast<CMainFrame*>(m_app.m_pMainWnd);
    auto* pBar = pFrame ? dynamic_cast<wxAuiToolBar*>(CWxHost::GetNativeWindow(&pFrame->GetToolPalette())) : nullptr;
    Check(pBar != nullptr, "the tool palette is a toolkit bar");
    if (!pBar) return Close();
    const wxRect button = pBar->GetToolRect(pFrame->GetToolPalette().CommandToIndex(3011) + 1);
    Check(!button.IsEmpty(), "the text tool's button shows");
    const wxPoint centre = pBar->ClientToScreen(button.GetPosition() + wxPoint(button.width / 2, button.height / 2));
    SendInput({"move", std::to_string(centre.x), std::to_string(centre.y), "click", "1"}, [this](bool) {
      WaitFor([this] { return Tool() != nullptr; }, [this](bool bPicked) {
        Check(bPicked, "a click on the palette's button picked the text tool");
        if (!bPicked) return Close();
        ClickAndType();
      });
    });
  }

  // Types once the click has started the edit and the drawing has the keyboard, as a hand waits
  // for the caret: keys the X server takes before that go where the keyboard was (under a
  // window manager, the tool palette's window until the manager hands the keyboard over).
  void ClickAndType() {
    std::vector<std::string> input{"move"};
    for (const std::string& word : ScreenWords(m_pView, kClickX, kClickY)) input.push_back(word);
    for (const char* psz : {"click", "1"}) input.push_back(psz);
    SendInput(input, [this](bool bSent) {
      Check(bSent, "the click was sent");
      WaitFor([this] { return Tool() && Tool()->GetEditState() == 1 && wxWindow::FindFocus() == CWxHost::GetNativeWindow(m_pView); },
              [this](bool bEditing) {
                Check(bEditing, "a click on the drawing started a text edit and gave the drawing the keyboard");
                if (!bEditing) return Close();
                TypeTheFirstLetters();
              });
    });
  }

  void TypeTheFirstLetters() {
    TypeAndCheck({"key", "shift+h", "key", "i"}, "Hi", 2, "the typed letters reached the text", [this] {
      CToolText* pTool = Tool();
      Check(pTool->GetEditState() == 1, "the edit still runs");
      VIVectorObject* pRoot = m_pView->GetDocument()->GetRoot();
      Check(pRoot->FindChildByType(kTypeText) != nullptr, "the text is a child of the root");
      m_caret = pTool->GetEditor().GetCaretViewPoint();
      WhenOnScreen(m_pView, "the screen equals the bitmap while typing", [this] { CheckTheFirstLetters(); });
    });
  }

  // The bitmap shows dark letters between the click and the caret and a caret line.
  void CheckTheFirstLetters() {
    Check(ShownCaretX() == m_caret.x, "the caret is drawn where the editor put it");
    Check(m_caret.x > kClickX + 5 && m_caret.y == kClickY, "the caret stands after the letters on the click's baseline");
    CDib32* pDib = m_pView->GetBackingDib();
    int nLetters = 0, nCaret = 0;
    for (int y = kClickY - 20; y < kClickY; ++y) {
      for (int x = kClickX; x < m_caret.x - 1; ++x) nLetters += IsDark(pDib->GetPixel(x, y)) ? 1 : 0;
      nCaret += IsDark(pDib->GetPixel(m_caret.x, y)) ? 1 : 0;
    }
    Check(nLetters > 20, "letters show between the click and the caret (" + std::to_string(nLetters) + " dark pixels)");
    Check(nCaret >= 10, "a caret line shows (" + std::to_string(nCaret) + " dark pixels)");
    // Left acts on its release and keeps the keyboard in the text: the caret goes back over
    // "wd" to where it stood after "Hi".
    TypeAndCheck(TypingOf("wd") + std::vector<std::string>{"key", "Left", "key", "Left"}, "Hiwd", 2,
                 "two Lefts after \"wd\" moved the caret", [this] {
                   Check(ShownCaretX() == m_caret.x, "the caret is drawn after \"Hi\" again (at " + std::to_string(ShownCaretX()) +
                                                         ", " + std::to_string(m_caret.x) + " before \"wd\")");
                   TypeInTheMiddle();
                 });
  }

  void TypeInTheMiddle() {
    const std::vector<std::string> keys = TypingOf("xyz") + std::vector<std::string>{"key", "BackSpace"} + TypingOf("q") +
                                          std::vector<std::string>{"key", "Delete", "key", "Right", "key", "Right"};
    TypeAndCheck(keys, "Hixyqd", 6, "letters, BackSpace and Delete acted at the caret and none was lost", [this] {
      // A longer run at the end: any drift of the caret from the letters adds up along it.
      TypeAndCheck(TypingOf(kFinal.substr(6)), kFinal, static_cast<int>(kFinal.size()), "the letters typed at the end", [this] {
        WhenOnScreen(m_pView, "the screen equals the bitmap after the last letter", [this] {
          const std::vector<COLORREF> shown = ReadScreen(m_pView);
          RenderAgain([this, shown] {
            CompareWithFreshRender(shown, "while the caret shows", [this, shown] { CheckTheCaretAtTheInk(shown); });
          });
        });
      });
    });
  }

  // Renders the whole view afresh and calls next() once the screen shows that render.
  void RenderAgain(std::function<void()> next) {
    const int nRenders = m_pView->GetRenderCount();
    m_pView->InvalidateViewRect(m_pView->GetViewPort().client);
    m_pView->Invalidate(FALSE);
    m_pView->UpdateWindow();
    WaitFor([this, nRenders] { return m_pView->GetRenderCount() > nRenders && ShowsItsBitmap(m_pView); },
            [next](bool bRendered) {
              Check(bRendered, "the view rendered afresh and shows it");
              next();
            });
  }

  // Around the text as the screen showed it: the last letter's ink, the dotted box's right side
  // (the columns holding its yellow dots) and the caret line. The caret stands at the ink (what
  // the letter's right side bearing leaves, up to 2 px), the box passes right of the ink.
  void CheckTheCaretAtTheInk(const std::vector<COLORREF>& shown) {
    const int cx = m_pView->GetBackingDib()->GetWidth();
    const int nCaret = ShownCaretX();
    const int left = kClickX - 4, right = nCaret + 6, top = kClickY - 30, bottom = kClickY + 10;
    auto at = [&](int x, int y) { return shown[static_cast<size_t>(y) * static_cast<size_t>(cx) + static_cast<size_t>(x)]; };
    std::vector<bool> boxColumn(static_cast<size_t>(right), false), boxRow(static_cast<size_t>(bottom), false);
    int nBoxRight = -1;
    for (int x = left; x < right; ++x) {
      int nDots = 0;
      for (int y = top; y < bottom; ++y) nDots += IsBoxDot(at(x, y)) ? 1 : 0;
      boxColumn[static_cast<size_t>(x)] = nDots >= 4;
      if (nDots >= 4) nBoxRight = x;
    }
    for (int y = top; y < bottom; ++y) {
      int nDots = 0;
      for (int x = left; x < right; ++x) nDots += IsBoxDot(at(x, y)) ? 1 : 0;
      boxRow[static_cast<size_t>(y)] = nDots >= 4;
    }
    int nInkRight = -1, nCaretDark = 0;
    for (int y = top; y < bottom; ++y) {
      nCaretDark += y < kClickY && IsDark(at(nCaret, y)) ? 1 : 0;
      if (boxRow[static_cast<size_t>(y)]) continue;
      for (int x = left; x < right; ++x)
        if (x != nCaret && !boxColumn[static_cast<size_t>(x)] && IsInk(at(x, y))) nInkRight = std::max(nInkRight, x);
    }
    const std::string strAt = " (ink up to " + std::to_string(nInkRight) + ", box at " + std::to_string(nBoxRight) + ", caret at " +
                              std::to_string(nCaret) + ")";
    Check(nCaretDark >= 10, "the caret line shows on the screen" + strAt);
    Check(nInkRight > kClickX + 60, "the letters show on the screen" + strAt);
    Check(nCaret - nInkRight >= 1 && nCaret - nInkRight <= 3, "the caret stands at the last letter's ink" + strAt);
    Check(nBoxRight > nInkRight, "the dotted box passes right of the last letter" + strAt);
    SendInput({"key", "Escape"}, [this](bool) {
      WaitFor([this] { return Tool() && Tool()->GetEditState() == 0; }, [this](bool bEnded) {
        Check(bEnded, "Escape ended the edit");
        WhenOnScreen(m_pView, "the screen equals the bitmap after Escape", [this] {
          const std::vector<COLORREF> shown = ReadScreen(m_pView);
          RenderAgain([this, shown] {
            CompareWithFreshRender(shown, "after Escape", [this] {
              Check(ShownCaretX() == -1, "no caret is left");
              Save();
            });
          });
        });
      });
    });
  }

  // The window equals a fresh render of the whole view (read again until it does, up to 10 s).
  void CompareWithFreshRender(const std::vector<COLORREF>& shown, const std::string& strWhen, std::function<void()> next) {
    const std::vector<COLORREF> fresh = ReadScreen(m_pView);
    int nDiffer = 0;
    for (size_t i = 0; i < shown.size() && i < fresh.size(); ++i) nDiffer += shown[i] != fresh[i] ? 1 : 0;
    if ((nDiffer != 0 || fresh.size() != shown.size()) && ++m_nReads < 40)
      return After(250, [this, shown, strWhen, next] { CompareWithFreshRender(shown, strWhen, next); });
    m_nReads = 0;
    Check(!fresh.empty() && fresh.size() == shown.size() && nDiffer == 0,
          strWhen + " the window equals a fresh render (" + std::to_string(nDiffer) + " differ)");
    next();
  }

  void Save() {
    const auto saved = [this] {
      std::ifstream in(m_file);
      const std::string strText((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      return strText.find(">" + kFinal + "</text>") != std::string::npos;
    };
    SendInput({"key", "ctrl+s"}, [this, saved](bool) {
      WaitFor(saved, [this](bool bSaved) {
        Check(bSaved, "Ctrl+S wrote the text \"" + kFinal + "\" to the file");
        Close();
      });
    });
  }

  void Close() {
    // The drawing changed: closing it unchanged asks nothing.
    m_pView->GetDocument()->SetModifiedFlag(FALSE);
    if (m_app.m_pMainWnd) ::PostMessage(m_app.m_pMainWnd, WM_CLOSE);
  }

  CSorvaleApp& m_app;
  std::filesystem::path m_file;
  CSorvaleView* m_pView = nullptr;
  POINT m_caret{-1, -1};
  int m_nReads = 0;
  std::unique_ptr<wxTimer> m_pTimer;
};

}  // namespace

int TextWindowTest(int argc, char** argv) {
  // Its own settings, with no splash or tip over the windows.
  const std::filesystem::path folder = MakeQuietTestFolder("text");
  if (folder.empty()) return 1;
  const std::string strSvg = (folder / "page.svg").string();
  std::ofstream(strSvg) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"400\" height=\"300\">\n"
                           "<circle cx=\"300\" cy=\"200\" r=\"40\" fill=\"orange\"/>\n</svg>\n";
  CSorvaleApp app;
  const char* args[] = {strSvg.c_str()};
  app.SetCommandLine(1, args);
  CTextCheck check(app, strSvg);
  return RunWindowTest(app, argc, argv, [&check](CWnd* pWnd) { check.OnPresent(pWnd); }, "text window test", folder);
}

}  // namespace TextWindowTest_cpp
