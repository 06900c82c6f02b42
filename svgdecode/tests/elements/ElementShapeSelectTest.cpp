// The selection element: bounds and drawing of the selected objects where they appear in the
// document, objects inside defs left out, and the handle operations that reach its control.

#include <string>
#include <vector>

#include "geometry/CKDeformOp.h"
#include "svgdecode/elements/CVectorShapeSelect.h"
#include "svgdecode/tests/DecodeTestSupport.h"
#include "svgdecode/tests/elements/ShapeTestSupport.h"

namespace ElementShapeSelectTest_cpp {

namespace {

using shape_test::CShapeEngine;

// Records every call it receives and answers fixed values.
class CControlDouble : public VVectorDeformControl {
 public:
  explicit CControlDouble(std::vector<std::string>* pCalls, bool* pDeleted)
      : m_pCalls(pCalls), m_pDeleted(pDeleted) {}
  ~CControlDouble() override { *m_pDeleted = true; }
  void Draw(VViewPort*, CDC*) override { m_pCalls->push_back("Draw"); }
  int SetBounds(const CKPoint& a, const CKPoint& b) override {
    // Coordinates are cut to whole numbers so the text is predictable, 10.0 becoming "10". A
    // difference in the fraction does not show, so use whole coordinates in tests that compare
    // this text.
    m_pCalls->push_back("SetBounds " + std::to_string(int(a.x)) + "," + std::to_string(int(a.y)) + " " +
                        std::to_string(int(b.x)) + "," + std::to_string(int(b.y)));
    return 0;
  }
  bool SetHandleCursor(VViewPort*, POINT, bool bFlag) override {
    m_pCalls->push_back(bFlag ? "SetHandleCursor true" : "SetHandleCursor false");
    return true;
  }
  int Track(VViewPort*, VVectorRenderEngine*, POINT, int, bool bFlag, const CKMatrix3x3*, CKPoint*,
            int* pResult) override {
    // The word "target" is added only if SetTarget has already supplied an object, so the entry
    // also proves that the target was set before tracking began.
    m_pCalls->push_back(std::string("Track ") + (bFlag ? "true" : "false") + (m_pTarget ? " target" : ""));
    *pResult = 3;
    // Differs from the 3 stored in pResult, so a test can tell whether the return value and the
    // result were passed on separately or mixed up.
    return 7;
  }
  int HitTest(VViewPort*, POINT) override { return 5; }
  // Mode 1 becomes 2 and every other mode becomes 1. The control starts in mode 1, so a single
  // toggle gives 2.
  int ToggleMode() override { return m_nMode = m_nMode == 1 ? 2 : 1; }
  void SetMode(int nMode) override { m_nMode = nMode; }
  int GetMode() override { return m_nMode; }
  void SetCentre(double x, double y) override { m_centre = {x, y}; }
  void ResetCentre() override { m_pCalls->push_back("ResetCentre"); }
  void GetCentre(CKPoint& c) override { c = m_centre; }
  void GetDeformOp(CKDeformOp& op) override { op.SetTranslate(1, 2); }
  void SetDocument(CSorvaleDoc*) override {}
  void SetTarget(VIVectorTransformableObject* pTarget) override { m_pTarget = pTarget; }
  // Reports no stamp until a test sets m_bStamped, so caching of the bounds stays out of the tests
  // that do not ask for it.
  bool ReadDrawingStamp(SDrawingStamp& stamp) override {
    stamp = m_stamp;
    return m_bStamped;
  }

  SDrawingStamp m_stamp;
  bool m_bStamped = false;

