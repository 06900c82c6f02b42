/*
 * Holds a path node's anchor, its two handles and an arc record that is allocated only once an arc
 * value has to be kept, together with the pool that the nodes are allocated from. The arc record
 * has two layers: the parameters (radii, rotation, flags) and the centre form that ComputeArc
 * derives from them and from the previous node's anchor. The handles of an arc node mirror its
 * radii: ComputeArc places them from the radii, and UpdateArcFromHandles reads the radii back
 * after the handles have moved. GetArcCenter and GetArcQuadrantNode read the centre form, so
 * ComputeArc has to run before them.
 */
#include "svgdecode/nodes/CDPolylineNode.h"

#include <atomic>
#include <cmath>
#include <cstring>
#include <initializer_list>

#include "platform/CArchive.h"
#include "svgdecode/base/SmallObjectPool.h"
#include "geometry/ArcGeometry.h"
#include "geometry/CKMatrix3x3.h"
#include "geometry/KMat3.h"

// ---------------------------------------------------------------------------------------------
// Node storage: slots of node size cut from blocks, freed slots kept on a list for reuse. The
// first blocks come from the heap, whose pages are taken only as they are used; past them,
// nodes that many fill whole 2 MB regions, which the kernel may back with huge pages: one page
// fault per region instead of one per 4 KB. The pool has no destructor, so nodes of static
// objects may still go after it.
// =============================================================================================

namespace {

constexpr std::size_t kSlotsPerBlock = 1024;
// With 1024 slots to a block, the first 32768 live nodes fit in heap blocks before a region is
// asked for.
constexpr std::size_t kBlocksFromHeap = 32;
constexpr std::size_t kRegionBytes = 2 * 1024 * 1024;

// A free slot holds the list link in the bytes the node occupied, so the free list costs no memory
// of its own. The link overwrites the start of the dead node.
union USlot {
  USlot* pNext;
  alignas(CDPolylineNode) unsigned char bytes[sizeof(CDPolylineNode)];
};

struct SBlock {
  SBlock* pNext;
  USlot slots[kSlotsPerBlock];
};

// The start of a region, followed by its slots.
struct alignas(USlot) SRegion {
  // The struct takes the alignment of USlot, so the address just after the header is properly
  // aligned for the first slot.
  SRegion* pNext;
};

// The header's bytes come off first, and the division rounds down, so a tail too short for a slot
// stays unused.
constexpr std::size_t kSlotsPerRegion = (kRegionBytes - sizeof(SRegion)) / sizeof(USlot);

// Except for the flag itself, the fields are read and changed only with the lock held. A slot is
// either live, on pFree, or between pFresh and pFreshEnd.
struct SNodePool {
  std::atomic_flag busy = ATOMIC_FLAG_INIT;
  SBlock* pHeapBlocks = nullptr;
  SRegion* pRegions = nullptr;
  std::size_t nHeapBlocks = 0;
  USlot* pFresh = nullptr;  // the slots of the newest block or region not handed out yet
  USlot* pFreshEnd = nullptr;
  USlot* pFree = nullptr;
  std::size_t nLive = 0;

  // A spin lock: the acquire here pairs with the release in Unlock, so each holder sees the list
  // changes of the one before. It is not recursive; taking it twice on one thread would spin
  // forever.
  void Lock() {
    while (busy.test_and_set(std::memory_order_acquire)) {
    }
  }
  void Unlock() { busy.clear(std::memory_order_release); }

