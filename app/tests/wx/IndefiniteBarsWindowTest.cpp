// Under an X server, the animation timeline of a drawing whose rect has a set without dur (begin
// 1 s) and an animate of dur "indefinite": floated, the timeline draws both bars from their begins
// to the ruler's end, read back from the server. A real click on the set's row (pointer and button
// through XTEST from the input helper, a process of its own) selects it and its bar shows the
// selection's colour; a drag of the bar by 50 pixels moves its begin to 1.5 s, and a drag of its
// end from the ruler's end to 4 s gives it a dur of 2.5 s; Ctrl+S writes both to the file.
// Exit status 0 on success, 1 on a failure (each printed), 77 without a display.

// The application's headers come before the toolkit's, whose C headers define TRUE and FALSE.
#include "PaletteSteps.h"
#include "app/palettes/CDOMDlg.h"
#include "app/timeline/CTimelineDlg2.h"
#include "app/view/ViewSettings.h"
#include "platform/SysColors.h"
#include "TimelineSteps.h"

#include <wx/wx.h>

#include <cmath>
#include <string>
#include <vector>

namespace IndefiniteBarsWindowTest_cpp {

namespace {

const char kDrawing[] =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"300\" height=\"100\">\n"
    "<rect x=\"0\" y=\"0\" width=\"20\" height=\"20\" fill=\"#ff0000\">"
    "<set attributeName=\"fill\" to=\"#0000ff\" begin=\"1s\"/>"
    "<animate attributeName=\"x\" from=\"0\" to=\"100\" begin=\"0.5s\" dur=\"indefinite\"/>"
    "</rect>\n</svg>\n";

class CIndefiniteBarsCheck : public CPaletteSteps {
 public:
  using CPaletteSteps::CPaletteSteps;

 private:
  CTimelineWnd2& Track() { return GetTimelineDlg()->GetTrack(); }
  // The animation's row in the timeline's tree (the element of the type), or null.
  HTREEITEM RowOf(int nType, VIVectorObject** ppElement = nullptr) {
    CDOMTreeCtrl* pTree = GetTimelineDlg() ? GetTimelineDlg()->GetCurrentTree() : nullptr;
    for (HTREEITEM h = pTree ? pTree->GetRootItem() : nullptr; h; h = pTree->GetNextVisibleItem(h)) {
      VIVectorObject* pElement = pTree->GetItemElement(h);
      if (!pElement || pElement->GetTypeId() != nType) continue;
      if (ppElement) *ppElement = pElement;
      return h;
    }
    return nullptr;
  }
  // The middle of the animation's row in the track's client pixels; -1 without a row.
  int RowMiddle(int nType) {
    CDOMTreeCtrl* pTree = GetTimelineDlg()->GetCurrentTree();
    RECT rc{};
    HTREEITEM h = RowOf(nType);
    if (!h || !pTree->GetItemRect(h, &rc, FALSE)) return -1;
    POINT mid{0, (rc.top + rc.bottom) / 2};
    pTree->ClientToScreen(&mid);
    Track().ScreenToClient(&mid);
    return mid.y;
  }
  // The track's pixel on the screen at the client point; CLR_INVALID when it cannot be read.
  COLORREF TrackAt(int x, int y) {
    const std::vector<COLORREF> pixels = ReadScreen(&Track());
    const CDib32* pDib = Track().GetBackingDib();
    if (pixels.empty() || !pDib || x < 0 || y < 0 || x >= pDib->GetWidth() || y >= pDib->GetHeight()) return CLR_INVALID;
    return pixels[static_cast<size_t>(y) * pDib->GetWidth() + x];
  }
  int Right() {
    RECT rc{};
    Track().GetClientRect(&rc);
    return rc.right;
  }
  // Whether the row shows a bar a few pixels before the ruler's end (the colour, when given).
  bool BarAtEnd(int nType, COLORREF crExpected = CLR_INVALID) {
    const int y = RowMiddle(nType);
    const COLORREF cr = y < 0 ? CLR_INVALID : TrackAt(Right() - 10, y);
    if (cr == CLR_INVALID) return false;
    return crExpected == CLR_INVALID ? cr != KSysColor(COLOR_WINDOW) : cr == crExpected;
  }
  STimelineTiming SetTiming() {
    VIVectorObject* pSet = nullptr;
    RowOf(kTypeSet, &pSet);
    TComPtr<VIVectorAnimation> animation;
    animation.QueryFrom(pSet);
    return KReadTimelineTiming(animation.Get());
  }
  double SetBegin() {
    const STimelineTiming timing = SetTiming();
    return timing.begins.empty() ? -1 : timing.begins.front();
  }

