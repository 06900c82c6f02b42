// A view that asks for a native peer gets it without a backing bitmap, or falls back to a
// self-painted window when the host has no such widget.

#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/core/CWnd.h"
#include "platform/ui/core/CHeadlessHost.h"
#include "platform/ui/core/CView.h"

namespace {

// Records the kinds asked for; refuses native views unless told to make them.
class CKindHost : public CHeadlessHost {
 public:
  bool m_bNativeViews = false;
  std::vector<EPeerKind> m_kinds;
  VWndPeer* CreatePeer(CWnd* pWnd, EPeerKind kind) override {
    m_kinds.push_back(kind);
    if (kind == EPeerKind::kNativeView && !m_bNativeViews) return nullptr;
    return CHeadlessHost::CreatePeer(pWnd, kind);
  }
};

class CEditorView : public CView {
 public:
  const char* GetNativePeerName() const override { return m_pszName; }
  void OnDraw(CDC* /*pDC*/) override { ++m_nDraws; }
  void PostNcDestroy() override {}
  const char* m_pszName = "editor";
  int m_nDraws = 0;
};

TEST(NativeViewTest, ANamedViewGetsTheNativePeerOrPaintsItselfWithoutOne) {
  struct SCase {
    bool bHostHasIt;
    const char* pszName;
    std::vector<EPeerKind> kinds;  // asked for the view
    bool bDib;
  } cases[] = {
      {true, "editor", {EPeerKind::kNativeView}, false},
      {false, "editor", {EPeerKind::kNativeView, EPeerKind::kSelfPainted}, true},
      {true, nullptr, {EPeerKind::kSelfPainted}, true},
  };
  for (const SCase& c : cases) {
    CKindHost host;
    host.m_bNativeViews = c.bHostHasIt;
    CWnd frame;
    ASSERT_TRUE(frame.Create(nullptr, RECT{0, 0, 200, 100}, 1, "", EPeerKind::kTopLevel));
    CEditorView view;
    view.m_pszName = c.pszName;
    host.m_kinds.clear();
    const EPeerKind kind = c.pszName ? EPeerKind::kNativeView : EPeerKind::kSelfPainted;
    ASSERT_TRUE(view.Create(&frame, RECT{0, 0, 200, 100}, 0xE900, "", kind));
    EXPECT_EQ(host.m_kinds, c.kinds);
    EXPECT_NE(view.GetPeer(), nullptr);
    EXPECT_EQ(view.GetBackingDib() != nullptr, c.bDib);
    // Only a self-painted view draws; a native one is validated without drawing.
    view.Invalidate();
    view.UpdateWindow();
    EXPECT_EQ(view.m_nDraws, c.bDib ? 1 : 0);
    EXPECT_FALSE(view.HasInvalidArea());
    view.DestroyWindow();
    frame.DestroyWindow();
  }
}

}  // namespace
