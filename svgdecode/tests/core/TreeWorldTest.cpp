// The render world, its default style table and matrix stack, and the engine base and factory.

#include <utility>

#include "svgdecode/base/AttributeNames.h"
#include "svgdecode/core/SVectorStyleTable.h"
#include "svgdecode/core/VVectorRenderEngineFactory.h"
#include "svgdecode/values/CVectorLengthValue.h"
#include "svgdecode/values/CVectorPaintStyleValue.h"
#include "svgdecode/values/CVectorStringValue.h"
#include "svgdecode/values/VIVectorRealValue.h"
#include "TreeTestSupport.h"

namespace TreeWorldTest_cpp {

using namespace tree_test;

namespace {

using TreeWorld = TreeTest;

// These tests fix who owns and shares what among render worlds, their style tables, engines and
// engine factories. New worlds point at one common set of default style properties, which can be
// destroyed and is then rebuilt for the next world. Engines delete a world only when told they own
// it, and destroying the default factory also clears the current one if both are the same object.
// Style numbers are read through a helper that answers -1 for a slot without a real value, so a
// missing default fails the comparison.
double RealIn(const SVectorStyleTable& table, int nSlot) {
  TComPtr<VIVectorRealValue> real = KQueryPropertyValue<VIVectorRealValue>(table.pSlots[nSlot]);
  return real ? real->GetValue() : -1;
}

TEST_F(TreeWorld, NewWorldsShareTheDefaultStyle) {
  CVectorKelmWorld world;
  const SVectorStyleTable& table = world.GetStyleTable();
  EXPECT_EQ(table.pSlots[kStyleFontSize]->GetId(), 65);
  EXPECT_DOUBLE_EQ(RealIn(table, kStyleFontSize), 12);
  // These four slots name no attribute, so they stay null, and the loop over all slots further
  // down skips them.
  for (int nSlot = 27; nSlot <= 30; ++nSlot) EXPECT_EQ(table.pSlots[nSlot], nullptr) << nSlot;
  for (int nSlot : {kStyleStrokeOpacity, kStyleFillOpacity, kStyleOpacity, kStyleStopOpacity})
    EXPECT_DOUBLE_EQ(RealIn(table, nSlot), 1) << nSlot;
  EXPECT_DOUBLE_EQ(RealIn(table, kStyleStrokeMiterLimit), 4);
  CKLength width;
  KQueryPropertyValue<VIVectorLengthValue>(table.pSlots[kStyleStrokeWidth])->GetLength(width);
  EXPECT_EQ(width, CKLength(1, 0));
  EXPECT_EQ(KQueryPropertyValue<VIVectorStringValue>(table.pSlots[kStyleFontFamily])->GetString(),
            "Arial");
  TComPtr<VIVectorPaintStyleValue> fill =
      KQueryPropertyValue<VIVectorPaintStyleValue>(table.pSlots[kStyleFill]);
  ASSERT_TRUE(fill);
  EXPECT_NE(fill->GetPaint(), nullptr);
  // Every slot that names an attribute holds that attribute's property.
  for (int nSlot = 0; nSlot < kStyleSlotCount; ++nSlot) {
    // An attribute id of 0 marks a slot that stands for no attribute.
    if (KStyleSlotAttribute(nSlot) == 0) continue;
    ASSERT_NE(table.pSlots[nSlot], nullptr) << nSlot;
    EXPECT_EQ(table.pSlots[nSlot]->GetId(), KStyleSlotAttribute(nSlot));
  }
  // The pointers are compared, not the values: the second world must hold the very same property
  // objects.
  CVectorKelmWorld second;
  for (int nSlot = 0; nSlot < kStyleSlotCount; ++nSlot)
    EXPECT_EQ(second.GetStyleTable().pSlots[nSlot], table.pSlots[nSlot]);
}

TEST_F(TreeWorld, DestroyingTheDefaultsReleasesThemAndTheNextWorldRebuilds) {
  TComPtr<VIVectorProperty> fontSize;
  fontSize = GetDefaultStyleTable()->pSlots[kStyleFontSize];
  // One reference belongs to the default table and one to this test.
  ASSERT_EQ(fontSize->GetReferenceCount(), 2);
  DestroyDefaultProperties();
  // The reference kept here holds the old object alive, so its address cannot be reused and the
  // pointer comparison below really proves a rebuild.
  EXPECT_EQ(fontSize->GetReferenceCount(), 1);
  CVectorKelmWorld world;
  EXPECT_NE(world.GetStyleTable().pSlots[kStyleFontSize], fontSize.Get());
  EXPECT_DOUBLE_EQ(RealIn(world.GetStyleTable(), kStyleFontSize), 12);
}

TEST_F(TreeWorld, PushMultipliesOntoTheTop) {
  CVectorMatrixStack stack;
  CKMatrix3x3 m1, m2;
  m1.Translate(10, 0);
  m2.Scale(2, 2);
  EXPECT_TRUE(stack.GetCurrent().IsIdentity());
  stack.Push(m1);
  stack.Push(m2);
  // Scaling takes (1, 1) to (2, 2), and the translation then gives (12, 2). The other order would
  // give (22, 2).
  const CKPoint p = Map(*stack.GetTop(), 1, 1);  // M1 x M2: scale first
  EXPECT_DOUBLE_EQ(p.x, 12);
  EXPECT_DOUBLE_EQ(p.y, 2);
  stack.Pop();
  EXPECT_TRUE(SameMatrix(stack.GetCurrent(), m1));
  stack.Pop();
  EXPECT_TRUE(stack.IsEmpty());
  stack.Pop();  // popping an empty stack does nothing
  EXPECT_EQ(stack.GetTop(), nullptr);
}

// Counts its own destructions in an integer of the caller, which must outlive the world.
class CCountedWorld : public CVectorKelmWorld {
 public:
  explicit CCountedWorld(int& nDeleted) : m_nDeleted(nDeleted) {}
  ~CCountedWorld() override { ++m_nDeleted; }