  // Fresh slots from a new block or region; false when the system has no memory left.
  bool NewSlots() {
    // The caller holds the lock and has used up both pFree and the fresh range, so overwriting
    // pFresh loses no slots. If no region can be mapped, control falls through to another heap
    // block, and nHeapBlocks may then pass 32.
    if (nHeapBlocks >= kBlocksFromHeap) {
      if (auto* pRegion = static_cast<SRegion*>(KMapAlignedRegion(kRegionBytes, true))) {
        pRegion->pNext = pRegions;
        pRegions = pRegion;
        pFresh = reinterpret_cast<USlot*>(pRegion + 1);
        pFreshEnd = pFresh + kSlotsPerRegion;
        return true;
      }
    }
    auto* pBlock = static_cast<SBlock*>(::operator new(sizeof(SBlock), std::nothrow));
    if (!pBlock) return false;
    // Nodes fill a block before the next: past the first, its pages are taken in one go.
    if (nHeapBlocks > 0) KTakePagesNow(pBlock->slots, sizeof(pBlock->slots));
    pBlock->pNext = pHeapBlocks;
    pHeapBlocks = pBlock;
    ++nHeapBlocks;
    pFresh = pBlock->slots;
    pFreshEnd = pFresh + kSlotsPerBlock;
    return true;
  }

  // Reuses the slot freed last, then a fresh one, and only then asks for more memory. Answers null
  // when there is none, leaving nLive unchanged.
  void* Take() {
#ifdef SORVALE_POOL_OFF
    // Without the pool each node is a plain heap allocation, but nLive is still counted so that
    // GetLiveCount keeps working.
    void* pHeap = ::operator new(sizeof(CDPolylineNode), std::nothrow);
    Lock();
    if (pHeap) ++nLive;
    Unlock();
    return pHeap;
#endif
    Lock();
    void* p = nullptr;
    if (pFree) {
      p = pFree;
      pFree = pFree->pNext;
    } else if (pFresh != pFreshEnd || NewSlots()) {
      p = pFresh++;
    }
    if (p) ++nLive;
    Unlock();
    return p;
  }

  // The last node gone, every block and region goes back to the system.
  void Give(void* p) {
#ifdef SORVALE_POOL_OFF
    ::operator delete(p);
    Lock();
    --nLive;
    Unlock();
    return;
#endif
    Lock();
    auto* pSlot = static_cast<USlot*>(p);
    pSlot->pNext = pFree;
    pFree = pSlot;
    if (--nLive == 0) {
      while (pHeapBlocks) {
        // The link lies inside the block about to be freed, so it is read first.
        SBlock* pNext = pHeapBlocks->pNext;
        ::operator delete(pHeapBlocks);
        pHeapBlocks = pNext;
      }
      while (pRegions) {
        SRegion* pNext = pRegions->pNext;
        KUnmapAlignedRegion(pRegions, kRegionBytes);
        pRegions = pNext;
      }
      // Both lists pointed into the memory just released. Clearing them, and the block count,
      // makes the next Take start again with a heap block.
      pFree = nullptr;
      pFresh = pFreshEnd = nullptr;
      nHeapBlocks = 0;
    }
    Unlock();
  }
};

SNodePool g_nodePool;

}  // namespace

void* CDPolylineNode::operator new(std::size_t nSize) {
  void* p = operator new(nSize, std::nothrow);
  if (!p) throw std::bad_alloc();
  return p;
}

void* CDPolylineNode::operator new(std::size_t nSize, const std::nothrow_t&) noexcept {
  // An object of another size, such as a larger derived class, would not fit a slot and goes to
  // the global heap.
  if (nSize != sizeof(CDPolylineNode)) return ::operator new(nSize, std::nothrow);
  return g_nodePool.Take();
}

void CDPolylineNode::operator delete(void* p, std::size_t nSize) noexcept {
  if (!p) return;
  // This has to mirror the size test in operator new: a heap pointer given to the pool would end
  // up on its free list.
  if (nSize != sizeof(CDPolylineNode)) {
    ::operator delete(p);
    return;
  }
  g_nodePool.Give(p);
}

std::size_t CDPolylineNode::GetLiveCount() {
  g_nodePool.Lock();
  const std::size_t n = g_nodePool.nLive;
  g_nodePool.Unlock();
  return n;
}

