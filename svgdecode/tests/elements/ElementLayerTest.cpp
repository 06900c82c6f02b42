// The element class layer: constructors by type id, interface answers, deep copies and
// comparison, as the document, svg, XML-node, title and desc classes build on it.

#include "svgdecode/core/VIVectorRender.h"
#include "svgdecode/core/VIVectorRenderPreview.h"
#include "svgdecode/core/VIVectorTransformableObject.h"
#include "svgdecode/elements/CVectorSVG.h"
#include "svgdecode/elements/CVectorTitle.h"
#include "svgdecode/elements/VIVectorSVGDocument.h"
#include "svgdecode/elements/VIVectorTextNode.h"
#include "svgdecode/tests/ElementTestSupport.h"

namespace element_test {
namespace ElementLayerTest_cpp {
namespace {

// Elements are made by numeric type id and then handled through counted interface pointers; the
// tests check creation, interface queries, identity, cloning, comparison and release. Link joins
// elements into a tree, and As asks an element for another of its interfaces, holding a reference
// while the result lives. Counts are therefore compared either with no such pointer alive or
// against a baseline taken after it. Clone and comparison check each other: a fresh clone compares
// 0 with its source, and an edit to it must end that.
TEST_F(ElementTest, ConstructorsAcceptOnlyTheirOwnTypeId) {
  VIVectorUnknown* pSvg = CVectorSVGConstructor::s_instance.Create(74);
  ASSERT_NE(pSvg, nullptr);
  EXPECT_EQ(pSvg->GetReferenceCount(), 1);
  EXPECT_EQ(As<VIVectorObject>(pSvg)->GetTypeId(), 74);
  pSvg->Release();
  // The title constructor is given the desc id 18 and the desc constructor the title id 80: an id
  // another class owns is refused with null as well.
  EXPECT_EQ(CVectorSVGConstructor::s_instance.Create(77), nullptr);
  EXPECT_EQ(CVectorTitleConstructor::s_instance.Create(18), nullptr);
  EXPECT_EQ(CVectorDescConstructor::s_instance.Create(80), nullptr);
}

TEST_F(ElementTest, FactoryMakesEveryClassOfTheLayer) {
  for (EVObjectType nType : {74, 75, 91, 95, 107, 110, 112, 80, 18}) {
    TComPtr<VIVectorObject> element = Make(nType);
    ASSERT_TRUE(element);
    EXPECT_EQ(element->GetTypeId(), nType);
    EXPECT_EQ(element->GetReferenceCount(), 1) << "the caller holds the only reference";
  }
}

TEST_F(ElementTest, InterfacesFollowTheClass) {
  struct SCase {
    EVObjectType nType;
    bool bDrawn;      // 159, 141 and 142
    // An interface that sets the type apart, though not always unique to it: 112 has two rows
    // because it answers both 2 and 158, and 158 is shared with 80 and 18.
    VectorInterfaceId nOwn;
  };
  const SCase cases[] = {{74, true, 145}, {75, false, 146}, {91, false, 109}, {107, false, 136},
                         {110, false, 3},  {95, false, 4},   {112, false, 2},   {112, false, 158},
                         {80, false, 158}, {18, false, 158}};
  for (const SCase& c : cases) {
    TComPtr<VIVectorObject> element = Make(c.nType);
    for (VectorInterfaceId nId : {130, 107, 133, 137, 0, c.nOwn}) {
      void* p = element->QueryInterfaceById(nId);
      EXPECT_NE(p, nullptr) << "type " << c.nType << " interface " << nId;
      // A successful query adds a reference that the raw pointer cannot give back by itself.
      // Releasing through the element works because its interfaces share one count.
      if (p) element->Release();
    }
    for (VectorInterfaceId nId : {159, 141, 142}) {
      void* p = element->QueryInterfaceById(nId);
      EXPECT_EQ(p != nullptr, c.bDrawn) << "type " << c.nType << " interface " << nId;
      if (p) element->Release();
    }
  }
  // Only the svg element is an svg element; other text holders are no documents.
  EXPECT_FALSE(As<VIVectorSVG>(Make(75).Get()));
  EXPECT_FALSE(As<VIVectorSVGDocument>(Make(74).Get()));
  EXPECT_FALSE(As<VIVectorTextNode>(Make(91).Get()));
}

TEST_F(ElementTest, EveryInterfaceReachesOneObjectAndOneCount) {
  TComPtr<VIVectorObject> svg = Make(74);
  TComPtr<VIVectorProperties> properties = As<VIVectorProperties>(svg.Get());
  // The baseline already includes the reference held by properties, so the checks below count just
  // the two raw pointers.
  const int nBefore = svg->GetReferenceCount();
  IUnknown* pFromProperties = nullptr;
  IUnknown* pFromObject = nullptr;
  // COM identity: IUnknown asked from any interface of one object must give the same address, or
  // callers could not tell whether two pointers mean the same object.
  ASSERT_EQ(properties->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&pFromProperties)), S_OK);
  EXPECT_EQ(svg->GetReferenceCount(), nBefore + 1);
  ASSERT_EQ(svg->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&pFromObject)), S_OK);
  EXPECT_EQ(svg->GetReferenceCount(), nBefore + 2);
  EXPECT_EQ(pFromProperties, pFromObject);
  pFromProperties->Release();
  pFromObject->Release();
  EXPECT_EQ(svg->GetReferenceCount(), nBefore);
}