  void Start() override {
    Check(FloatTimelineBar(m_app.m_pMainWnd), "the main window has the timeline bar");
    WaitFor([] { return TimelineHasRoom(); }, [this](bool bRoom) {
      Check(bRoom, "the floated timeline has room for the ruler and the rows");
      if (!bRoom) return Close();
      WhenSettled(&Track(), [this] { CheckBars(); });
    });
  }

  void CheckBars() {
    WaitFor([this] { return BarAtEnd(kTypeSet) && BarAtEnd(kTypeAnimate); }, [this](bool bBars) {
      Check(bBars, "the set without dur and the animate of indefinite dur show bars to the ruler's end");
      if (!bBars) return Close();
      SelectTheSet();
    });
  }

  void SelectTheSet() {
    CDOMTreeCtrl* pTree = GetTimelineDlg()->GetCurrentTree();
    RECT rc{};
    pTree->GetItemRect(RowOf(kTypeSet), &rc, TRUE);
    Then(std::vector<std::string>{"move"} + ScreenWords(pTree, rc.left + 4, (rc.top + rc.bottom) / 2) +
             std::vector<std::string>{"click", "1"},
         [this] {
           return SelectedElement() && SelectedElement()->GetTypeId() == kTypeSet && BarAtEnd(kTypeSet, KSysColor(COLOR_HIGHLIGHT));
         },
         "a click on the set's row selects it and its bar shows the selection's colour", [this] { MoveTheBar(); });
  }

  void MoveTheBar() {
    const int y = RowMiddle(kTypeSet), x0 = Track().XOf(2.0);
    Then(std::vector<std::string>{"drag"} + ScreenWords(&Track(), x0, y) + ScreenWords(&Track(), x0 + 50, y) +
             std::vector<std::string>{"10"},
         [this] { return std::abs(SetBegin() - 1.5) < 1e-9; }, "a drag of the bar by 50 pixels moves its begin to 1.5 s",
         [this] { StretchTheBar(); });
  }

  void StretchTheBar() {
    const int y = RowMiddle(kTypeSet);
    Then(std::vector<std::string>{"drag"} + ScreenWords(&Track(), Right() - 2, y) + ScreenWords(&Track(), Track().XOf(4.0), y) +
             std::vector<std::string>{"10"},
         [this] {
           const STimelineTiming timing = SetTiming();
           return !timing.bDurUnresolved && std::abs(timing.dDur - 2.5) < 1e-9;
         },
         "a drag of the bar's end from the ruler's end to 4 s gives it a dur of 2.5 s", [this] { Save(); });
  }

  void Save() {
    const std::string strPath = m_pView->GetDocument()->GetPathName();
    const POINT pt = m_pView->WorldToClientPoint(250, 80);
    Then(std::vector<std::string>{"move"} + ScreenWords(m_pView, pt.x, pt.y) + std::vector<std::string>{"click", "1", "key", "ctrl+s"},
         [this, strPath] {
           const std::string strText = ReadFileText(strPath);
           const size_t nSet = strText.find("<set ");
           const std::string strSet = nSet == std::string::npos ? "" : strText.substr(nSet, strText.find('>', nSet) - nSet);
           return !m_pView->GetDocument()->IsModified() && strSet.find("begin=\"1.5s\"") != std::string::npos &&
                  strSet.find("dur=\"2.5s\"") != std::string::npos;
         },
         "Ctrl+S writes the set's new begin and dur", [this] { Close(); });
  }
};

}  // namespace

int IndefiniteBarsWindowTest(int argc, char** argv) {
  return KRunPaletteTest<CIndefiniteBarsCheck>(argc, argv, "indefinite bars", "indefinite.svg", kDrawing);
}

}  // namespace IndefiniteBarsWindowTest_cpp