namespace {

constexpr double kEpsilon = 1e-6;
constexpr double kPi = 3.14159265358979;

// Differences under 1e-6 count as equal: 1.0 and 1.0000005 give 0, while 1.0 and 1.1 give -1.
int CompareDouble(double a, double b) {
  if (std::fabs(a - b) < kEpsilon) return 0;
  return a < b ? -1 : 1;
}

int ComparePoint(const CKPoint& a, const CKPoint& b) {
  const int n = CompareDouble(a.x, b.x);
  return n ? n : CompareDouble(a.y, b.y);
}

template <class T>
int CompareExact(T a, T b) {
  return a == b ? 0 : (a < b ? -1 : 1);
}

// A negative factor divides by its magnitude instead of mirroring: 10 scaled by 2 gives 20, and 10
// scaled by -2 gives -(10 / -2) = 5.
double ScaleCoordinate(double v, double f) {
  if (f > 0) return v * f;
  if (f < 0) return -(v / f);
  return v;  // zero would divide by zero: the axis stays as it is
}

double Distance(const CKPoint& a, const CKPoint& b) { return std::hypot(a.x - b.x, a.y - b.y); }

}  // namespace

// The tolerance applies to each axis separately, not to the distance between the points.
bool KNodePointsEqual(const CKPoint& a, const CKPoint& b) {
  return std::fabs(a.x - b.x) < kEpsilon && std::fabs(a.y - b.y) < kEpsilon;
}

CDPolylineNode::CDPolylineNode(const CKPoint& anchor, const CKPoint& incoming, const CKPoint& outgoing) {
  // Reset also clears the points, so it has to come before SetPoints.
  Reset();
  SetPoints(anchor, incoming, outgoing);
}

// The copy's arc is not marked valid, so ComputeArc on it converts afresh even without bForce.
// Assignment differs: it takes over the centre form and the valid flag as well.
CDPolylineNode::CDPolylineNode(const CDPolylineNode& other)
    : m_ptAnchor(other.m_ptAnchor),
      m_ptIncoming(other.m_ptIncoming),
      m_ptOutgoing(other.m_ptOutgoing),
      m_nFlags(other.m_nFlags),
      m_nType(other.m_nType) {
  // The parameters are copied; the centre form is stale and stays the identity.
  if (other.m_pArc) SetArc(other.RadiusX(), other.RadiusY(), other.Rotation(), other.LargeArc(), other.Sweep());
}

CDPolylineNode::~CDPolylineNode() = default;

CDPolylineNode& CDPolylineNode::operator=(const CDPolylineNode& other) {
  if (this == &other) return *this;
  m_ptAnchor = other.m_ptAnchor;
  m_ptIncoming = other.m_ptIncoming;
  m_ptOutgoing = other.m_ptOutgoing;
  m_nFlags = other.m_nFlags;
  m_nType = other.m_nType;
  // The record's contents are copied into this node's own record, so two nodes never share one. An
  // arc-less source drops the record here.
  if (other.m_pArc) Arc() = *other.m_pArc;
  else m_pArc.reset();
  return *this;
}

// Allocates the record on first use, so merely calling this turns a plain node into one with arc
// storage. Reading code goes through GetArcForm or tests m_pArc instead.
SNodeArcRecord& CDPolylineNode::Arc() {
  if (!m_pArc) m_pArc = std::make_unique<SNodeArcRecord>();
  return *m_pArc;
}

namespace {

// Anything but +0 needs arc data to be kept (-0 and NaN included).
bool IsPlusZero(double d) {
  const double zero = 0.0;
  return std::memcmp(&d, &zero, sizeof d) == 0;
}

}  // namespace

// The arc setters share one rule: a default value does not create a record, but it is written when
// a record exists, since an older value would otherwise remain.
void CDPolylineNode::SetRadiusX(double d) {
  if (m_pArc || !IsPlusZero(d)) Arc().dRadiusX = d;
}

void CDPolylineNode::SetRadiusY(double d) {
  if (m_pArc || !IsPlusZero(d)) Arc().dRadiusY = d;
}

void CDPolylineNode::SetRotation(double d) {
  if (m_pArc || !IsPlusZero(d)) Arc().dRotation = d;
}

void CDPolylineNode::SetSweep(bool b) {
  if (m_pArc || b) Arc().bSweep = b ? 1 : 0;
}

