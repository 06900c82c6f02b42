#pragma once
// Node lists built from point lists, and a white canvas with a device context on which node
// drawings are checked pixel by pixel.

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "platform/dc/CDC.h"
#include "kgdi/VPathIterator.h"
#include "svgdecode/nodes/CVectorNodeCollection.h"

namespace node_test {

inline CDPolylineNode* MakeNode(double x, double y, int nType = kNodeTypeCurve) {
  auto* p = new CDPolylineNode({x, y}, {x, y}, {x, y});
  p->m_nType = nType;
  return p;
}

// Appends straight subpaths given as point lists; a closed one gets the closes flag on its
// last node. Answers the first node appended.
inline CDPolylineNode* AddSubpath(CVectorNodeCollection& list, const std::vector<CKPoint>& points, bool bClosed = false) {
  CDPolylineNode* pFirst = nullptr;
  for (size_t i = 0; i < points.size(); ++i) {
    CDPolylineNode* p = MakeNode(points[i].x, points[i].y, i == 0 ? kNodeTypeStart : kNodeTypeCurve);
    if (bClosed && i + 1 == points.size()) p->m_nFlags |= kNodeClosesSubpath;
    if (!pFirst) pFirst = p;
    EXPECT_EQ(-1, list.InsertNode(p, true, false));
  }
  return pFirst;
}

inline void SelectOnly(CVectorNodeCollection& list, const CDPolylineNode* pNode) {
  list.DeselectAll();
  for (int i = 0; i < list.GetCount(); ++i)
    if (list.GetNode(i) == pNode) list.GetNode(i)->m_nFlags |= kNodeSelected | kNodeHandlesDrawn;
}

inline void ExpectPoint(const CKPoint& pt, double x, double y, double dTolerance = 1e-9) {
  EXPECT_NEAR(pt.x, x, dTolerance);
  EXPECT_NEAR(pt.y, y, dTolerance);
}

// A copy of a list's nodes and drawing settings, so that a state can be drawn afresh.
inline void CopyList(const CVectorNodeCollection& from, CVectorNodeCollection& to) {
  ASSERT_EQ(0, from.CopyNodesTo(to));
  to.m_bShowNodes = from.m_bShowNodes;
  to.m_bShowHandles = from.m_bShowHandles;
  to.m_bCircularArcs = from.m_bCircularArcs;
  to.m_dAnchorHandleSize = from.m_dAnchorHandleSize;
  to.m_dControlHandleSize = from.m_dControlHandleSize;
}

// Every record an iterator hands out, one per Next (at most 100).
inline std::vector<KPathSegment> Drain(VPathIterator& it) {
  std::vector<KPathSegment> out;
  const KPathSegment* p = nullptr;
  int n = -1;
  while (it.Next(&p, &n)) {
    EXPECT_EQ(1, n);
    out.push_back(*p);
    if (out.size() > 100) break;
  }
  EXPECT_EQ(nullptr, p);
  EXPECT_EQ(0, n);
  return out;
}

constexpr COLORREF kWhite = RGB(255, 255, 255);

class NodeCanvas : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(0, dib.Create(64, 64));
    dib.Fill(kWhite);
  }

  std::vector<DWORD> Snapshot() const {
    return std::vector<DWORD>(dib.GetBits(), dib.GetBits() + 64 * 64);
  }
  std::set<std::pair<int, int>> Painted() const {
    std::set<std::pair<int, int>> out;
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x)
        if (dib.GetPixel(x, y) != kWhite) out.insert({x, y});
    return out;
  }
  bool IsPainted(int x, int y) const { return dib.GetPixel(x, y) != kWhite; }
  // The pixels a fresh white canvas shows after one Draw of the list's state.
  std::vector<DWORD> Fresh(const CVectorNodeCollection& list, const CKMatrix3x3* pMatrix = nullptr,
                           bool bShowHandles = true) const {
    CVectorNodeCollection copy;
    CopyList(list, copy);
    CDib32 other;
    EXPECT_EQ(0, other.Create(64, 64));
    other.Fill(kWhite);
    CDC dcOther(&other);
    copy.Draw(&dcOther, bShowHandles, pMatrix);
    return std::vector<DWORD>(other.GetBits(), other.GetBits() + 64 * 64);
  }

  CDib32 dib;
  CDC dc{&dib};
};

}  // namespace node_test
