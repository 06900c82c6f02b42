// The id map of an svg element: ordered, case-sensitive, duplicates refused, one reference per
// element held.

#include "svgdecode/core/VIVectorObject.h"
#include "svgdecode/syntax/CVectorObjectIdMap.h"
#include "svgdecode/tests/SyntaxTestSupport.h"

namespace syntax_test {
namespace SyntaxIdMapTest_cpp {
namespace {

// Exercises the map from id text to element by adding, looking up and clearing entries while
// watching reference counts. MakeGroup supplies a fresh element for each use and returns it in a
// smart pointer, so the test holds its own reference beside the map's. Refused adds must leave the
// map as it was.
TComPtr<VIVectorObject> MakeGroup() {
  TComPtr<VIVectorObject> element;
  CreateVectorObject(element, 80);  // a title: any element serves
  return element;
}

TEST_F(SyntaxTest, IdMapRefusesDuplicatesAndKeepsCaseApart) {
  TComPtr<VIVectorObject> a = MakeGroup(), b = MakeGroup(), c = MakeGroup();
  // Add refuses a null element, so a failed creation would otherwise look like a fault of the map.
  ASSERT_TRUE(a && b && c);
  CVectorObjectIdMap map;
  EXPECT_TRUE(map.Add("main", a.Get()));
  EXPECT_FALSE(map.Add("main", b.Get())) << "a second element with the id is refused";
  EXPECT_TRUE(map.Add("Main", c.Get())) << "ids differing in case are different ids";
  EXPECT_FALSE(map.Add("x", nullptr));
  // Four adds leave two entries, since the duplicate and the null element were refused.
  EXPECT_EQ(map.GetCount(), 2);
  // The first element keeps the id; a refused duplicate does not replace it.
  EXPECT_EQ(map.Lookup("main").Get(), a.Get());
  EXPECT_EQ(map.Lookup("Main").Get(), c.Get());
  EXPECT_FALSE(map.Lookup("MAIN"));
  EXPECT_FALSE(map.Lookup(""));
}

TEST_F(SyntaxTest, IdMapHoldsOneReferencePerElement) {
  TComPtr<VIVectorObject> a = MakeGroup();
  // Later counts are compared with this one, so the test does not depend on how many references
  // creation leaves.
  const int nBefore = a->GetReferenceCount();
  {
    CVectorObjectIdMap map;
    ASSERT_TRUE(map.Add("a", a.Get()));
    EXPECT_EQ(a->GetReferenceCount(), nBefore + 1);
    {
      // Two above the start: one for the map and one for found, which gives its own back when the
      // inner block ends.
      TComPtr<VIVectorObject> found = map.Lookup("a");
      EXPECT_EQ(a->GetReferenceCount(), nBefore + 2) << "a lookup hands out a reference";
    }
    map.RemoveAll();
    EXPECT_EQ(a->GetReferenceCount(), nBefore);
    // This entry stays in the map, so its destructor has a reference to release at the end of the
    // block.
    ASSERT_TRUE(map.Add("a", a.Get())) << "an emptied map takes the id again";
  }
  EXPECT_EQ(a->GetReferenceCount(), nBefore) << "the destructor releases what is left";
}

}  // namespace
}  // namespace SyntaxIdMapTest_cpp
}  // namespace syntax_test