void CDPolylineNode::SetLargeArc(bool b) {
  if (m_pArc || b) Arc().bLargeArc = b ? 1 : 0;
}

void CDPolylineNode::SetArcValid(bool b) {
  if (m_pArc || b) Arc().bArcValid = b ? 1 : 0;
}

// Leaves the centre form and the valid flag as they were. After a change to a valid arc,
// ComputeArc rebuilds the form only with bForce or bCircular.
void CDPolylineNode::SetArc(double dRadiusX, double dRadiusY, double dRotation, bool bLargeArc, bool bSweep) {
  SetRadiusX(dRadiusX);
  SetRadiusY(dRadiusY);
  SetRotation(dRotation);
  SetLargeArc(bLargeArc);
  SetSweep(bSweep);
}

// Nodes without a record share one constant identity form, so reading never allocates.
const SNodeArcForm& CDPolylineNode::GetArcForm() const {
  static const SNodeArcForm s_identity;
  return m_pArc ? m_pArc->form : s_identity;
}

SNodeArcForm& CDPolylineNode::ArcForm() { return Arc().form; }

CDPolylineNode::CDPolylineNode(const CDPolylineNode& other, const CKPoint& offset) : CDPolylineNode(other) {
  Offset(offset);
}

// An existing record is kept and zeroed, not freed. Its centre form keeps the old contents, but
// with bArcValid at 0 the next ComputeArc replaces them.
int CDPolylineNode::Reset() {
  m_nType = kNodeTypeCurve;
  m_ptAnchor = m_ptIncoming = m_ptOutgoing = CKPoint{};
  if (m_pArc) {
    m_pArc->dRadiusX = m_pArc->dRadiusY = m_pArc->dRotation = 0.0;
    m_pArc->bSweep = m_pArc->bLargeArc = m_pArc->bArcValid = 0;
  }
  m_nFlags = kNodeHandlesDrawn;
  return 0;
}

void CDPolylineNode::SetAnchor(const CKPoint& pt, bool bMoveHandles) {
  m_ptAnchor = pt;
  // The handles collapse onto the new anchor; they are not shifted by the distance it moved.
  // Without the flag they stay where they were.
  if (bMoveHandles) m_ptIncoming = m_ptOutgoing = pt;
}

void CDPolylineNode::SetAnchor(double x, double y, bool bMoveHandles) { SetAnchor(CKPoint{x, y}, bMoveHandles); }

void CDPolylineNode::SetPoints(const CKPoint& anchor, const CKPoint& incoming, const CKPoint& outgoing) {
  m_ptAnchor = anchor;
  m_ptIncoming = incoming;
  m_ptOutgoing = outgoing;
}

void CDPolylineNode::SetPoints(double ax, double ay, double ix, double iy, double ox, double oy) {
  SetPoints(CKPoint{ax, ay}, CKPoint{ix, iy}, CKPoint{ox, oy});
}

void CDPolylineNode::GetPoints(CKPoint& anchor, CKPoint& incoming, CKPoint& outgoing) const {
  anchor = m_ptAnchor;
  incoming = m_ptIncoming;
  outgoing = m_ptOutgoing;
}

// Moves the three points only; the centre form, which holds absolute positions, is not carried
// along.
void CDPolylineNode::Offset(const CKPoint& v) {
  for (CKPoint* p : {&m_ptAnchor, &m_ptIncoming, &m_ptOutgoing}) {
    p->x += v.x;
    p->y += v.y;
  }
}

void CDPolylineNode::Unoffset(const CKPoint& v) { Offset(CKPoint{-v.x, -v.y}); }

// Scales about the origin and leaves the arc's radii alone. UpdateArcFromHandles can take them
// from the scaled handles afterwards.
void CDPolylineNode::Scale(const CKPoint& factors) {
  for (CKPoint* p : {&m_ptAnchor, &m_ptIncoming, &m_ptOutgoing}) {
    p->x = ScaleCoordinate(p->x, factors.x);
    p->y = ScaleCoordinate(p->y, factors.y);
  }
}

