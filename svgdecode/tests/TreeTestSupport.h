#pragma once
// Test doubles for the element tree: a drawable element of any type id, a render engine that
// records what it is asked to do, and a fixture that starts the factories.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

#include "svgdecode/ObjectModel.h"
#include "svgdecode/core/CVectorKelmWorld.h"
#include "svgdecode/core/CVectorObjectFactory.h"
#include "svgdecode/core/CVectorProperty.h"
#include "svgdecode/core/CVectorPropertyFactory.h"
#include "svgdecode/values/CVectorValueFactory.h"
#include "svgdecode/core/VVectorShape.h"
#include "geometry/CKMatrix3x3.h"
#include "geometry/CKPoint.h"
#include "geometry/CKRect.h"
#include "svgdecode/core/VVectorRenderEngine.h"
#include "svgdecode/core/VVectorRenderEngineFactory.h"
#include "svgdecode/values/KeywordAndTimingKinds.h"
#include "svgdecode/values/ScalarAndReferenceKinds.h"

namespace tree_test {

inline int g_nElementsDestroyed = 0;

// A drawable element of a chosen type id (52 group, 74 svg, 69 rect, ...).
class CTestShape : public VVectorShape {
 public:
  explicit CTestShape(EVObjectType nType) : m_nType(nType) {}
  ~CTestShape() override { ++g_nElementsDestroyed; }
  EVObjectType GetType() override { return m_nType; }
  VIVectorUnknown* Clone() override {
    auto* pClone = new CTestShape(m_nType);
    pClone->Assign(this);
    return pClone;
  }

 private:
  EVObjectType m_nType;
};

inline TComPtr<VIVectorObject> MakeElement(EVObjectType nType) {
  TComPtr<VIVectorObject> element;
  element.Attach(new CTestShape(nType));
  return element;
}

// Appends the child and links it to its parent.
inline void Link(VIVectorObject* pParent, VIVectorObject* pChild) {
  ASSERT_EQ(pParent->AppendChild(pChild), 0);
  pChild->SetParent(pParent);
}

template <class TInterface>
TComPtr<TInterface> As(VIVectorUnknown* p) {
  TComPtr<TInterface> q;
  q.QueryFrom(p);
  return q;
}

// A property of the attribute with a new value of the value type; the value is handed back
// for setting.
template <class TValue>
TComPtr<TValue> AddValueProperty(VIVectorProperties* pSet, int nAttributeId, int nValueType,
                                 int nKind = 0, TComPtr<VIVectorProperty>* pOut = nullptr) {
  TComPtr<VIVectorProperty> property;
  CreateVectorProperty(property, nAttributeId);
  TComPtr<VIVectorValue> value;
  CreateVectorValue(value, nValueType);
  EXPECT_TRUE(value) << "no value class for type " << nValueType;
  property->SetValue(value.Get());
  pSet->AddProperty(property.Get(), nKind);
  if (pOut) *pOut = property;
  return As<TValue>(value.Get());
}

inline bool SameMatrix(const CKMatrix3x3& a, const CKMatrix3x3& b) {
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c)
      if (std::abs(a.Get(r, c) - b.Get(r, c)) > 1e-9) return false;
  return true;
}

inline CKPoint Map(const CKMatrix3x3& m, double x, double y) {
  CKPoint p{x, y};
  m.TransformPoint(p);
  return p;
}

// Records every request; draws by calling the element's content hook, as a real engine does.
class CRecordingEngine : public VVectorRenderEngine {
 public:
  struct SCall {
    VIVectorRender* pObject;
    VIVectorProperty* pFill;   // the world's fill slot while drawing
    CKMatrix3x3 matrix;        // the world's matrix stack top (identity when empty)
    double dEm;                // 1em in user units
  };

  CRecordingEngine() { ++s_nLive; }
  CRecordingEngine(CVectorKelmWorld* pWorld, bool bOwns) : VVectorRenderEngine(pWorld, bOwns) {
    ++s_nLive;
  }
  ~CRecordingEngine() override { --s_nLive; }

  int Render(VIVectorRender* pObject, bool bEnable) override {
    draws.push_back(Snapshot(pObject));
    return pObject->RenderChildren(this, bEnable);
  }
  int Draw(VIVectorRender* pObject) override { return Render(pObject, true); }
  bool GetBounds(VIVectorRender* pObject, CKRect& rect, int) override {
    for (const auto* pMap : {&bounds, &s_sharedBounds}) {
      auto it = pMap->find(pObject);
      if (it == pMap->end()) continue;
      rect = it->second;
      return true;
    }
    return false;
  }
  bool HitTest(VIVectorRender* pObject, const CKPoint&) override {
    hitTests.push_back(Snapshot(pObject));
    return hits.count(pObject) != 0;
  }
  int RenderWithMode(VIVectorRender* pObject, int nOption) override {
    options.push_back(nOption);
    return Render(pObject, true);
  }
  int DrawLine(VIVectorLine*) override { return 0; }
  int DrawEllipse(VIVectorEllipse*) override { return 0; }
  int DrawRect(VIVectorRect*) override { return 0; }
  int DrawPathData(VIVectorDValue*) override { return 0; }
  int DrawPoints(VIVectorPointsValue*, bool) override { return 0; }
  int DrawText(VIVectorText*) override { return 0; }
  int DrawTref(VIVectorTref*) override { return 0; }
  int DrawTspan(VIVectorTspan*) override { return 0; }
  int DrawRasterImage(VIVectorRasterImage*) override { return 0; }

  SCall Snapshot(VIVectorRender* pObject) {
    CVectorKelmWorld* pWorld = GetWorld();
    return {pObject, pWorld->GetStyleTable().pSlots[kStyleFill],
            pWorld->GetMatrixStack().GetCurrent(), pWorld->GetUnitContext().ToUserUnits(1, 1, 0)};
  }

  std::vector<SCall> draws;
  std::vector<SCall> hitTests;
  std::vector<int> options;
  std::set<VIVectorRender*> hits;
  std::map<VIVectorRender*, CKRect> bounds;

  static inline int s_nLive = 0;
  // Bounds that engines made by a factory answer too.
  static inline std::map<VIVectorRender*, CKRect> s_sharedBounds;
};

class CRecordingFactory : public VVectorRenderEngineFactory {
 public:
  VVectorRenderEngine* CreateEngine() override {
    ++nCreated;
    return new CRecordingEngine;
  }
  int nCreated = 0;
};

inline VIVectorRender* RenderOf(VIVectorObject* p) {
  TComPtr<VIVectorRender> render = As<VIVectorRender>(p);
  return render.Get();  // the tree keeps the element alive
}

// Starts the factories the tree needs; they stay for the rest of the run.
class TreeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(0, KStartObjectModel());
    g_nElementsDestroyed = 0;
  }
};

}  // namespace tree_test
