// A drawing document's change notices on the application's bus: element and structure hints
// from its commands, code 3 on the numeric broadcaster after each refresh, and the active
// drawing's animations applied again before a whole-document change is delivered.

#include <string>
#include <vector>

#include "AppFixture.h"
#include "CommandTestSupport.h"
#include "app/commands/CCmdVectorObjectCreate.h"
#include "app/notify/AppUIHints.h"
#include "app/shell/AppAccessors.h"
#include "svgdecode/anim/CVectorAnimationManager.h"
#include "svgdecode/base/AttributeNames.h"

namespace DocumentHintsTest_cpp {

namespace {

// A null element marks a whole-document change, so it prints as "document". In these tests a
// shape's display name comes out as its id, which gives entries such as "dom a 3".
std::string NameOf(VIVectorObject* pElement) {
  if (!pElement) return "document";
  CString name;
  pElement->GetDisplayName(name);
  return std::string(name);
}

// One object takes both kinds of notice, but hints and numeric codes go to separate logs, so the
// order between a hint and a code is not recorded.
class CHintLog : public VAppUIListener, public VBroadcaster {
 public:
  void OnDOMChange(const CUIHintDOMChange& hint) override {
    m_hints.push_back("dom " + NameOf(hint.m_pElement) + " " + std::to_string(hint.m_nKind));
  }
  void OnDocViewChange(const CUIHintDocViewChange& hint) override {
    m_hints.push_back("view " + std::to_string(hint.m_nCode) + (hint.m_pObject == m_pDoc ? " doc" : " other"));
  }
  void OnPresTimeChange(const CUIHintPresTimeChange& hint) override {
    // std::to_string writes a double with six decimals, so a time of 2.5 is logged as "2.500000".
    m_hints.push_back("time " + std::to_string(hint.m_dTime) + (hint.m_pDoc == m_pDoc ? " doc" : " other"));
  }
  bool AddListener(VListener*) override { return false; }
  bool RemoveListener(VListener*) override { return false; }
  void Broadcast(int nCode, int) override { m_codes.push_back(nCode); }

  // Taking the log also empties it, so each expectation sees just what arrived since the previous
  // Take.
  std::vector<std::string> Take() { return std::exchange(m_hints, {}); }
  std::vector<int> TakeCodes() { return std::exchange(m_codes, {}); }