 private:
  int& m_nDeleted;
};

TEST_F(TreeWorld, EnginesDeleteOnlyWorldsTheyOwn) {
  int nDeleted = 0;
  delete new CRecordingEngine(new CCountedWorld(nDeleted), true);
  EXPECT_EQ(nDeleted, 1);
  // Lives on the stack, so an engine that deleted it would corrupt memory. Its own destructor runs
  // after the last check and does not disturb the counts.
  CCountedWorld borrowed(nDeleted);
  {
    CRecordingEngine engine(&borrowed, false);
    // The old world was borrowed and stays. The new one is owned and goes with the engine at the
    // end of the block, which makes the count 2.
    engine.SetWorld(new CCountedWorld(nDeleted), true);  // nothing to delete yet
    EXPECT_EQ(nDeleted, 1);
  }
  EXPECT_EQ(nDeleted, 2);
  CRecordingEngine own;
  EXPECT_NE(own.GetWorld(), nullptr);
  EXPECT_TRUE(own.IsDrawingPass());
}

TEST_F(TreeWorld, DestroyingTheDefaultFactoryNeverLeavesTheCurrentOneDangling) {
  auto* pFactory = new CRecordingFactory;
  SetDefaultRenderEngineFactory(pFactory);
  // One object now plays both roles, so destroying the default has to clear both pointers.
  SetRenderEngineFactory(pFactory);
  DestroyDefaultRenderEngineFactory();
  EXPECT_EQ(GetDefaultRenderEngineFactory(), nullptr);
  EXPECT_EQ(GetRenderEngineFactory(), nullptr);
  CRecordingFactory other;
  SetDefaultRenderEngineFactory(new CRecordingFactory);
  SetRenderEngineFactory(&other);
  DestroyDefaultRenderEngineFactory();
  EXPECT_EQ(GetRenderEngineFactory(), &other);
  // The other factory is a local, so the global pointer must be cleared before it goes out of
  // scope.
  SetRenderEngineFactory(nullptr);
}

TEST(StyleSlots, EachStylingAttributeFindsItsSlotAndNoOtherIdFindsOne) {
  const std::pair<int, int> known[] = {{kAttrStrokeWidth, kStyleStrokeWidth}, {kAttrFill, kStyleFill},
                                       {kAttrFontSize, kStyleFontSize}, {kAttrColor, kStyleColor}};
  for (const auto& [nId, nSlot] : known) EXPECT_EQ(KStyleSlotOfAttribute(nId), nSlot) << nId;
  int nMapped = 0;
  // The scan includes negative ids and 0. If 0 were mapped to a reserved slot, the round trip
  // would still pass, as that slot's attribute is 0 too, but the count of 28 would catch it.
  for (int nId = -2; nId < 1200; ++nId) {
    const int nSlot = KStyleSlotOfAttribute(nId);
    if (nSlot < 0) continue;
    ++nMapped;
    EXPECT_EQ(KStyleSlotAttribute(nSlot), nId) << nId;
  }
  // The reverse direction finds what the scan can miss, such as two slots that name the same
  // attribute.
  for (int nSlot = 0; nSlot < kStyleSlotCount; ++nSlot) {
    if (KStyleSlotAttribute(nSlot) != 0) {
      EXPECT_EQ(KStyleSlotOfAttribute(KStyleSlotAttribute(nSlot)), nSlot);
    }
  }
  EXPECT_EQ(nMapped, 28);  // every slot but the four reserved ones
}

}  // namespace

}  // namespace TreeWorldTest_cpp
