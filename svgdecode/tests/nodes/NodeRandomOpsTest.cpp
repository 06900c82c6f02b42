/*
 * Runs long random sequences of path commands and edits against node lists and checks that the
 * structure survives. One test builds paths through a path value, one edits a single list
 * directly, and one restructures lists while drawing on a small canvas. All of them finish or
 * punctuate their work with CheckIteration, which walks the list as a reader of segments would.
 * The generators have fixed seeds, so a failing step can be reached again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>

#include "platform/KeyState.h"
#include "platform/dc/CDC.h"
#include "svgdecode/base/TComPtr.h"
#include "geometry/CKMatrix3x3.h"
#include "svgdecode/nodes/CVectorNodeCollection.h"
#include "svgdecode/nodes/CVectorNodePathIterator.h"
#include "svgdecode/values/CVectorDValue.h"

namespace NodeRandomOpsTest_cpp {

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
    // The bound also ends the loop if the iterator never finishes. For two nodes it allows 7
    // records. A failed ASSERT leaves only this helper, and the calling test goes on.
    ASSERT_LE(++nRecords, 3 * list.GetCount() + 1);
  }
  // The flag is still true only if no record came, which is right for an empty list and wrong for
  // any other.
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
      // Braced initializers are evaluated left to right, so it is fixed which random number
      // becomes x and which y. All three points are drawn whatever the command turns out to be.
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
          // The negative factor mirrors the path as well as stretching it. Even if all 60 commands
          // of a round were transforms, lengths would grow by at most 1.5 to the power 60, about
          // 4e10, so the coordinates stay finite.
          m.RotateDegrees(c.x);
          m.Scale(1.5, -0.5);
          d->Transform(m);
        }
      }
    }
    // ArcTo on the path value has to store arcs as other node types, unlike the path receiver,
    // which keeps them as arc nodes.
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
    // The guard avoids a modulo by zero while the list is empty; k is a valid index only when n is
    // not zero.
    const int k = n ? static_cast<int>(rng() % n) : 0;
    switch (pick(rng)) {
      case 0:
      case 1: {
        auto* p = new CDPolylineNode(pt, {pt.x - 3, pt.y}, {pt.x + 3, pt.y});
        p->m_nType = (rng() & 1) ? kNodeTypeCurve : kNodeTypeQuadratic;
        // Appending builders start a new subpath after a closed one.
        const CDPolylineNode* pLast = list.GetLastNode();
        const bool bAppend = (rng() % 4) == 0;
        // Without this, an appended curve could follow a closing node, and the check below that a
        // start node follows each closing node would fail.
        if (bAppend && (!pLast || (pLast->m_nFlags & kNodeClosesSubpath))) p->m_nType = kNodeTypeStart;
        // The next test deletes the node itself when the result is 102. Here that result fails the
        // assertion, so nothing is deleted.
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
        // On a miss the pointer is null, so the index must then name no node. Its initial 0 would
        // be a valid index in a filled list, so HitTestNodes has to overwrite it.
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
        // The key state outlives the call, so it is released afterwards; otherwise later steps
        // would run with Shift held.
        KSetKeyState(VK_SHIFT, rng() & 1);
        if (n) list.SelectSubpath(nullptr, list.GetNode(k));
        KSetKeyState(VK_SHIFT, false);
        break;
      // The factor only shrinks, so repeated scaling cannot make the coordinates run away.
      case 8: list.ScaleSelected(0.9); break;
      default:
        if (n > 40) list.RemoveRange(0, 10);
        // Removing the first ten nodes can cut through a subpath and leave a curve node in front.
        // The list has to begin with a start node.
        if (list.GetCount()) list.GetNode(0)->m_nType = kNodeTypeStart;
    }
    for (int j = 0; j < list.GetCount(); ++j) {
      ASSERT_NE(nullptr, list.GetNode(j));
      if (list.GetNode(j)->m_nFlags & kNodeClosesSubpath) {
        ASSERT_TRUE(!list.GetNode(j + 1) || list.GetNode(j + 1)->m_nType == kNodeTypeStart) << i << " " << j;
      }
      ASSERT_LE(list.FindSubpathStart(j), j);
      ASSERT_GE(list.FindSubpathEnd(j), j);
      // The visiting mark is working state: no operation may leave it set when it returns.
      ASSERT_EQ(0u, list.GetNode(j)->m_nFlags & kNodeVisiting);
    }
  }
  CheckIteration(list);
}

// Random editing through the node-edit operations (breaks, joins, deletes, reversals,
// duplication, insertion on the outline, drags, node types, appended pieces) on a canvas: the
// list stays walkable, and drawing it twice always restores the canvas.
TEST(NodeRandomOps, RestructuringKeepsTheListWalkableAndItsDrawingErasable) {
  for (int seed = 0; seed < 4; ++seed) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> coord(4, 120);
    CDib32 dib;
    ASSERT_EQ(0, dib.Create(128, 128));
    dib.Fill(RGB(255, 255, 255));
    CDC dc(&dib);
    CVectorNodeCollection list;
    list.m_bShowNodes = 1;
    for (int i = 0; i < 1500; ++i) {
      const CKPoint pt{coord(rng), coord(rng)};
      const int n = list.GetCount();
      const int k = n ? static_cast<int>(rng() % n) : 0;
      const int nOp = static_cast<int>(rng() % 16);
      // Below four nodes every step inserts, so the operations further down always have a valid k
      // and at least four nodes to work on.
      if (nOp < 3 || n < 4) {
        auto* p = new CDPolylineNode(pt, {pt.x - 4, pt.y + 2}, {pt.x + 4, pt.y - 2});
        if (rng() & 1) p->SetAnchor(pt, true);
        // On result 102 the list has not taken the node, so it is still ours to delete.
        if (list.InsertNode(p, false, rng() & 1) == 102) delete p;
        // Insertions skip all the checks below, including the drawing check when i is a multiple
        // of ten.
        continue;
      }
      list.DeselectAll();
      list.GetNode(k)->m_nFlags |= kNodeSelected;
      // This may pick node k again, so one or two nodes are selected.
      if (rng() & 1) list.GetNode(static_cast<int>(rng() % n))->m_nFlags |= kNodeSelected;
      // About a third of the steps pass no device context, so the operations are exercised both
      // with and without drawing.
      CDC* pDC = (rng() % 3) ? &dc : nullptr;
      switch (nOp) {
        case 3: list.BreakAtSelected(pDC); break;
        case 4: if (list.CanJoin()) list.Join(); break;
        case 5: list.CloseSelectedSubpaths(); break;
        case 6: list.ReverseContour(list.GetNode(k)); break;
        case 7: list.DeleteSelectedOpening(pDC); break;
        case 8: list.DeleteSelectedNodes(pDC); break;
        case 9: list.DuplicateSelected({3, 3}, true, false); break;
        case 10: list.InsertNodeAtPoint(pDC, pt, 6); break;
        case 11: list.MoveSelected(nullptr, pt, static_cast<int>(rng() % 5), nullptr, rng() & 1, rng() & 1, 0); break;
        case 12: list.SetNodeType(static_cast<int>(rng() % 9)); break;
        case 13: {
          CVectorNodeCollection piece;
          piece.InsertNode(new CDPolylineNode(pt, pt, pt), true, false);
          piece.InsertNode(new CDPolylineNode({pt.x + 5, pt.y}, {pt.x + 5, pt.y}, {pt.x + 5, pt.y}), true, false);
          list.AppendCollection(piece, nullptr);
          break;
        }
        case 14: list.ReversePath(); break;
        default:
          if (n > 60) {
            // Keeps the last 30 nodes: with 75 nodes, the first 45 go. The cut may fall inside a
            // subpath, so the new first node is made a start.
            list.RemoveRange(0, n - 30);
            list.GetNode(0)->m_nType = kNodeTypeStart;
          }
          break;
      }
      // At most two of at least four nodes were selected, so no operation may empty the list.
      ASSERT_NE(nullptr, list.GetNode(0)) << i;
      for (int j = 0; j < list.GetCount(); ++j) {
        const CDPolylineNode* p = list.GetNode(j);
        ASSERT_NE(nullptr, p);
        ASSERT_EQ(0u, p->m_nFlags & kNodeVisiting) << i;
        ASSERT_TRUE(std::isfinite(p->m_ptAnchor.x) && std::isfinite(p->m_ptOutgoing.y)) << i << " op " << nOp;
        if (p->m_nFlags & kNodeClosesSubpath) {
          ASSERT_TRUE(!list.GetNode(j + 1) || list.GetNode(j + 1)->m_nType == kNodeTypeStart)
              << "seed " << seed << " step " << i << " op " << nOp;
        }
      }
      if (i % 10 == 0) {
        CheckIteration(list);
        // The snapshot is taken now and not compared with plain white, because operations given
        // the device context may already have painted on the canvas.
        const std::vector<DWORD> before(dib.GetBits(), dib.GetBits() + 128 * 128);
        list.Draw(&dc, true, nullptr);
        list.Draw(&dc, true, nullptr);
        ASSERT_EQ(before, std::vector<DWORD>(dib.GetBits(), dib.GetBits() + 128 * 128)) << i;
      }
    }
    // Whatever the operations did with this flag along the way, it must be back at zero at the
    // end.
    EXPECT_EQ(0, list.m_bAdjusting);
  }
}

}  // namespace

}  // namespace NodeRandomOpsTest_cpp