void CDPolylineNode::SwapControlPoints() {
  const CKPoint pt = m_ptIncoming;
  m_ptIncoming = m_ptOutgoing;
  m_ptOutgoing = pt;
}

// Any part number other than the four handle parts answers the anchor.
double CDPolylineNode::GetPartX(int nPart) const {
  if (nPart == kNodePartIncoming || nPart == kNodePartArcIncoming) return m_ptIncoming.x;
  if (nPart == kNodePartOutgoing || nPart == kNodePartArcOutgoing) return m_ptOutgoing.x;
  return m_ptAnchor.x;
}

double CDPolylineNode::GetPartY(int nPart) const {
  if (nPart == kNodePartIncoming || nPart == kNodePartArcIncoming) return m_ptIncoming.y;
  if (nPart == kNodePartOutgoing || nPart == kNodePartArcOutgoing) return m_ptOutgoing.y;
  return m_ptAnchor.y;
}

bool CDPolylineNode::IsIncomingStraight() const {
  if (!KNodePointsEqual(m_ptIncoming, m_ptAnchor)) return false;
  // An arc's incoming handle also lies on the anchor when only its x radius is zero. With radii 0
  // and 5 the points coincide, yet the y radius makes the answer false.
  return !m_pArc || (std::fabs(m_pArc->dRotation) < kEpsilon && std::fabs(m_pArc->dRadiusX) < kEpsilon &&
                     std::fabs(m_pArc->dRadiusY) < kEpsilon);
}

// The first difference decides, and the answer is -1, 0 or 1. Coordinates, radii and rotation are
// compared with the tolerance, flags and type exactly. The valid flag and the centre form are left
// out, being derived from the rest.
int CDPolylineNode::Compare(const CDPolylineNode& other) const {
  if (int n = ComparePoint(m_ptAnchor, other.m_ptAnchor)) return n;
  if (int n = CompareExact(m_nFlags, other.m_nFlags)) return n;
  if (int n = ComparePoint(m_ptIncoming, other.m_ptIncoming)) return n;
  if (int n = ComparePoint(m_ptOutgoing, other.m_ptOutgoing)) return n;
  if (int n = CompareExact(m_nType, other.m_nType)) return n;
  // The types are equal by now, so either both nodes are arcs or arc parameters left in a record
  // do not count.
  if (m_nType != kNodeTypeArc) return 0;
  if (int n = CompareDouble(RadiusX(), other.RadiusX())) return n;
  if (int n = CompareDouble(RadiusY(), other.RadiusY())) return n;
  if (int n = CompareDouble(Rotation(), other.Rotation())) return n;
  if (int n = CompareExact(Sweep(), other.Sweep())) return n;
  return CompareExact(LargeArc(), other.LargeArc());
}

// Both branches must keep the same field order and widths. Arc fields are written for plain nodes
// too, so every record has the same layout.
bool CDPolylineNode::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << m_ptAnchor.x << m_ptAnchor.y << static_cast<DWORD>(m_nFlags) << static_cast<std::int32_t>(m_nType);
    ar << m_ptIncoming.x << m_ptIncoming.y << m_ptOutgoing.x << m_ptOutgoing.y;
    ar << RadiusX() << RadiusY() << Rotation();
    ar << static_cast<std::int32_t>(Sweep()) << static_cast<std::int32_t>(LargeArc())
       << static_cast<std::int32_t>(ArcValid());
    const SNodeArcForm& form = GetArcForm();
    ar << form.dStartAngle << form.dSweepAngle;
    for (double d : form.aMatrix) ar << d;
    ar << form.ptAxis.x << form.ptAxis.y;
    return true;
  }
  DWORD dwFlags = 0;
  std::int32_t nType = 0, nSweep = 0, nLargeArc = 0, nArcValid = 0;
  ar >> m_ptAnchor.x >> m_ptAnchor.y >> dwFlags >> nType;
  ar >> m_ptIncoming.x >> m_ptIncoming.y >> m_ptOutgoing.x >> m_ptOutgoing.y;
  double dRadiusX = 0, dRadiusY = 0, dRotation = 0;
  ar >> dRadiusX >> dRadiusY >> dRotation;
  ar >> nSweep >> nLargeArc >> nArcValid;
  SNodeArcForm form;
  ar >> form.dStartAngle >> form.dSweepAngle;
  for (double& d : form.aMatrix) ar >> d;
  ar >> form.ptAxis.x >> form.ptAxis.y;
  // A plain curve's record holds the identity form: it takes no storage.
  const SNodeArcForm identity;
  // An existing record is overwritten even by an identity form, so nothing from before the load
  // survives. The comparison is by bytes, so a -0 in the form is enough to keep it.
  if (m_pArc || nArcValid || std::memcmp(&form, &identity, sizeof form) != 0) ArcForm() = form;
  m_nFlags = dwFlags;
  m_nType = nType;
  SetArc(dRadiusX, dRadiusY, dRotation, nLargeArc != 0, nSweep != 0);
  SetArcValid(nArcValid != 0);
  return true;
}

