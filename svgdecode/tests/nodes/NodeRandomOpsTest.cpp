#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>

#include "svgdecode/base/TComPtr.h"
#include "geometry/CKMatrix3x3.h"
#include "svgdecode/nodes/CVectorNodeCollection.h"
#include "svgdecode/nodes/CVectorNodePathIterator.h"
#include "svgdecode/values/CVectorDValue.h"

namespace {

// Every list, whatever built it, iterates to a move first and ends within two segments per
// node plus one close record per closing node.
void CheckIteration(const CVectorNodeCollection& list) {
  CVectorNodePathIterator it(&list);
  const KPathSegment* p = nullptr;
  int n = 0;
  int nRecords = 0;
  bool bFirst = true;
  while (it.Next(&p, &n)) {
    ASSERT_NE(nullptr, p);
    if (bFirst) {
      EXPECT_EQ(keSegmentMove, p->kind);
    }
    bFirst = false;
    EXPECT_TRUE(std::isfinite(p->end.x) && std::isfinite(p->end.y));
    ASSERT_LE(++nRecords, 3 * list.GetCount() + 1);
  }
  EXPECT_EQ(list.GetCount() == 0, bFirst);
}

TEST(NodeRandomOps, PathCommandsKeepTheListWalkable) {
  std::mt19937 rng(1234);
  std::uniform_real_distribution<double> coord(-200, 200);
  std::uniform_int_distribution<int> pick(0, 11);
  for (int round = 0; round < 40; ++round) {
    TComPtr<CVectorDValue> d;
    d.Attach(new CVectorDValue);
    d->SetNodes(new CVectorNodeCollection);
    for (int i = 0; i < 60; ++i) {
      const CKPoint a{coord(rng), coord(rng)}, b{coord(rng), coord(rng)}, c{coord(rng), coord(rng)};
      const bool bRel = rng() & 1;
      switch (pick(rng)) {
        case 0: d->MoveTo(a, bRel); break;
        case 1: d->LineTo(a, bRel); break;
        case 2: d->HorizontalLineTo(a.x, bRel); break;
        case 3: d->VerticalLineTo(a.y, bRel); break;
        case 4: d->CurveTo(a, b, c, bRel); break;
        case 5: d->SmoothCurveTo(a, b, rng() & 1, bRel); break;
        case 6: d->QuadraticCurveTo(a, b, bRel); break;
        case 7: d->SmoothQuadraticCurveTo(a, rng() & 1, bRel, rng() & 1); break;
        case 8: d->ArcTo(a, CKSize(std::fabs(b.x) / 4, std::fabs(b.y) / 4), c.x, rng() & 1, rng() & 1, bRel); break;
        case 9: d->ClosePath(); break;
        case 10: d->ArcTo(a, CKSize(0.5, 300), c.y, rng() & 1, rng() & 1, bRel); break;
        default: {
          CKMatrix3x3 m;
          m.RotateDegrees(c.x);
          m.Scale(1.5, -0.5);
          d->Transform(m);
        }
      }
    }
    for (int i = 0; i < d->GetNodes()->GetCount(); ++i) EXPECT_NE(kNodeTypeArc, d->GetNodes()->GetNode(i)->m_nType);
    CheckIteration(*d->GetNodes());
  }
}

TEST(NodeRandomOps, EditingKeepsOneStartPerSubpathAndASaneSelection) {
  std::mt19937 rng(99);
  std::uniform_real_distribution<double> coord(0, 100);
  std::uniform_int_distribution<int> pick(0, 9);
  CVectorNodeCollection list;
  for (int i = 0; i < 3000; ++i) {
    const CKPoint pt{coord(rng), coord(rng)};
    const int n = list.GetCount();
    const int k = n ? static_cast<int>(rng() % n) : 0;
    switch (pick(rng)) {
      case 0:
      case 1: {
        auto* p = new CDPolylineNode(pt, {pt.x - 3, pt.y}, {pt.x + 3, pt.y});
        p->m_nType = (rng() & 1) ? kNodeTypeCurve : kNodeTypeQuadratic;
        // Appending builders start a new subpath after a closed one.
        const CDPolylineNode* pLast = list.GetLastNode();
        const bool bAppend = (rng() % 4) == 0;
        if (bAppend && (!pLast || (pLast->m_nFlags & kNodeClosesSubpath))) p->m_nType = kNodeTypeStart;
        const int r = list.InsertNode(p, bAppend, rng() & 1);
        ASSERT_TRUE(r == -1 || r == 1 || r == 2);
        break;
      }
      case 2:
        if (n) {
          list.DeselectAll();
          list.GetNode(k)->m_nFlags |= kNodeSelected;
          list.MarkSelectedHandles();
        }
        break;
      case 3: list.SelectNext(nullptr); break;
      case 4: list.SelectPrevious(nullptr); break;
      case 5: {
        int nPart = 0, nIndex = 0;
        CKPoint hit = pt;
        CDPolylineNode* p = list.HitTestNodes(hit, nPart, nIndex, nullptr);
        EXPECT_EQ(p, list.GetNode(nIndex));
        list.HitTestCode(pt);
        break;
      }
      case 6:
        // Only the last node of a subpath may close it.
        if (n && (!list.GetNode(k + 1) || list.GetNode(k + 1)->m_nType == kNodeTypeStart))
          list.GetNode(k)->m_nFlags ^= kNodeClosesSubpath;
        break;
      case 7:
        if (n) list.SelectSubpath(nullptr, list.GetNode(k), rng() & 1);
        break;
      case 8: list.ScaleSelected(0.9); break;
      default:
        if (n > 40) list.RemoveRange(0, 10);
        if (list.GetCount()) list.GetNode(0)->m_nType = kNodeTypeStart;
    }
    for (int j = 0; j < list.GetCount(); ++j) {
      ASSERT_NE(nullptr, list.GetNode(j));
      if (list.GetNode(j)->m_nFlags & kNodeClosesSubpath) {
        ASSERT_TRUE(!list.GetNode(j + 1) || list.GetNode(j + 1)->m_nType == kNodeTypeStart) << i << " " << j;
      }
      ASSERT_LE(list.FindSubpathStart(j), j);
      ASSERT_GE(list.FindSubpathEnd(j), j);
      ASSERT_EQ(0u, list.GetNode(j)->m_nFlags & kNodeVisiting);
    }
  }
  CheckIteration(list);
}

}  // namespace