TEST_F(ElementTest, CloneIsADeepCopyNamingTheSameParent) {
  TComPtr<VIVectorObject> document = Make(75);
  TComPtr<VIVectorObject> svg = Make(74);
  Link(document.Get(), svg.Get());
  TComPtr<VIVectorObject> title = Make(80), desc = Make(18);
  Link(svg.Get(), title.Get());
  Link(svg.Get(), desc.Get());
  As<VIVectorTextNode>(title.Get())->SetText(CKWString("Title"));

  TComPtr<VIVectorObject> clone = svg->CloneObject();
  ASSERT_TRUE(clone);
  EXPECT_EQ(clone->GetTypeId(), 74);
  EXPECT_EQ(clone->CompareObject(svg.Get()), 0);
  ASSERT_EQ(clone->GetChildCount(), 2);
  for (int i = 0; i < 2; ++i) {
    TComPtr<VIVectorObject> copy = ChildAt(clone.Get(), i), original = ChildAt(svg.Get(), i);
    EXPECT_NE(copy.Get(), original.Get());
    EXPECT_EQ(copy->CompareObject(original.Get()), 0);
    TComPtr<VIVectorObject> parent;
    copy->GetParent(parent);
    EXPECT_EQ(parent.Get(), clone.Get());
  }
  TComPtr<VIVectorObject> cloneParent;
  // The parent link and the parent's child list are separate. The clone copies the link alone, so
  // a caller who wants it in the tree must still add it there.
  clone->GetParent(cloneParent);
  EXPECT_EQ(cloneParent.Get(), document.Get()) << "the clone names its source's parent";
  EXPECT_EQ(document->GetChildCount(), 1) << "without being one of its children";

  // The copy is independent: changing the clone's title leaves the source's alone.
  As<VIVectorTextNode>(ChildAt(clone.Get(), 0).Get())->SetText(CKWString("Other"));
  EXPECT_NE(clone->CompareObject(svg.Get()), 0);
  CKWString text;
  As<VIVectorTextNode>(title.Get())->GetText(text);
  EXPECT_STREQ(text.AsCString(), "Title");
}

TEST_F(ElementTest, DifferentTypesCompareMinusOne) {
  TComPtr<VIVectorObject> title = Make(80), desc = Make(18);
  // The answer is -1 in both directions, so across types it means "different" and gives no order
  // to sort by.
  EXPECT_EQ(title->CompareObject(desc.Get()), -1);
  EXPECT_EQ(desc->CompareObject(title.Get()), -1);
  EXPECT_EQ(title->CompareObject(Make(80).Get()), 0);
}

TEST_F(ElementTest, ReleasingTheParentReleasesItsChildren) {
  TComPtr<VIVectorObject> child = Make(80);
  {
    TComPtr<VIVectorObject> svg = Make(74);
    Link(svg.Get(), child.Get());
    // One reference is the test's, the other the svg's child list. The count can fall back to 1
    // after the block only if the child's link to its parent does not keep the svg alive.
    EXPECT_EQ(child->GetReferenceCount(), 2);
  }
  EXPECT_EQ(child->GetReferenceCount(), 1) << "the parent's list let go of its child";
}

}  // namespace
}  // namespace ElementLayerTest_cpp
}  // namespace element_test