 private:
  std::vector<std::string>* m_pCalls;
  bool* m_pDeleted;
  VIVectorTransformableObject* m_pTarget = nullptr;
  int m_nMode = 1;
  CKPoint m_centre;
};

class ShapeSelect : public ::testing::Test {
 protected:
  void SetUp() override {
    // Three rects: one plain, one moved by its group, one inside defs. The index paths used below
    // follow this order, so an element inserted earlier would shift them.
    m_doc = decode_test::DecodeSvg(
        "<svg xmlns='http://www.w3.org/2000/svg'>"
        "<rect x='10' y='20' width='30' height='40'/>"
        "<g transform='translate(100,0)'><rect x='0' y='0' width='10' height='10'/></g>"
        "<g transform='translate(5,5)'><defs><rect x='500' y='500' width='10' height='10'/></defs></g>"
        "</svg>");
    ASSERT_TRUE(m_doc.root);
    m_svg = decode_test::RootSvg(m_doc);
    m_plain = decode_test::ChildAt(m_svg.Get(), {0});
    m_grouped = decode_test::ChildAt(m_svg.Get(), {1, 0});
    m_defined = decode_test::ChildAt(m_svg.Get(), {2, 0, 0});
    ASSERT_TRUE(m_plain && m_grouped && m_defined);
    // The selection is created on its own and never appended to the document; it only refers to
    // objects that live there.
    m_select = shape_test::Make(kTypeShapeSelect);
    // A second reference to the same object through another interface. The selection is destroyed
    // only after both m_select and m_shapeSelect let go.
    m_shapeSelect = shape_test::As<VIVectorShapeSelect>(m_select.Get());
    ASSERT_TRUE(m_shapeSelect);
  }
  VIVectorRender* Render() { return shape_test::As<VIVectorRender>(m_select.Get()).Get(); }

