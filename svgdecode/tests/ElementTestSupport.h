#pragma once
// Starts the factories the element classes need and makes elements through the object
// factory, as the decoder and the commands do.

#include <gtest/gtest.h>

#include "svgdecode/ObjectModel.h"
#include "svgdecode/core/CVectorObjectFactory.h"
#include "svgdecode/core/CVectorProperty.h"
#include "svgdecode/core/CVectorPropertyFactory.h"
#include "svgdecode/values/CVectorValueFactory.h"
#include "svgdecode/core/VIVectorObject.h"
#include "svgdecode/values/KeywordAndTimingKinds.h"
#include "svgdecode/values/ScalarAndReferenceKinds.h"

namespace element_test {

class ElementTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(0, KStartObjectModel());
  }
};

inline TComPtr<VIVectorObject> Make(EVObjectType nType) {
  TComPtr<VIVectorObject> element;
  CreateVectorObject(element, nType);
  EXPECT_TRUE(element) << "no element class for type " << nType;
  return element;
}

template <class TInterface>
TComPtr<TInterface> As(VIVectorUnknown* p) {
  TComPtr<TInterface> q;
  q.QueryFrom(p);
  return q;
}

// Appends the child and links it to its parent.
inline void Link(VIVectorObject* pParent, VIVectorObject* pChild) {
  ASSERT_EQ(pParent->AppendChild(pChild), 0);
  pChild->SetParent(pParent);
}

inline TComPtr<VIVectorObject> ChildAt(VIVectorObject* pParent, int nIndex) {
  TComPtr<VIVectorObject> child;
  pParent->GetChildAt(child, nIndex);
  return child;
}

inline CString DisplayName(VIVectorObject* p) {
  CString name;
  p->GetDisplayName(name);
  return name;
}

}  // namespace element_test