// bCircular takes both radii as half the chord. bFitRadii measures how far the centre-form
// conversion enlarged the radius along x (or y with bMeasureYAxis): circular radii grow by that
// factor (answer true); an elliptical arc adjusts the other radius only in the degenerate case
// of a negative radius. The radius handles are always rebuilt from the radii.
bool CDPolylineNode::ComputeArc(const CDPolylineNode& previous, bool bForce, bool bCircular, bool bMeasureYAxis,
                                bool bFitRadii) {
  // An arc already valid answers true at once, with radii and handles untouched. bCircular gets
  // past this because its radii depend on the current chord.
  if (ArcValid() && !bForce && !bCircular) return true;
  SNodeArcRecord& arc = Arc();
  const CKPoint p = previous.m_ptAnchor;
  const CKPoint e = m_ptAnchor;
  // Half the chord is the smallest radius of a circle through both anchors: (0,0) and (6,8) lie 10
  // apart, giving 5.
  const double dHalf = Distance(e, p) / 2;
  if (bCircular) arc.dRadiusX = arc.dRadiusY = dHalf;

  const SKSIZE radii{arc.dRadiusX, arc.dRadiusY};
  SNodeArcForm& form = arc.form;
  KSvgArcToCenter(form.dStartAngle, form.dSweepAngle, form.aMatrix, p, e, radii, arc.dRotation, arc.bLargeArc != 0,
                  arc.bSweep != 0);
  arc.bArcValid = 1;
  bool bResult = false;

  if (bFitRadii) {
    // The form maps the unit circle onto the ellipse, so the distance from the centre to the image
    // of a unit axis point is the radius really used. Divided by the stored radius it gives the
    // enlargement: 10 used for 5 stored gives m = 2.
    const CKPoint c = GetArcCenter();
    form.ptAxis = bMeasureYAxis ? CKPoint{0, 1} : CKPoint{1, 0};
    KMat3TransformPoint(form.aMatrix, form.ptAxis);
    const double dRadius = bMeasureYAxis ? arc.dRadiusY : arc.dRadiusX;
    // A zero radius has no enlargement factor (the conversion draws nothing for it).
    const double m = dRadius != 0.0 ? Distance(form.ptAxis, c) / dRadius : 1.0;
    // The margin above 1 keeps rounding in the conversion from counting as growth.
    if (m > 1.000001) {
      if (bCircular) {
        arc.dRadiusX *= m;
        arc.dRadiusY *= m;
        bResult = true;
      } else if (bMeasureYAxis) {
        // With m above 1 the factor 1 - m is negative, so the product is positive only for a
        // negative radius. For m = 1.5 a radius of -4 becomes -4 * 0.5 = -2, while 4 stays 4.
        if (arc.dRadiusX < dHalf && arc.dRadiusX * (1 - m) > 0) arc.dRadiusX *= 2 - m;
      } else {
        if (arc.dRadiusY < dHalf && arc.dRadiusY * (1 - m) > 0) arc.dRadiusY *= 2 - m;
      }
    }
  }

  // The incoming handle lies one x radius along the rotated x axis, the outgoing one a y radius
  // along the rotated y axis. With the anchor at the origin, radii 5 and 3 and a rotation of 90
  // degrees, they land on (0,5) and (-3,0).
  const double r = arc.dRotation * kPi / 180;
  m_ptIncoming = CKPoint{m_ptAnchor.x + arc.dRadiusX * std::cos(r), m_ptAnchor.y + arc.dRadiusX * std::sin(r)};
  m_ptOutgoing = CKPoint{m_ptAnchor.x - arc.dRadiusY * std::sin(r), m_ptAnchor.y + arc.dRadiusY * std::cos(r)};
  return bResult;
}