  decode_test::SDecoded m_doc;
  TComPtr<VIVectorObject> m_svg, m_plain, m_grouped, m_defined, m_select;
  TComPtr<VIVectorShapeSelect> m_shapeSelect;
};

TEST_F(ShapeSelect, BoundsCoverTheSelectionWhereItAppears) {
  CShapeEngine engine;
  CKRect r;
  EXPECT_FALSE(Render()->GetBounds(r, &engine, 2, 0)) << "empty selection";
  m_select->AppendChild(m_plain.Get());
  m_select->AppendChild(m_grouped.Get());
  m_select->AppendChild(m_defined.Get());
  // The plain rect spans 10,20 to 40,60 and the grouped one 100,0 to 110,10, which join to 10,0 to
  // 110,60. If the rect inside defs counted, the right edge would be 515.
  ASSERT_TRUE(Render()->GetBounds(r, &engine, 2, 0));
  EXPECT_DOUBLE_EQ(r.left, 10);
  EXPECT_DOUBLE_EQ(r.top, 0);
  EXPECT_DOUBLE_EQ(r.right, 110);
  EXPECT_DOUBLE_EQ(r.bottom, 60);
  // The selected objects stay children of their own parents.
  TComPtr<VIVectorObject> parent;
  m_grouped->GetParent(parent);
  EXPECT_NE(parent.Get(), m_select.Get());
  // Measuring the grouped rect involves its group's translation. The engine's matrix has to be
  // back at the identity afterwards, or whatever is drawn next would be displaced.
  EXPECT_TRUE(engine.GetWorld()->GetMatrixStack().GetCurrent().IsIdentity());
}

TEST_F(ShapeSelect, DrawsEachObjectInPlaceAndMovedByTheExtraMatrix) {
  m_select->AppendChild(m_grouped.Get());
  m_select->AppendChild(m_defined.Get());
  CShapeEngine engine;
  EXPECT_EQ(m_shapeSelect->RenderSelection(&engine, 0, 1, nullptr), 0);
  ASSERT_EQ(engine.outlines.size(), 1u) << "the object inside defs is not drawn";
  // The rect's own x is 0. The 100 comes from the group above it, which is applied although only
  // the rect was selected.
  EXPECT_DOUBLE_EQ(engine.outlines[0].Extent().left, 100);
  CKMatrix3x3 shift;
  shift.Translate(0, 50);
  // The engine adds to its list on every render, so the first drawing is removed before the second
  // is counted.
  engine.outlines.clear();
  m_shapeSelect->RenderSelection(&engine, 0, 1, &shift);
  ASSERT_EQ(engine.outlines.size(), 1u);
  EXPECT_DOUBLE_EQ(engine.outlines[0].Extent().left, 100);
  // The extra matrix comes on top of the group's: the left edge stays at 100 while the top moves
  // from 0 to 50.
  EXPECT_DOUBLE_EQ(engine.outlines[0].Extent().top, 50);
}

// Measuring strokes every selected path, so the selection measures once for each stamp of the
// drawing its control reads: a rect changed behind an unchanged stamp keeps the old bounds, a
// new stamp (an edit), another selection or other flags measure again, and without a stamp
// every call measures.
TEST_F(ShapeSelect, BoundsAreMeasuredOncePerDrawingStamp) {
  std::vector<std::string> calls;
  bool bDeleted = false;
  // The selection owns the control once it is set; the raw pointer is kept to change the stamp
  // while the test runs.
  auto* pControl = new CControlDouble(&calls, &bDeleted);
  m_shapeSelect->SetDeformControl(pControl);
  pControl->m_bStamped = true;
  pControl->m_stamp.nChanges = 1;
  m_select->AppendChild(m_plain.Get());
  // Changes the rect's geometry directly and leaves the stamp alone, which is how the test makes
  // the cached bounds stale. The left edge stays at 10, so the right edge is 10 + dWidth.
  auto setWidth = [&](double dWidth) {
    CKRect r(SKRECT{.top = 20, .left = 10, .right = 10 + dWidth, .bottom = 60});
    shape_test::As<VIVectorRect>(m_plain.Get())->SetGeometry(&r, 0, 0, nullptr, nullptr);
  };
  // A new engine for every call means that an old value can only have been kept by the selection
  // itself. -1 stands for no bounds.
  auto right = [&](int nFlags = 0) {
    CShapeEngine engine;
    CKRect r;
    return Render()->GetBounds(r, &engine, 2, nFlags) ? r.right : -1.0;
  };
  EXPECT_DOUBLE_EQ(right(), 40);
  setWidth(50);
  EXPECT_DOUBLE_EQ(right(), 40) << "same stamp: measured once";
  // 10 + 50 = 60 is the true right edge; only the call with the earlier flags still answers 40.
  EXPECT_DOUBLE_EQ(right(1), 60) << "other flags measure";
  pControl->m_stamp.nChanges = 2;
  EXPECT_DOUBLE_EQ(right(), 60) << "an edit changes the stamp";
  m_select->AppendChild(m_grouped.Get());
  // The stamp is still 2, so the added object alone must cause the new measurement. The grouped
  // rect ends at 110, beyond the plain one's 60.
  EXPECT_DOUBLE_EQ(right(), 110) << "another selection";
  // Wide enough to pass the grouped rect's 110; a smaller width would not change the joined bounds
  // and the check would prove nothing.
  setWidth(200);
  pControl->m_bStamped = false;
  EXPECT_DOUBLE_EQ(right(), 210) << "no stamp: measured each time";
  setWidth(300);
  EXPECT_DOUBLE_EQ(right(), 310);
}

TEST_F(ShapeSelect, HaveCommonParent) {
  // An empty selection has no common parent, while a single object always shares its parent with
  // itself. The third check fails because one rect sits in the group and the other directly in the
  // svg element.
  EXPECT_FALSE(m_shapeSelect->HaveCommonParent());
  m_select->AppendChild(m_grouped.Get());
  EXPECT_TRUE(m_shapeSelect->HaveCommonParent());
  m_select->AppendChild(m_plain.Get());
  EXPECT_FALSE(m_shapeSelect->HaveCommonParent());
}

TEST_F(ShapeSelect, ForwardsHandleOperationsToItsControl) {
  std::vector<std::string> calls;
  bool bDeleted = false;
  m_shapeSelect->SetDeformControl(new CControlDouble(&calls, &bDeleted));
  CShapeEngine engine;
  // With nothing selected the control still gets its bounds, all zero, but is not asked to draw.
  // The first entry of the expected list records this.
  m_shapeSelect->DrawSelectionHandles(nullptr, nullptr, &engine);
  m_select->AppendChild(m_plain.Get());
  m_shapeSelect->DrawSelectionHandles(nullptr, nullptr, &engine);
  EXPECT_TRUE(m_shapeSelect->SetHandleCursor(nullptr, POINT{0, 0}));
  int nResult = 0;
  EXPECT_EQ(m_shapeSelect->TrackHandles(nullptr, &engine, POINT{0, 0}, 0, nullptr, nullptr, &nResult), 7);
  EXPECT_EQ(nResult, 3);
  EXPECT_EQ(m_shapeSelect->HitTestHandle(nullptr, POINT{0, 0}), 5);
  m_shapeSelect->ToggleHandleMode();
  EXPECT_EQ(m_shapeSelect->GetHandleMode(), 2);
  m_shapeSelect->SetReferencePoint(3, 4);
  CKPoint centre;
  m_shapeSelect->GetReferencePoint(centre);
  EXPECT_EQ(centre.x, 3);
  EXPECT_EQ(centre.y, 4);
  m_shapeSelect->ClearReferencePoint();
  CKDeformOp op;
  m_shapeSelect->GetTrackState(op);
  EXPECT_EQ(op.GetKind(), CKDeformOp::kKindTranslate);
  // Hit testing, the mode and the reference point leave no entry, because the double answers them
  // without recording; their results are checked above instead.
  const std::vector<std::string> expected = {"SetBounds 0,0 0,0", "SetBounds 10,20 40,60", "Draw",
                                             "SetHandleCursor true", "Track true target", "ResetCentre"};
  EXPECT_EQ(calls, expected);
  // Both references have to go, since either one alone keeps the selection, and with it the
  // control, alive.
  m_select.Release();
  m_shapeSelect.Release();
  EXPECT_TRUE(bDeleted) << "the selection owns its control";
}

TEST_F(ShapeSelect, CloneSelectsTheSameObjectsWithoutAControl) {
  std::vector<std::string> calls;
  bool bDeleted = false;
  m_shapeSelect->SetDeformControl(new CControlDouble(&calls, &bDeleted));
  m_select->AppendChild(m_plain.Get());
  TComPtr<VIVectorUnknown> copy;
  copy.Attach(m_select->Clone());
  TComPtr<VIVectorObject> clone = shape_test::As<VIVectorObject>(copy.Get());
  ASSERT_TRUE(clone);
  EXPECT_EQ(clone->GetTypeId(), kTypeShapeSelect);
  ASSERT_EQ(clone->GetChildCount(), 1);
  TComPtr<VIVectorObject> child;
  clone->GetChildAt(child, 0);
  // The same pointer, not an equal object: cloning a selection copies the list of what is selected
  // and leaves the shapes themselves uncopied.
  EXPECT_EQ(child.Get(), m_plain.Get());
  auto cloneSelect = shape_test::As<VIVectorShapeSelect>(clone.Get());
  EXPECT_EQ(cloneSelect->GetDeformControl(), nullptr);
  EXPECT_FALSE(cloneSelect->SetHandleCursor(nullptr, POINT{0, 0}));
  EXPECT_EQ(cloneSelect->HitTestHandle(nullptr, POINT{0, 0}), -1);
  // Starts at 9 so that the 0 checked below proves TrackHandles wrote the result even without a
  // control.
  int nResult = 9;
  EXPECT_EQ(cloneSelect->TrackHandles(nullptr, nullptr, POINT{0, 0}, 0, nullptr, nullptr, &nResult), 0);
  EXPECT_EQ(nResult, 0);
  // Starts at values no call here supplies. Unlike TrackHandles, GetReferencePoint leaves its
  // argument untouched when there is no control, so 7 survives.
  CKPoint centre{7, 8};
  cloneSelect->ToggleHandleMode();
  cloneSelect->SetHandleMode(2);
  cloneSelect->SetReferencePoint(1, 1);
  cloneSelect->ClearReferencePoint();
  cloneSelect->GetReferencePoint(centre);
  // Without a control there is nowhere to keep a mode, so the toggle and the explicit 2 above are
  // dropped and 0 is returned.
  EXPECT_EQ(cloneSelect->GetHandleMode(), 0);
  EXPECT_EQ(centre.x, 7);
  EXPECT_TRUE(calls.empty()) << "nothing reached the original's control";
}

}  // namespace

}  // namespace ElementShapeSelectTest_cpp
