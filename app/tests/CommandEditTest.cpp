// The editing commands: create and delete, selection, exchange of objects, structure and
// placement, and recording as animation.

#include "CommandTestSupport.h"
#include "app/commands/CActionVectorStyleUpdate.h"
#include "app/commands/CCmdVectorApplyTransform.h"
#include "app/commands/CCmdVectorGroup.h"
#include "app/commands/CCmdVectorObjectCreate.h"
#include "app/commands/CCmdVectorPropertySet.h"
#include "app/commands/CCmdVectorReplace.h"
#include "app/commands/CCmdVectorShapeAlign.h"
#include "app/commands/CCmdVectorShapeArrange.h"
#include "app/commands/CCmdVectorShapeSelect.h"
#include "app/paint/CVectorPropertyUtility.h"
#include "svgdecode/core/CVectorObjectFactory.h"
#include "svgdecode/elements/VIVectorShapeSelect.h"
#include "svgdecode/elements/VVectorDeformControl.h"
#include "geometry/CKPoint.h"
#include "svgdecode/anim/CVectorAnimationManager.h"
#include "svgdecode/base/AttributeNames.h"
#include "svgdecode/base/ElementTypeIds.h"
#include "svgdecode/decode/DecodeSVG.h"
#include "svgdecode/values/VIVectorRealValue.h"

