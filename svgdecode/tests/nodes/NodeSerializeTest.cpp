// Node records and the selection stream: the 196-byte record, the count-and-records stream,
// duplication of selected nodes and whole subpaths, and reading on when a node cannot be
// allocated or the stream ends early.

#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#include "platform/CArchive.h"
#include "svgdecode/tests/NodeTestSupport.h"

// Allocation failure on demand: while armed, the n-th single-object nothrow allocation of this
// thread fails. Everything else allocates from the C heap as usual.
namespace {
thread_local int t_nNothrowBeforeFailure = -1;
}  // namespace

void* operator new(std::size_t n) {
  void* p = std::malloc(n ? n : 1);
  if (!p) throw std::bad_alloc();
  return p;
}
void* operator new[](std::size_t n) { return operator new(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  if (t_nNothrowBeforeFailure == 0) {
    t_nNothrowBeforeFailure = -1;
    return nullptr;
  }
  if (t_nNothrowBeforeFailure > 0) --t_nNothrowBeforeFailure;
  return std::malloc(n ? n : 1);
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return std::malloc(n ? n : 1); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace NodeSerializeTest_cpp {

namespace {

using namespace node_test;

std::vector<BYTE> StoreSelection(CVectorNodeCollection& list, bool bWholeSubpaths) {
  std::vector<BYTE> bytes;
  CArchive ar(bytes, CArchive::store);
  SNodeSelectionTransfer transfer;
  transfer.pArchive = &ar;
  transfer.bWholeSubpaths = bWholeSubpaths;
  EXPECT_TRUE(list.SerializeSelection(transfer));
  return bytes;
}

void LoadSelection(CVectorNodeCollection& list, const std::vector<BYTE>& bytes, CKPoint offset = {}) {
  CArchive ar(bytes.data(), bytes.size());
  SNodeSelectionTransfer transfer;
  transfer.pArchive = &ar;
  transfer.ptOffset = offset;
  list.SerializeSelection(transfer);
}

// An arc node with every field set.
CDPolylineNode ArcNode() {
  CDPolylineNode n({1.5, -2}, {3, 4}, {-5, 6.25});
  n.m_nType = kNodeTypeArc;
  n.m_nFlags = kNodeSelected | kNodeClosesSubpath | kNodeSmooth;
  n.SetRadiusX(7);
  n.SetRadiusY(8);
  n.SetRotation(30);
  n.SetSweep(1);
  n.SetArcValid(1);
  n.ArcForm().dStartAngle = 0.5;
  n.ArcForm().dSweepAngle = -1.25;
  for (int i = 0; i < 9; ++i) n.ArcForm().aMatrix[i] = i + 0.5;
  n.ArcForm().ptAxis = {9, 10};
  return n;
}

TEST(NodeRecord, IsOneHundredNinetySixLittleEndianBytes) {
  CDPolylineNode n = ArcNode();
  std::vector<BYTE> bytes;
  {
    CArchive ar(bytes, CArchive::store);
    EXPECT_TRUE(n.Serialize(ar));
  }
  ASSERT_EQ(static_cast<size_t>(kNodeRecordSize), bytes.size());
  auto dbl = [&](size_t at) {
    double d;
    std::memcpy(&d, &bytes[at], 8);
    return d;
  };
  auto i32 = [&](size_t at) { return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | bytes[at + 3] << 24; };
  EXPECT_EQ(1.5, dbl(0));
  EXPECT_EQ(static_cast<int>(kNodeSelected | kNodeClosesSubpath | kNodeSmooth), i32(16));
  EXPECT_EQ(kNodeTypeArc, i32(20));
  EXPECT_EQ(3.0, dbl(24));
  EXPECT_EQ(6.25, dbl(48));
  EXPECT_EQ(30.0, dbl(72));
  EXPECT_EQ(1, i32(80));   // sweep
  EXPECT_EQ(0, i32(84));   // large arc
  EXPECT_EQ(1, i32(88));   // arc valid
  EXPECT_EQ(-1.25, dbl(100));
  EXPECT_EQ(8.5, dbl(172));
  EXPECT_EQ(10.0, dbl(188));

  // Read back, every field as stored; flag integers other than 0 read as 1.
  bytes[80] = 7;
  CDPolylineNode back({0, 0}, {0, 0}, {0, 0});
  CArchive ar(bytes.data(), bytes.size());
  EXPECT_TRUE(back.Serialize(ar));
  EXPECT_EQ(0, back.Compare(n));
  EXPECT_EQ(1, back.Sweep());
  EXPECT_EQ(1, back.ArcValid());
  EXPECT_EQ(-1.25, back.GetArcForm().dSweepAngle);
  EXPECT_EQ(7.5, back.GetArcForm().aMatrix[7]);
  ExpectPoint(back.GetArcForm().ptAxis, 9, 10);
}

TEST(NodeSelectionStream, HoldsTheCountAndTheSelectedRecords) {
  CVectorNodeCollection list;
  AddSubpath(list, {{0, 0}, {10, 0}, {20, 0}}, true);
  EXPECT_EQ((std::vector<BYTE>{0, 0, 0, 0}), StoreSelection(list, false));

  list.GetNode(2)->m_nFlags |= kNodeSelected;  // the closing node
  const std::vector<BYTE> bytes = StoreSelection(list, false);
  ASSERT_EQ(4u + kNodeRecordSize, bytes.size());
  EXPECT_EQ(1, bytes[0]);
  CVectorNodeCollection other;
  AddSubpath(other, {{50, 50}});
  other.GetNode(0)->m_nFlags |= kNodeSelected;
  LoadSelection(other, bytes, {1, 2});
  ASSERT_EQ(2, other.GetCount());
  EXPECT_FALSE(other.GetNode(0)->m_nFlags & kNodeSelected);
  const CDPolylineNode& n = *other.GetNode(1);
  ExpectPoint(n.m_ptAnchor, 21, 2);
  EXPECT_TRUE(n.m_nFlags & kNodeSelected);
  EXPECT_TRUE(n.m_nFlags & kNodeClosesSubpath);
}

TEST(NodeSelectionStream, DuplicatesWholeSubpathsAsTheNewSelection) {
  CVectorNodeCollection list;
  AddSubpath(list, {{0, 0}, {10, 0}, {20, 0}});
  AddSubpath(list, {{0, 30}, {10, 30}});
  SelectOnly(list, list.GetNode(1));
  list.DuplicateSelected({5, 5}, true, false);
  ASSERT_EQ(8, list.GetCount());
  std::vector<int> selected;
  list.GetSelectedNodes(&selected);
  EXPECT_EQ((std::vector<int>{5, 6, 7}), selected);
  for (int i = 0; i < 3; ++i) {
    ExpectPoint(list.GetNode(5 + i)->m_ptAnchor, 5 + 10 * i, 5);
    EXPECT_EQ(i == 0 ? kNodeTypeStart : kNodeTypeCurve, list.GetNode(5 + i)->m_nType);
  }
  // Without whole subpaths only the node goes; starts can come back as plain nodes.
  SelectOnly(list, list.GetNode(3));
  list.DuplicateSelected({0, 1}, false, true);
  ASSERT_EQ(9, list.GetCount());
  ExpectPoint(list.GetNode(8)->m_ptAnchor, 0, 31);
  EXPECT_EQ(kNodeTypeCurve, list.GetNode(8)->m_nType);
  // Nothing selected: nothing happens.
  list.DeselectAll();
  list.DuplicateSelected({0, 1}, true, false);
  EXPECT_EQ(9, list.GetCount());
}

TEST(NodeSelectionStream, ARecordThatCannotBeAllocatedIsStillConsumed) {
  std::vector<BYTE> bytes;
  {
    CVectorNodeCollection list;
    AddSubpath(list, {{1, 1}, {2, 2}, {3, 3}});
    for (int i = 0; i < 3; ++i) list.GetNode(i)->m_nFlags |= kNodeSelected;
    bytes = StoreSelection(list, false);
  }
  // No node exists, so the first node needs new node storage: that allocation fails.
  ASSERT_EQ(0u, CDPolylineNode::GetLiveCount());
  CVectorNodeCollection target;
  t_nNothrowBeforeFailure = 0;
  LoadSelection(target, bytes);
  t_nNothrowBeforeFailure = -1;
  ASSERT_EQ(2, target.GetCount());
  ExpectPoint(target.GetNode(0)->m_ptAnchor, 2, 2);
  ExpectPoint(target.GetNode(1)->m_ptAnchor, 3, 3);

  // A stream that ends early raises the archive's error; the nodes read so far stay.
  CVectorNodeCollection cut;
  const std::vector<BYTE> shortBytes(bytes.begin(), bytes.end() - 10);
  EXPECT_THROW(LoadSelection(cut, shortBytes), CArchiveException);
  EXPECT_EQ(2, cut.GetCount());
}

}  // namespace

}  // namespace NodeSerializeTest_cpp