// The inverse of the handle placement in ComputeArc, for handles that have already been moved; m
// serves only to detect mirroring. The radii come out as distances, so never negative. The valid
// flag is not cleared, so the centre form follows only after a forced ComputeArc.
void CDPolylineNode::UpdateArcFromHandles(const CKMatrix3x3& m) {
  SetRadiusX(Distance(m_ptAnchor, m_ptIncoming));
  SetRadiusY(Distance(m_ptAnchor, m_ptOutgoing));
  CKPoint diag{10, 10};
  CKPoint axis{10, 0};
  m.TransformVector(diag);
  m.TransformVector(axis);
  // Mirroring in x turns the diagonal into (-10,10) and the axis into (-10,0), so the sweep flips.
  // A quarter turn can also give (-10,10), but its axis becomes (0,10), and the test on axis.y
  // leaves the sweep alone.
  const bool bMixedSigns = (diag.x < 0 && diag.y > 0) || (diag.x > 0 && diag.y < 0);
  if (bMixedSigns && axis.y == 0.0) SetSweep(!Sweep());
  // A handle on the anchor has no direction: the rotation stays.
  const CKPoint d{m_ptIncoming.x - m_ptAnchor.x, m_ptIncoming.y - m_ptAnchor.y};
  if (std::fabs(d.x) >= kEpsilon || std::fabs(d.y) >= kEpsilon) SetRotation(std::atan2(d.y, d.x) * 180 / kPi);
}

// The centre is where the form puts the origin of the unit circle; without an arc record that is
// (0,0).
CKPoint CDPolylineNode::GetArcCenter() const {
  CKPoint c{0, 0};
  KMat3TransformPoint(GetArcForm().aMatrix, c);
  return c;
}

// Gives one of the four points that split the ellipse into quarters, with the handles for a cubic
// curve on either side. Only the points of out are set; its type, flags and arc record stay.
// Without an arc record the result lies on the unit circle.
void CDPolylineNode::GetArcQuadrantNode(int nQuadrant, CDPolylineNode& out, const CKMatrix3x3* pMatrix) const {
  const double k = kArcQuadrantKappa;
  // Each row holds incoming handle, anchor and outgoing handle on the unit circle. The handles lie
  // k to either side along the tangent.
  static const double s_aQuadrants[4][6] = {
      {1, -k, 1, 0, 1, k},
      {k, 1, 0, 1, -k, 1},
      {-1, k, -1, 0, -1, -k},
      {-k, -1, 0, -1, k, -1},
  };
  // Any integer wraps into 0 to 3: 5 gives 1, and -1 gives (-1 + 4) % 4 = 3. The inner remainder
  // alone would stay negative.
  const double* q = s_aQuadrants[((nQuadrant % 4) + 4) % 4];
  CKPoint pts[3] = {{q[2], q[3]}, {q[0], q[1]}, {q[4], q[5]}};  // anchor, incoming, outgoing
  const SNodeArcForm& form = GetArcForm();
  for (CKPoint& pt : pts) {
    // The form has to come first, taking the point from the unit circle to the ellipse; pMatrix
    // then acts on the node's coordinates.
    KMat3TransformPoint(form.aMatrix, pt);
    if (pMatrix) pMatrix->TransformPoint(pt);
  }
  out.SetPoints(pts[0], pts[1], pts[2]);
}