namespace CommandEditTest_cpp {

namespace {

// The first element of a decoded fragment, outside any drawing. The fragment's document stays
// alive, as a pasted document does while it is pasted.
TComPtr<VIVectorObject> Fragment(const std::string& strBody, int nIndex = 0) {
  static std::vector<TComPtr<VIVectorSVGDocument>> s_kept;
  const std::string strSvg = Svg(strBody);
  TComPtr<VIVectorSVGDocument> decoded;
  DecodeSVGBuffer(reinterpret_cast<const unsigned char*>(strSvg.data()), static_cast<int>(strSvg.size()), &decoded,
                  false, nullptr, "f.svg");
  TComPtr<VIVectorObject> root = decoded ? decoded->GetRootSVGElement() : TComPtr<VIVectorObject>();
  TComPtr<VIVectorObject> element;
  // nIndex counts the root's children, so a body that starts with defs needs 1 to reach the shape
  // after it.
  if (root) root->GetChildAt(element, nIndex);
  if (element) {
    // The link is cut on both sides, in the root's child list and in the element's parent, so a
    // command gets an element that belongs to no tree. If the text does not decode or has no such
    // child, the result is null.
    root->RemoveChildAt(nIndex);
    element->SetParent(nullptr);
  }
  s_kept.push_back(decoded);
  return element;
}

// Works for whichever property nId names, not just a fill; the recording test also takes
// fill-opacity with it. The body must give its element a value for nId, because what is found is
// duplicated at once. The duplicate leaves the fragment's own property out of the command.
TComPtr<VIVectorProperty> FillOf(const std::string& strBody, int nId) {
  TComPtr<VIVectorObject> element = Fragment(strBody);
  return element ? element->FindProperty(nId, kPropertyKindAll)->Duplicate() : TComPtr<VIVectorProperty>();
}

// Joins the names with commas in the order of the selection, so a test checks content and order in
// one comparison. An empty selection gives an empty string.
std::string SelectionIds(CSorvaleDoc& doc) {
  std::string strOut;
  VIVectorObject* pSelection = doc.GetSelection();
  for (int n = 0; n < pSelection->GetChildCount(); ++n) if (VIVectorObject* p = KChildAt(pSelection, n)) {
    CString name;
    p->GetDisplayName(name);
    strOut += (strOut.empty() ? "" : ",") + std::string(std::string(name));
  }
  return strOut;
}

}  // namespace

TEST_F(CommandTest, CreateMakesIdsUniqueAndKeepsThePlaceOnCanvas) {
  Load(Svg("<rect id=\"rect_1\" width=\"5\" height=\"5\"/><rect id=\"RECT_2\" width=\"5\" height=\"5\"/>"
           "<g id=\"g\" transform=\"translate(10, 20)\"/>"));
  const std::string strBefore = Save();
  const struct {
    const char* pszId;
    const char* pszExpected;
  } ids[] = {{"rect_1", "rect_3"}, {"RECT_2", "RECT_3"}, {"logo_0", "logo_0"}, {"free", "free"}};
  for (const auto& c : ids) {
    auto* pCreate = new CCmdVectorObjectCreate;
    pCreate->AddObject(Fragment("<rect id=\"" + std::string(c.pszId) + "\" width=\"1\" height=\"1\"/>").Get());
    pCreate->SetParent(m_pDoc->GetRoot());
    ASSERT_TRUE(m_pDoc->DoCommand(pCreate, false));
    // The created element is selected afterwards, so the selection shows the id it ended up with.
    EXPECT_EQ(SelectionIds(*m_pDoc), c.pszExpected);
    // Without this undo rect_3 would still be in the drawing, and RECT_2 could not become RECT_3.
    m_pDoc->OnEditUndo();
    EXPECT_EQ(Save(), strBefore);
  }
  // Into a translated group: the shape stays where it was drawn.
  auto* pCreate = new CCmdVectorObjectCreate;
  pCreate->AddObject(Fragment("<rect id=\"n\" x=\"30\" y=\"40\" width=\"5\" height=\"5\"/>").Get());
  pCreate->SetParent(ById("g").Get());
  ASSERT_TRUE(m_pDoc->DoCommand(pCreate, false));
  CKRect bounds;
  ASSERT_TRUE(KGetElementBounds(ById("n").Get(), bounds, 0));
  // The group moves its content by (10, 20), so to stay at (30, 40) on the canvas the rect has to
  // end up at (20, 20) in the group's own coordinates.
  EXPECT_DOUBLE_EQ(bounds.left, 30);
  EXPECT_DOUBLE_EQ(bounds.top, 40);
  m_pDoc->OnEditUndo();
  EXPECT_EQ(Save(), strBefore);
}

TEST_F(CommandTest, CreateResolvesGradientsAgainstTheDrawing) {
  Load(Svg("<defs><linearGradient id=\"lg_1\"><stop offset=\"0\" stop-color=\"red\"/></linearGradient></defs>"
           "<rect id=\"r\" width=\"5\" height=\"5\" fill=\"url(#lg_1)\"/>"));
  const std::string strBefore = Save();
  // A pasted shape whose gradient equals the drawing's but for the id's suffix.
  TComPtr<VIVectorObject> pasted = Fragment(
      "<defs><linearGradient id=\"lg_7\"><stop offset=\"0\" stop-color=\"red\"/></linearGradient></defs>"
      "<rect id=\"p\" width=\"5\" height=\"5\" fill=\"url(#lg_7)\"/>",
      1);
  ASSERT_TRUE(pasted);
  auto* pCreate = new CCmdVectorObjectCreate;
  pCreate->AddObject(pasted.Get());
  pCreate->SetParent(m_pDoc->GetRoot());
  ASSERT_TRUE(m_pDoc->DoCommand(pCreate, false));
  const std::string strAfter = Save();
  // The pasted gradient is not added a second time. The fill of p is pointed at lg_1, and no trace
  // of lg_7 is left in the text.
  EXPECT_EQ(strAfter.find("lg_7"), std::string::npos) << strAfter;
  EXPECT_NE(strAfter.find("id=\"p\" width=\"5\" height=\"5\" fill=\"url(#lg_1)\""), std::string::npos) << strAfter;
  m_pDoc->OnEditUndo();
  EXPECT_EQ(Save(), strBefore);
  // A drawing without defs gets one for a new gradient; undo takes both away.
  Load(Svg("<rect id=\"r\" width=\"5\" height=\"5\"/>"));
  const std::string strPlain = Save();
  pCreate = new CCmdVectorObjectCreate;
  pCreate->AddObject(Fragment("<linearGradient id=\"fresh\"><stop offset=\"1\"/></linearGradient>").Get());
  pCreate->SetParent(m_pDoc->GetRoot());
  ASSERT_TRUE(m_pDoc->DoCommand(pCreate, false));
  // The parent given was the root, yet the gradient lands in defs, and the new defs goes in front
  // of the shapes.
  EXPECT_EQ(Children(), "defs,r");
  EXPECT_EQ(Children(At({0}).Get()), "fresh");
  m_pDoc->OnEditUndo();
  EXPECT_EQ(Save(), strPlain);
}

TEST_F(CommandTest, AGradientNamedInFreeTextGoesInUnderAValidUniqueIdAndReadsBack) {
  Load(Svg("<defs><linearGradient id=\"New_Black_White_Gradient\"><stop offset=\"0\" stop-color=\"#123456\"/>"
           "</linearGradient></defs><rect id=\"a\" width=\"10\" height=\"10\"/>"
           "<rect id=\"b\" x=\"20\" width=\"10\" height=\"10\"/>"));
  // The gradient editor's new gradient: its id is the name the user gave it.
  CVectorPropertyUtility util;
  TComPtr<VIVectorObject> gradient;
  CreateVectorObject(gradient, kTypeLinearGradient);
  ASSERT_TRUE(gradient);
  gradient->AddProperty(util.MakeStringProperty(kAttrId, "New Black/White Gradient").Get(), kPropertyKindAttribute);
  for (const SGradientStopSpec& spec : {SGradientStopSpec{RGB(0, 0, 0), 100, 0}, SGradientStopSpec{RGB(255, 255, 255), 100, 100}}) {
    TComPtr<VIVectorObject> stop = util.CreateGradientStop(spec);
    // The stop is tied in from both sides: the gradient lists it as a child, and the next call
    // tells the stop its parent.
    ASSERT_EQ(0, gradient->AppendChild(stop.Get()));
    stop->SetParent(gradient.Get());
  }
  // Both commands are given the same gradient object. The first brings it into the drawing; the
  // second must recognise it there and not insert it again under a further name.
  for (const char* pszId : {"a", "b"}) {
    auto* pSet = new CCmdVectorPropertySet;
    pSet->AddObject(ById(pszId).Get());
    pSet->AddProperty(util.MakePaintServerProperty(kAttrFill, gradient.Get()).Get());
    ASSERT_TRUE(m_pDoc->DoCommand(pSet, false));
  }
  // A valid name, unique in the drawing, and the second fill finds the first one's gradient.
  EXPECT_EQ("url(#New_Black_White_Gradient_1)", Attr(ById("a").Get(), "fill"));
  EXPECT_EQ("url(#New_Black_White_Gradient_1)", Attr(ById("b").Get(), "fill"));
  // The added gradient goes in before the one that was there, and two children in all show that
  // the second fill added nothing.
  EXPECT_EQ("New_Black_White_Gradient_1,New_Black_White_Gradient", Children(At({0}).Get()));
  // Saved and opened again, the drawing is the same.
  const std::string strSaved = Save();
  // A reload would expose an id that cannot be written into url(#...) and found again, as the free
  // text with its spaces and slash could not.
  Load(strSaved);
  EXPECT_EQ(strSaved, Save());
}

TEST_F(CommandTest, CreateKeepsAPaintThatNamesNoElement) {
  Load(Svg("<rect id=\"r\" width=\"5\" height=\"5\"/>"));
  const std::string strBefore = Save();
  auto* pCreate = new CCmdVectorObjectCreate;
  pCreate->AddObject(Fragment("<rect id=\"p\" width=\"5\" height=\"5\" fill=\"url(#missing)\"/>").Get());
  pCreate->SetParent(m_pDoc->GetRoot());
  ASSERT_TRUE(m_pDoc->DoCommand(pCreate, false));
  // The list has no defs: a reference that finds nothing neither makes the command fail nor brings
  // in a place for definitions.
  EXPECT_EQ(Children(), "r,p");
  EXPECT_NE(Save().find("url(#missing)"), std::string::npos) << Save();
  m_pDoc->OnEditUndo();
  EXPECT_EQ(Save(), strBefore);
}

TEST_F(CommandTest, DeleteAndSimpleDeleteUndoInPlace) {
  Load(Svg("<linearGradient id=\"g\"><stop offset=\"0\"/><stop offset=\"0\"/><stop offset=\"1\"/></linearGradient>"
           "<rect id=\"a\" width=\"1\" height=\"1\"/><rect id=\"b\" width=\"1\" height=\"1\"/>"
           "<rect id=\"c\" width=\"1\" height=\"1\"/>"));
  const std::string strBefore = Save();
  // The two deleted rects are not neighbours, so undo has to put each back at its own index, with
  // b between them.
  auto* pDelete = new CCmdVectorObjectDelete;
  pDelete->AddObject(ById("a").Get());
  pDelete->AddObject(ById("c").Get());
  ASSERT_TRUE(m_pDoc->DoCommand(pDelete, false));
  EXPECT_EQ(Children(), "g,b");
  m_pDoc->OnEditUndo();
  EXPECT_EQ(Save(), strBefore);
  // The second of two equal stops goes, not its earlier twin; undo puts it back in its place.
  TComPtr<VIVectorObject> gradient = ById("g");
  TComPtr<VIVectorObject> second;
  gradient->GetChildAt(second, 1);
  auto* pSimple = new CCmdVectorSimpleObjectDelete;
  pSimple->SetObject(second.Get());
  pSimple->SetParent(gradient.Get());
  ASSERT_TRUE(m_pDoc->DoCommand(pSimple, false));
  TComPtr<VIVectorObject> first;
  // Once the second stop is gone, index 1 holds what was the third. Pointers are compared here and
  // after the undo because the first two stops are written alike, and text could not tell which of
  // them went.
  gradient->GetChildAt(first, 1);
  EXPECT_EQ(gradient->GetChildCount(), 2);
  EXPECT_NE(first.Get(), second.Get());
  m_pDoc->OnEditUndo();
  TComPtr<VIVectorObject> back;
  gradient->GetChildAt(back, 1);
  EXPECT_EQ(back.Get(), second.Get());
  // An element that is no child of the parent.
  auto* pStray = new CCmdVectorSimpleObjectDelete;
  pStray->SetObject(ById("a").Get());
  pStray->SetParent(gradient.Get());
  // RunCommand gives the result code itself, where DoCommand gives only success or failure. The
  // rect a is a child of the root and not of the gradient, hence 101.
  EXPECT_EQ(m_pDoc->RunCommand(pStray, true, false), 101);
}

TEST_F(CommandTest, ClicksAndMarqueesSelect) {
  Load(Svg("<rect id=\"a\" x=\"0\" y=\"0\" width=\"10\" height=\"10\"/>"
           "<g id=\"g\"><rect id=\"inner\" x=\"20\" y=\"0\" width=\"10\" height=\"10\"/></g>"
           "<rect id=\"far\" x=\"100\" y=\"50\" width=\"10\" height=\"10\"/>"));
  // Without x2 and y2 the rectangle shrinks to a point, which is a click; with them it is a
  // marquee. A negative x2 or y2 counts as not given, so a marquee may start at -1 but not end
  // there. SKRECT is filled in the order top, left, right, bottom, so y comes before x.
  auto run = [&](double x, double y, bool bAdd, bool bRemove, double x2 = -1, double y2 = -1) {
    auto* pSelect = new CCmdVectorShapeSelect;
    pSelect->SetRect(SKRECT{y, x, x2 < 0 ? x : x2, y2 < 0 ? y : y2});
    pSelect->m_bAdd = bAdd;
    pSelect->m_bRemove = bRemove;
    return m_pDoc->RunCommand(pSelect, true, false);
  };
  const struct {
    double x, y;
    bool bAdd, bRemove;
    int nResult;
    const char* pszSelection;
  } clicks[] = {
      {5, 5, false, false, 0, "a"},        {25, 5, true, false, 0, "a,g"},  {5, 5, false, true, 0, "g"},
      {25, 5, true, true, 0, "inner"},     {5, 5, false, false, 0, "a"},    {5, 5, false, false, 100, "a"},
      {150, 90, false, false, 0, ""},      {150, 90, false, false, 100, ""},
  };
  for (const auto& c : clicks) {
    EXPECT_EQ(run(c.x, c.y, c.bAdd, c.bRemove), c.nResult) << c.x << "," << c.y;
    EXPECT_EQ(SelectionIds(*m_pDoc), c.pszSelection) << c.x << "," << c.y;
  }
  // A marquee takes the top-level elements wholly inside; undo brings back the selection.
  EXPECT_EQ(run(-1, -1, false, false, 40, 20), 0);
  EXPECT_EQ(SelectionIds(*m_pDoc), "a,g");
  m_pDoc->OnEditUndo();
  EXPECT_EQ(SelectionIds(*m_pDoc), "");
  // A change of selection goes through undo but does not count as a change of the drawing.
  EXPECT_FALSE(m_pDoc->IsModified());
  // A marquee round nothing that clears a selection is a change.
  run(-1, -1, false, false, 40, 20);
  // The result is 0 and not 100, because a and g were selected before and the empty marquee drops
  // them.
  EXPECT_EQ(run(150, 0, false, false, 190, 40), 0);
  EXPECT_EQ(SelectionIds(*m_pDoc), "");
}

// A selection made by the command starts over with the scale handles (mode 1) and the rotation
// centre back at the middle of the box, whatever the previous selection had.
TEST_F(CommandTest, ASelectionStartsWithScaleHandlesAndNoRotationCentre) {
  Load(Svg("<rect id=\"a\" width=\"10\" height=\"10\"/><rect id=\"b\" x=\"50\" width=\"10\" height=\"10\"/>"));
  TComPtr<VIVectorShapeSelect> select;
  // The selection is itself an object of the drawing, and its handle mode and rotation centre are
  // reached through this second interface.
  select.QueryFrom(m_pDoc->GetSelection());
  ASSERT_TRUE(select);
  VVectorDeformControl* pControl = select->GetDeformControl();
  ASSERT_NE(pControl, nullptr);
  const struct {
    double x, y;  // the click
    const char* pszSelection;
  } clicks[] = {{5, 5, "a"}, {55, 5, "b"}, {200, 200, ""}};
  for (const auto& c : clicks) {
    // Each click starts from the state a user may have left behind, rotate handles and a centre at
    // (3, 4), so that a reset which does not happen shows up.
    select->SetHandleMode(2);
    select->SetReferencePoint(3, 4);
    auto* pSelect = new CCmdVectorShapeSelect;
    pSelect->SetRect(SKRECT{c.y, c.x, c.x, c.y});
    ASSERT_EQ(m_pDoc->RunCommand(pSelect, true, false), 0) << c.pszSelection;
    EXPECT_EQ(SelectionIds(*m_pDoc), c.pszSelection);
    EXPECT_EQ(select->GetHandleMode(), 1) << c.pszSelection;
    // In rotate mode a centre the user placed would survive a new frame; a cleared one follows it.
    pControl->SetMode(2);
    pControl->SetBounds(CKPoint{100, 100}, CKPoint{120, 140});
    CKPoint centre;
    pControl->GetCentre(centre);
    // The middle of the frame from (100, 100) to (120, 140) is (110, 120). A centre left over from
    // before the click would still be (3, 4).
    EXPECT_DOUBLE_EQ(centre.x, 110) << c.pszSelection;
    EXPECT_DOUBLE_EQ(centre.y, 120) << c.pszSelection;
  }
}

// Pattern and symbol content is drawn only where it is used: a click over it, plain or for the
// innermost element, selects nothing inside, answers 100 and leaves no history entry; a click
// on a shape that uses the content selects that shape.
TEST_F(CommandTest, AClickOverPatternOrSymbolContentSelectsNothingInside) {
  const char* const kPatternRect =
      "<pattern id=\"p\" width=\"20\" height=\"20\" patternUnits=\"userSpaceOnUse\"><rect id=\"inside\" "
      "width=\"20\" height=\"20\"/></pattern>";
  const struct {
    std::string strBody;
    int nResult;
    const char* pszSelection;
  } cases[] = {
      {kPatternRect, 100, ""},
      {std::string("<defs>") + kPatternRect + "</defs>", 100, ""},
      {"<defs><symbol id=\"s\"><rect id=\"inside\" width=\"20\" height=\"20\"/></symbol></defs>", 100, ""},
      {std::string("<defs>") + kPatternRect + "</defs><rect id=\"user\" width=\"20\" height=\"20\" fill=\"url(#p)\"/>", 0,
       "user"},
  };
  for (const auto& c : cases)
    for (const bool bInnermost : {false, true}) {
      // The drawing is loaded again for each click, so the second click on user does not find it
      // selected by the first.
      Load(Svg(c.strBody));
      auto* pSelect = new CCmdVectorShapeSelect;
      pSelect->SetRect(SKRECT{5, 5, 5, 5});
      // Setting both flags asks for the innermost element under the point.
      pSelect->m_bAdd = pSelect->m_bRemove = bInnermost;
      EXPECT_EQ(m_pDoc->RunCommand(pSelect, true, false), c.nResult) << c.strBody;
      EXPECT_EQ(SelectionIds(*m_pDoc), c.pszSelection) << c.strBody;
      EXPECT_EQ(m_pDoc->CanEditUndo(), c.nResult == 0) << c.strBody;
    }
}

TEST_F(CommandTest, ReplacingAFilterRepointsEveryUse) {
  Load(Svg("<defs><filter id=\"f\"><feGaussianBlur stdDeviation=\"1\"/></filter></defs>"
           "<rect id=\"a\" width=\"5\" height=\"5\" filter=\"url(#f)\"/>"
           "<rect id=\"b\" width=\"5\" height=\"5\" filter=\"url(#f)\"/>"));
  const std::string strBefore = Save();
  TComPtr<VIVectorObject> old = ById("f");
  TComPtr<VIVectorObject> replacement = old->CloneObject();
  // The clone starts with the id f. It needs one of its own, or the text could not show whether a
  // and b were repointed.
  CActionVectorStyleUpdate::SetIdText(replacement.Get(), "f2");
  auto* pReplace = new CCmdVectorReplace(ID_CMD_PROPERTY_SET);
  pReplace->SetObjects(old.Get(), replacement.Get());
  ASSERT_TRUE(m_pDoc->DoCommand(pReplace, false));
  const std::string strAfter = Save();
  // The command is given only the two filters. It finds the elements that refer to the old one by
  // itself, and b is checked below as the second of them.
  EXPECT_EQ(strAfter.find("url(#f)"), std::string::npos) << strAfter;
  EXPECT_NE(strAfter.find("id=\"b\" width=\"5\" height=\"5\" filter=\"url(#f2)\""), std::string::npos) << strAfter;
  m_pDoc->OnEditUndo();
  EXPECT_EQ(Save(), strBefore);
}

TEST_F(CommandTest, UpdateFromSourceSwapsTheTreeAndSelection) {
  Load(Svg(std::string("<rect id=\"a\" width=\"5\" height=\"5\"/>")));
  const std::string strBefore = Save();
  TComPtr<VIVectorObject> a = ById("a");
  // The element goes into the selection directly, without a command, so the update is the one step
  // that the undo below takes back.
  m_pDoc->GetSelection()->AppendChild(a.Get());
  const std::string strNew = Svg("<circle id=\"c\" r=\"3\"/>");
  TComPtr<VIVectorSVGDocument> decoded;
  ASSERT_EQ(0, DecodeSVGBuffer(reinterpret_cast<const unsigned char*>(strNew.data()), static_cast<int>(strNew.size()),
                               &decoded, false, nullptr, "n.svg"));
  auto* pUpdate = new CCmdVectorUpdateSVG;
  pUpdate->SetNewContent(decoded.Get());
  ASSERT_TRUE(m_pDoc->DoCommand(pUpdate, false));
  EXPECT_EQ(Children(), "c");
  // The rect a is no longer in the drawing after the swap, so it must not stay selected.
  EXPECT_EQ(m_pDoc->GetSelectionCount(), 0);
  m_pDoc->OnEditUndo();
  EXPECT_EQ(Save(), strBefore);
  // The command has to remember the selection as well as the old tree, because swapping the tree
  // empties it.
  EXPECT_EQ(SelectionIds(*m_pDoc), "a");
  m_pDoc->OnEditRedo();
  EXPECT_EQ(Children(), "c");
}

TEST_F(CommandTest, ConvertToPathReusesItsPathOnRedo) {
  Load(Svg("<g id=\"g\"><rect id=\"r\" x=\"1\" y=\"2\" width=\"5\" height=\"5\"/></g>"));
  const std::string strBefore = Save();
  auto* pConvert = new CCmdVectorConvertToCurves;
  pConvert->AddObject(ById("r").Get());
  ASSERT_TRUE(m_pDoc->DoCommand(pConvert, false));
  // The path takes the place of the rect inside g, so it is found at the same index path.
  TComPtr<VIVectorObject> path = At({0, 0});
  ASSERT_TRUE(path);
  EXPECT_EQ(path->GetTypeId(), kTypePath);
  m_pDoc->OnEditUndo();
  EXPECT_EQ(Save(), strBefore);
  m_pDoc->OnEditRedo();
  // Pointers are compared: redo brings back the path made by the first run, not a new one that is
  // merely equal.
  EXPECT_EQ(At({0, 0}).Get(), path.Get());
  // A group cannot be converted: nothing changes.
  auto* pGroup = new CCmdVectorConvertToCurves;
  pGroup->AddObject(ById("g").Get());
  // A refusal shows as result 102 from RunCommand, where DoCommand would only have said that it
  // failed.
  EXPECT_EQ(m_pDoc->RunCommand(pGroup, true, false), 102);
}

TEST_F(CommandTest, GroupAndUngroupKeepOrderAndTransforms) {
  Load(Svg("<rect id=\"r0\" width=\"1\" height=\"1\"/><rect id=\"r1\" width=\"1\" height=\"1\"/>"
           "<rect id=\"r2\" width=\"1\" height=\"1\"/><rect id=\"r3\" width=\"1\" height=\"1\"/>"
           "<rect id=\"r4\" width=\"1\" height=\"1\"/>"));
  const std::string strBefore = Save();
  auto* pGroup = new CCmdVectorGroup;
  pGroup->AddObject(ById("r1").Get());
  pGroup->AddObject(ById("r3").Get());
  ASSERT_TRUE(m_pDoc->DoCommand(pGroup, false));
  // The group goes where its topmost member r3 was, so r2, which lay between the two members, is
  // now below it. The members keep their order inside.
  EXPECT_EQ(Children(), "r0,r2,g,r4");
  EXPECT_EQ(Children(At({2}).Get()), "r1,r3");
  m_pDoc->OnEditUndo();
  EXPECT_EQ(Save(), strBefore);

  Load(Svg("<g id=\"g\" transform=\"translate(10, 0)\"><rect id=\"a\" width=\"1\" height=\"1\" "
           "transform=\"rotate(45)\"/><rect id=\"b\" x=\"2\" width=\"1\" height=\"1\"/></g>"));
  const std::string strGrouped = Save();
  auto* pUngroup = new CCmdVectorUngroup;
  pUngroup->AddObject(ById("g").Get());
  ASSERT_TRUE(m_pDoc->DoCommand(pUngroup, false));
  EXPECT_EQ(Children(), "a,b");
  CKRect a, b;
  ASSERT_TRUE(KGetElementBounds(ById("b").Get(), b, 0));
  // The group's translation must pass to its children: b at x 2 has to show at 2 + 10 = 12 once
  // the group is gone.
  EXPECT_DOUBLE_EQ(b.left, 12);
  const std::string strAfter = Save();
  // The group's transform comes before the child's own: translate(10, 0) times rotate(45) has
  // 0.707107, the sine and cosine of 45 degrees, in its first four numbers and an unrotated (10,
  // 0) at the end. In the other order the offset would be turned as well.
  EXPECT_NE(strAfter.find("matrix(0.707107 0.707107 -0.707107 0.707107 10 0)"), std::string::npos) << strAfter;
  EXPECT_EQ(SelectionIds(*m_pDoc), "a,b");
  m_pDoc->OnEditUndo();
  EXPECT_EQ(Save(), strGrouped);
}

TEST_F(CommandTest, DistributeAlignAndSameSizeUndoExactly) {
  Load(Svg("<rect id=\"a\" x=\"0\" y=\"0\" width=\"10\" height=\"10\"/>"
           "<rect id=\"b\" x=\"20\" y=\"50\" width=\"10\" height=\"10\"/>"
           "<rect id=\"c\" x=\"40\" y=\"10\" width=\"20\" height=\"5\"/>"));
  const std::string strBefore = Save();
  // Gives the whole bounds of an element, not just the top edge.
  auto top = [&](const char* pszId) {
    CKRect r;
    KGetElementBounds(ById(pszId).Get(), r, 0);
    return r;
  };
  const struct {
    int nMode;
    const char* pszId;
    double dLeft, dTop;
  } cases[] = {{12, "c", 40, 25}, {12, "b", 20, 50}, {1, "c", 0, 10}, {20, "a", 95, 45}};
  for (const auto& c : cases) {
    auto* pAlign = new CCmdVectorShapeAlign;
    pAlign->m_nMode = c.nMode;
    for (const char* pszId : {"a", "b", "c"}) pAlign->AddObject(ById(pszId).Get());
    ASSERT_TRUE(m_pDoc->DoCommand(pAlign, false));
    EXPECT_DOUBLE_EQ(top(c.pszId).left, c.dLeft) << c.nMode;
    EXPECT_DOUBLE_EQ(top(c.pszId).top, c.dTop) << c.nMode;
    m_pDoc->OnEditUndo();
    EXPECT_EQ(Save(), strBefore) << c.nMode;
  }
  auto* pSize = new CCmdVectorShapeSameSize;
  // In this mode only the width is matched: c goes from 20 wide to the 10 of a, while its left
  // edge and its height of 5 stay.
  pSize->m_nMode = 1;
  for (const char* pszId : {"a", "c"}) pSize->AddObject(ById(pszId).Get());
  ASSERT_TRUE(m_pDoc->DoCommand(pSize, false));
  EXPECT_DOUBLE_EQ(top("c").right - top("c").left, 10);
  EXPECT_DOUBLE_EQ(top("c").left, 40);
  EXPECT_DOUBLE_EQ(top("c").bottom - top("c").top, 5);
  m_pDoc->OnEditUndo();
  EXPECT_EQ(Save(), strBefore);
  // Apply transform bakes a translation and gives back the same attributes on undo.
  Load(Svg("<rect id=\"t\" x=\"0\" y=\"0\" width=\"10\" height=\"10\" transform=\"translate(5, 7)\"/>"));
  const std::string strTransformed = Save();
  auto* pApply = new CCmdVectorApplyTransform;
  pApply->AddObject(ById("t").Get());
  ASSERT_TRUE(m_pDoc->DoCommand(pApply, false));
  // The offset has moved into the rect's own position, so the text has no transform left and the
  // rect still shows at left 5.
  EXPECT_EQ(Save().find("transform"), std::string::npos) << Save();
  EXPECT_DOUBLE_EQ(top("t").left, 5);
  m_pDoc->OnEditUndo();
  EXPECT_EQ(Save(), strTransformed);
}

TEST_F(CommandTest, ArrangeMovesAmongSiblings) {
  Load(Svg("<title>t</title><rect id=\"A\" width=\"1\" height=\"1\"/><rect id=\"B\" width=\"1\" height=\"1\"/>"
           "<rect id=\"C\" width=\"1\" height=\"1\"/><rect id=\"D\" width=\"1\" height=\"1\"/>"));
  const std::string strBefore = Save();
  const struct {
    int nKind;
    std::vector<const char*> ids;
    // The chosen elements move as a block and keep their order. B and C moving up both pass D,
    // giving A,D,B,C. C and D are already last, so moving up leaves the order alone but still
    // succeeds. A single step down does not take A past the title, whereas moving to the bottom
    // puts C and D in front of it.
    const char* pszOrder;
  } cases[] = {{0, {"B", "C"}, "title,A,D,B,C"}, {0, {"C", "D"}, "title,A,B,C,D"}, {1, {"B", "C"}, "title,B,C,A,D"},
               {2, {"B", "D"}, "title,A,C,B,D"}, {3, {"C", "D"}, "C,D,title,A,B"}, {1, {"A"}, "title,A,B,C,D"}};
  for (const auto& c : cases) {
    CCmdVectorShapeArrange* pArrange = nullptr;
    // The kinds are 0 for one step up, 1 for one step down, 2 for the top and 3 for the bottom. Up
    // means later among the siblings, since SVG paints later elements over earlier ones.
    switch (c.nKind) {
      case 0: pArrange = new CCmdVectorShapeMoveUp; break;
      case 1: pArrange = new CCmdVectorShapeMoveDown; break;
      case 2: pArrange = new CCmdVectorShapeToTop; break;
      default: pArrange = new CCmdVectorShapeToBottom; break;
    }
    for (const char* pszId : c.ids) pArrange->AddObject(ById(pszId).Get());
    ASSERT_TRUE(m_pDoc->DoCommand(pArrange, false));
    EXPECT_EQ(Children(), c.pszOrder) << c.nKind;
    // The cases share one drawing, and each expected order starts from title,A,B,C,D.
    m_pDoc->OnEditUndo();
    EXPECT_EQ(Save(), strBefore) << c.nKind;
  }
}

TEST_F(CommandTest, RecordingWritesAnimation) {
  Load(Svg("<rect id=\"r\" width=\"5\" height=\"5\" fill=\"red\"/>"
           "<rect id=\"s\" width=\"5\" height=\"5\" fill=\"red\"><set id=\"k\" attributeName=\"fill\" to=\"red\" "
           "begin=\"5s\"/></rect>"
           "<rect id=\"t\" width=\"5\" height=\"5\"><animate id=\"an\" attributeName=\"x\" from=\"0\" to=\"5\" "
           "dur=\"1s\"/></rect>"));
  const std::string strBefore = Save();
  m_pDoc->SetRecordingAnimation(true);
  // Records a new fill for one element at the given time. The time has to be set before
  // CopyAnimationState, which is where the command takes its recording state from the document.
  auto record = [&](const char* pszId, double dTime, const char* pszFill) {
    m_pDoc->GetAnimationManager().SetCurrentTime(dTime, false);
    auto* pSet = new CCmdVectorPropertySet;
    pSet->CopyAnimationState(m_pDoc.get());
    pSet->AddObject(ById(pszId).Get());
    pSet->AddProperty(FillOf("<rect fill=\"" + std::string(pszFill) + "\"/>", kAttrFill).Get());
    return m_pDoc->DoCommand(pSet, false);
  };
  ASSERT_TRUE(record("r", 2, "blue"));
  TComPtr<VIVectorObject> set = At({0, 0});
  ASSERT_TRUE(set);
  // The rect had no animation of its fill, so the edit is recorded as a set element placed inside
  // it.
  EXPECT_EQ(set->GetTypeId(), kTypeSet);
  m_pDoc->OnEditUndo();
  EXPECT_EQ(Save(), strBefore);
  // Three seconds after the set begins it becomes an animate from the old value to the new.
  ASSERT_TRUE(record("s", 8, "blue"));
  std::string strText = Save();
  // The set begins at 5 s and the edit is made at 8 s, so the change runs for 8 - 5 = 3 s from red
  // to blue. The animate keeps the id k and the begin of the set it replaces.
  EXPECT_NE(strText.find("<animate id=\"k\" attributeName=\"fill\" begin=\"5s\" from=\"rgb(255,0,0)\""),
            std::string::npos) << strText;
  EXPECT_NE(strText.find("to=\"rgb(0,0,255)\" dur=\"3s\""), std::string::npos) << strText;
  m_pDoc->OnEditUndo();
  EXPECT_EQ(Save(), strBefore);
  // Three seconds before: new to old, beginning three seconds earlier.
  ASSERT_TRUE(record("s", 2, "blue"));
  strText = Save();
  // The edit at 2 s comes before the set's 5 s, so the recorded time becomes the begin. The new
  // blue is then the start value, and the set's red is reached 5 - 2 = 3 s later.
  EXPECT_NE(strText.find("begin=\"2s\" to=\"rgb(255,0,0)\""), std::string::npos) << strText;
  EXPECT_NE(strText.find("from=\"rgb(0,0,255)\" dur=\"3s\""), std::string::npos) << strText;
  m_pDoc->OnEditUndo();
  EXPECT_EQ(Save(), strBefore);
  // An animation's own attribute is set plainly.
  ASSERT_TRUE(record("an", 2, "blue"));
  // The target is an animate element. Although recording is on, it must not get an animation as a
  // child of its own.
  EXPECT_EQ(ById("an")->GetChildCount(), 0);
  m_pDoc->OnEditUndo();
  EXPECT_EQ(Save(), strBefore);
}

// Recorded on an attribute the element lacks, the edit adds the animation alone: the element
// keeps no value of its own, and the animation shows the new value from its time on.
TEST_F(CommandTest, RecordingAnAttributeTheElementLacksAddsOnlyTheAnimation) {
  Load(Svg("<rect id=\"r\" width=\"5\" height=\"5\"/>"));
  m_pDoc->SetRecordingAnimation(true);
  m_pDoc->GetAnimationManager().SetCurrentTime(2, false);
  auto* pSet = new CCmdVectorPropertySet;
  pSet->CopyAnimationState(m_pDoc.get());
  pSet->AddObject(ById("r").Get());
  // The fragment also sets fill-opacity, but only the fill is taken from it; the opacity comes
  // from the next fragment.
  pSet->AddProperty(FillOf("<rect fill=\"blue\" fill-opacity=\"0.5\"/>", kAttrFill).Get());
  pSet->AddProperty(FillOf("<rect fill-opacity=\"0.5\"/>", kAttrFillOpacity).Get());
  ASSERT_TRUE(m_pDoc->DoCommand(pSet, false));
  const std::string strText = Save();
  // Both searches must give the same position, so the first rect tag in the text is exactly this
  // one, closed right after height. A fill written as an attribute or as style would break the
  // match.
  EXPECT_EQ(strText.find("<rect id=\"r\" width=\"5\" height=\"5\">"), strText.find("<rect")) << strText;
  EXPECT_NE(strText.find("attributeName=\"fill\""), std::string::npos) << strText;
  EXPECT_NE(strText.find("attributeName=\"fill-opacity\""), std::string::npos) << strText;
  for (int nId : {kAttrFill, kAttrFillOpacity})
    EXPECT_FALSE(ById("r")->FindProperty(nId, kPropertyKindAttribute) || ById("r")->FindProperty(nId, kPropertyKindStyle)) << nId;
  // At 2 s the set values show; at 0 s nothing does.
  TComPtr<VIVectorRealValue> opacity = KQueryCurrentValue<VIVectorRealValue>(ById("r")->FindProperty(kAttrFillOpacity, kPropertyKindAll).Get());
  ASSERT_TRUE(opacity);
  EXPECT_DOUBLE_EQ(opacity->GetValue(), 0.5);
  m_pDoc->GetAnimationManager().SetCurrentTime(0, false);
  // The animations are applied again after the time is changed, so the check below sees the
  // element as it is at 0 s, before the recorded values begin.
  m_pDoc->ReapplyAnimations();
  EXPECT_FALSE(ById("r")->FindProperty(kAttrFillOpacity, kPropertyKindAll));
}

TEST_F(CommandTest, APatternFromThePickersGoesIntoDefsWithTheFill) {
  Load(Svg("<rect id=\"a\" width=\"10\" height=\"10\"/>"));
  const std::string strBefore = Save();
  TComPtr<VIVectorObject> pattern =
      Fragment("<pattern id=\"dots\" width=\"10\" height=\"10\"><circle cx=\"5\" cy=\"5\" r=\"3\"/></pattern>");
  auto* pSet = new CCmdVectorPropertySet;
  pSet->AddObject(ById("a").Get());
  // The paint property carries the pattern object itself, which is how the command can bring into
  // the drawing a pattern that it does not have yet.
  pSet->AddProperty(CVectorPropertyUtility().MakePatternPaintProperty(kAttrFill, pattern.Get()).Get());
  ASSERT_TRUE(m_pDoc->DoCommand(pSet, false));
  // The drawing had no defs. The one command adds defs, pattern and fill together, so a single
  // undo has to take all three away.
  EXPECT_EQ("defs,a", Children());
  EXPECT_EQ("dots", Children(At({0}).Get()));
  const std::string strSaved = Save();
  m_pDoc->OnEditUndo();
  EXPECT_EQ(strBefore, Save());
  m_pDoc->OnEditRedo();
  EXPECT_EQ(strSaved, Save());
  Load(strSaved);
  EXPECT_EQ(strSaved, Save()) << "the fill reads back with its pattern";
}

// A shape whose pattern was deleted still holds it; a later change of the shape that brings the
// pattern back in under a new name gives it its own name again when undone.
TEST_F(CommandTest, UndoGivesBackTheIdOfAnElementBroughtBackUnderANewName) {
  Load(Svg("<defs><pattern id=\"dots\" width=\"4\" height=\"4\"/></defs>"
           "<rect id=\"a\" width=\"10\" height=\"10\" fill=\"url(#dots)\"/>"));
  // The defs element is held here because it serves as the parent for both the delete and the
  // create below.
  TComPtr<VIVectorObject> defs = At({0});
  auto* pDelete = new CCmdVectorSimpleObjectDelete;
  pDelete->SetObject(ById("dots").Get());
  pDelete->SetParent(defs.Get());
  ASSERT_TRUE(m_pDoc->DoCommand(pDelete, false));
  // Another pattern takes the name.
  TComPtr<VIVectorObject> other = Fragment("<pattern id=\"dots\" width=\"8\" height=\"8\"/>");
  auto* pCreate = new CCmdVectorObjectCreate;
  pCreate->AddObject(other.Get());
  pCreate->SetParent(defs.Get());
  ASSERT_TRUE(m_pDoc->DoCommand(pCreate, false));
  const std::string strBefore = Save();
  // The fill of a still reads url(#dots), yet it means the deleted pattern of 4 by 4 and not the
  // new one of 8 by 8 that now has the id in the drawing.
  ASSERT_NE(strBefore.find("fill=\"url(#dots)\""), std::string::npos) << strBefore;
  auto* pSet = new CCmdVectorPropertySet;
  pSet->AddObject(ById("a").Get());
  // Only the stroke is changed, but the command also sees to the fill that a already has. The
  // deleted pattern goes back into the drawing, and as dots is taken it needs another id.
  pSet->AddProperty(CVectorPropertyUtility().MakePaintColorProperty(kAttrStroke, RGB(1, 2, 3)).Get());
  ASSERT_TRUE(m_pDoc->DoCommand(pSet, false));
  const std::string strAfter = Save();
  // Two rounds show that the id is given back and changed again each time, and not just on the
  // first undo and redo.
  for (int i = 0; i < 2; ++i) {
    m_pDoc->OnEditUndo();
    EXPECT_EQ(strBefore, Save());
    m_pDoc->OnEditRedo();
    EXPECT_EQ(strAfter, Save());
  }
}

}  // namespace CommandEditTest_cpp