  // Compared by address only. It must be set before the first change, or the document's own hints
  // are logged as "other".
  const void* m_pDoc = nullptr;
  std::vector<std::string> m_hints;
  std::vector<int> m_codes;
};

// At namespace scope so that the hook's lambda can count without capturing anything.
int g_nWholeDocumentCalls = 0;

TEST_F(CommandTest, ChangesReachTheBusAndEachRefreshTheBroadcaster) {
  Load(Svg("<rect id=\"a\" width=\"1\" height=\"1\"/><rect id=\"b\" width=\"1\" height=\"1\"/>"
           "<rect id=\"c\" width=\"1\" height=\"1\"/>"));
  CHintLog log;
  log.m_pDoc = m_pDoc.get();
  // The log is a local object, so the previous broadcaster is kept and put back before the log
  // goes out of scope.
  VBroadcaster* pOld = KGetAppBroadcaster();
  KSetAppBroadcaster(&log);
  g_nWholeDocumentCalls = 0;
  KSetWholeDocumentChangeHook([] { ++g_nWholeDocumentCalls; });

  auto* pDelete = new CCmdVectorObjectDelete;
  pDelete->AddObject(ById("a").Get());
  pDelete->AddObject(ById("c").Get());
  ASSERT_TRUE(m_pDoc->DoCommand(pDelete, true));
  // One hint of kind 3 for each deleted element, in the order they were added, then a single view
  // hint. None has a null element, so the hook's count stays 0.
  EXPECT_EQ(log.Take(), (std::vector<std::string>{"dom a 3", "dom c 3", "view 0 doc"}));
  EXPECT_EQ(log.TakeCodes(), std::vector<int>{kBroadcastDocChanged});
  EXPECT_EQ(g_nWholeDocumentCalls, 0);

  // Undo announces each element put back, then the whole document: the hook runs first, once.
  ASSERT_EQ(m_pDoc->OnEditUndo(), 0);
  EXPECT_EQ(log.Take(), (std::vector<std::string>{"dom a 2", "dom c 2", "dom document 0"}));
  EXPECT_EQ(log.TakeCodes(), std::vector<int>{kBroadcastDocChanged});
  EXPECT_EQ(g_nWholeDocumentCalls, 1);

  // A command run without a refresh leaves the broadcaster alone.
  auto* pDeleteB = new CCmdVectorObjectDelete;
  pDeleteB->AddObject(ById("b").Get());
  ASSERT_TRUE(m_pDoc->DoCommand(pDeleteB, false));
  EXPECT_TRUE(log.TakeCodes().empty());
  m_pDoc->BroadcastPresTimeChange(2.5);
  // The hints of the unrefreshed delete are still here: leaving out the refresh silences the
  // numeric broadcaster, not the bus.
  EXPECT_EQ(log.Take(), (std::vector<std::string>{"dom b 3", "view 0 doc", "time 2.500000 doc"}));

  KSetWholeDocumentChangeHook(nullptr);
  KSetAppBroadcaster(pOld);
}

// The listener reads the width's animated value when a change is delivered.
class CAnimatedWidthProbe : public VAppUIListener {
 public:
  explicit CAnimatedWidthProbe(VIVectorObject* pRect) : m_pRect(pRect) {}
  void OnDOMChange(const CUIHintDOMChange&) override {
    TComPtr<VIVectorProperty> width = m_pRect->FindProperty(kAttrWidth, kPropertyKindAll);
    TComPtr<VIVectorValue> value;
    if (width) width->GetAnimatedValue(value, false);
    // Records whether an animated value was present at the moment of delivery, not what it was.
    m_seen.push_back(value.Get() != nullptr);
  }
  // Not owned: the test's own reference to the rectangle is declared before the probe and so
  // outlives it.
  VIVectorObject* m_pRect;
  std::vector<bool> m_seen;
};

TEST_F(AppTest, AWholeDocumentChangeAppliesTheActiveDrawingsRunningAnimationsFirst) {
  const std::string strPath =
      WriteFile("anim.svg",
                "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\"><rect id=\"r\" width=\"10\" "
                "height=\"10\"><animate attributeName=\"width\" from=\"10\" to=\"50\" dur=\"10s\"/></rect></svg>");
  ASSERT_TRUE(Start({strPath}));
  ASSERT_EQ(Tabs().size(), 1u);
  CSorvaleDoc* pDoc = ViewOf(Tabs()[0])->GetDocument();
  TComPtr<VIVectorObject> rect;
  pDoc->GetRoot()->GetChildAt(rect, 0);
  ASSERT_TRUE(rect);
  TComPtr<VIVectorProperty> width = rect->FindProperty(kAttrWidth, kPropertyKindAll);
  ASSERT_TRUE(width);
  CAnimatedWidthProbe probe(rect.Get());
  // Five seconds lies inside the ten-second animation, so applying it again has a width to set.
  pDoc->GetAnimationManager().SetCurrentTime(5, false);
  ASSERT_EQ(GetActiveSvgDocument(), pDoc);
  struct SCase {
    bool bRunning;
    bool bWholeDocument;
    bool bApplied;
  };
  // The first two cases each lack one condition, running or whole document. Only the third has
  // both, and only there is a value expected.
  for (const SCase& c : {SCase{false, true, false}, SCase{true, false, false}, SCase{true, true, true}}) {
    // Without this, a value left by the time change above or by an earlier case would pass for one
    // applied by this broadcast.
    width->SetAnimatedValue(nullptr);
    pDoc->GetAnimationManager().SetRunning(c.bRunning);
    // The kind is the same in every case; a null element alone makes it a whole-document change.
    pDoc->BroadcastDomChange(c.bWholeDocument ? nullptr : rect.Get(), kDomPropertiesChanged);
    ASSERT_FALSE(probe.m_seen.empty());
    EXPECT_EQ(probe.m_seen.back(), c.bApplied) << "running " << c.bRunning << ", whole document " << c.bWholeDocument;
  }
  // The last case leaves the animations running.
  pDoc->GetAnimationManager().SetRunning(false);
}

}  // namespace

}  // namespace DocumentHintsTest_cpp
