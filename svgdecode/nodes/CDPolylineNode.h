#pragma once
// One node of an editable outline: an anchor, the control points of the segments that end and
// start here, a type and, for elliptical arcs, the SVG arc parameters with a cached centre form.
// A plain record without virtual operations; coordinates are user-space doubles and two
// coordinates count as equal when they differ by less than 1e-6.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>

#include "geometry/CKPoint.h"

class CArchive;
class CKMatrix3x3;

// Bytes of one node record in a stream.
constexpr int kNodeRecordSize = 196;

// Node flag bits.
enum : std::uint32_t {
  kNodeSmooth = 0x001,           // the two control points are collinear through the anchor
  kNodeSymmetric = 0x002,        // ... and at equal distance (only with smooth)
  kNodeHandlesMarked = 0x008,    // the node's control handles are shown
  kNodeVisiting = 0x010,         // set while a walk over the neighbours is in progress
  kNodeSelected = 0x020,
  kNodeHandlesDrawn = 0x100,     // exclusive-or screen state of the handles
  kNodeClosesSubpath = 0x200,    // last node of a closed subpath
  kNodeNotHitTestable = 0x400,   // skipped by hit tests and selection walks
};

// Node types. 1 is not used.
enum : std::int32_t {
  kNodeTypeStart = 0,      // starts a subpath
  kNodeTypeCurve = 2,      // line or cubic, told apart by the control points
  kNodeTypeQuadratic = 3,  // the incoming control point is the quadratic control point
  kNodeTypeArc = 4,        // the control points are radius handles
};

// Hit part codes: 0 the anchor, 1 and 2 the incoming and outgoing control points (128 and 129
// for the radius handles of an arc node). A drag of part 4 moves the anchor of a node whose
// marker is drawn filled.
enum : int {
  kNodePartAnchor = 0,
  kNodePartIncoming = 1,
  kNodePartOutgoing = 2,
  kNodePartAnchorFilled = 4,
  kNodePartArcIncoming = 128,
  kNodePartArcOutgoing = 129,
};

// Curve constant of a cubic quarter circle.
constexpr double kArcQuadrantKappa = 0.5522847498308;

// True when the points are within 1e-6 of each other in both coordinates.
bool KNodePointsEqual(const CKPoint& a, const CKPoint& b);

// An arc node's centre form: angles on the unit circle that the matrix maps onto the ellipse.
struct SNodeArcForm {
  double dStartAngle = 0.0;  // radians
  double dSweepAngle = 0.0;  // radians, signed
  double aMatrix[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  CKPoint ptAxis;  // working point of the radius fit
};

// What only arc nodes carry: the SVG arc parameters and the cached centre form. A node holds
// one only once a parameter is set to something other than zero, or a centre form is made;
// without one every parameter reads 0 and the form is the identity.
struct SNodeArcRecord {
  double dRadiusX = 0.0;
  double dRadiusY = 0.0;
  double dRotation = 0.0;  // degrees
  std::uint8_t bSweep = 0;
  std::uint8_t bLargeArc = 0;
  std::uint8_t bArcValid = 0;  // the centre form is current
  SNodeArcForm form;
};

class CDPolylineNode {
 public:
  // Nodes come from blocks of their own rather than one heap allocation each (paths hold
  // millions of them); the blocks go back to the system when the last node is deleted.
  static void* operator new(std::size_t nSize);
  static void* operator new(std::size_t nSize, const std::nothrow_t&) noexcept;
  static void operator delete(void* p, std::size_t nSize) noexcept;
  // The number of nodes that exist, for tests.
  static std::size_t GetLiveCount();

  CDPolylineNode(const CKPoint& anchor, const CKPoint& incoming, const CKPoint& outgoing);
  // Copies every field but marks the cached arc fields stale.
  CDPolylineNode(const CDPolylineNode& other);
  // A copy moved by offset (anchor and both control points); arc fields stale.
  CDPolylineNode(const CDPolylineNode& other, const CKPoint& offset);
  // Copies every field, the arc cache included.
  CDPolylineNode& operator=(const CDPolylineNode& other);
  ~CDPolylineNode();

  // Type 2, points, radii and rotation 0, arc bytes 0, flags exactly 0x100. The cached arc
  // centre form is left alone. Returns 0.
  int Reset();

  void SetAnchor(const CKPoint& pt, bool bMoveHandles);
  void SetAnchor(double x, double y, bool bMoveHandles);
  void SetPoints(const CKPoint& anchor, const CKPoint& incoming, const CKPoint& outgoing);
  void SetPoints(double ax, double ay, double ix, double iy, double ox, double oy);
  void GetPoints(CKPoint& anchor, CKPoint& incoming, CKPoint& outgoing) const;

  void Offset(const CKPoint& v);
  void Unoffset(const CKPoint& v);
  // Per axis: a factor above 0 multiplies, one below 0 divides and negates (-2 halves). A zero
  // factor leaves that axis unchanged.
  void Scale(const CKPoint& factors);
  void SwapControlPoints();

  // The x or y of the part named by a hit part code: 1 or 128 the incoming control point,
  // 2 or 129 the outgoing one, anything else the anchor.
  double GetPartX(int nPart) const;
  double GetPartY(int nPart) const;

  // The incoming control point lies on the anchor and the radii and rotation are 0.
  bool IsIncomingStraight() const;
  // -1, 0 or 1 by anchor, flags, incoming, outgoing, type, then (both arcs) radii, rotation,
  // sweep and large-arc flags.
  int Compare(const CDPolylineNode& other) const;

  // Writes the node as a 196-byte little-endian record, or reads one (the three byte flags
  // become 0 or 1; every other field as stored, flags included). Answers true; archive errors
  // propagate as CArchiveException.
  bool Serialize(CArchive& ar);

  // Arc nodes (type 4): fills the centre form from previous's anchor to this anchor and puts the
  // radius handles where the radii say. See the .cpp for the flags. True when circular radii
  // had to grow.
  bool ComputeArc(const CDPolylineNode& previous, bool bForce, bool bCircular, bool bMeasureYAxis,
                  bool bFitRadii);
  // After the anchor and handles were mapped by m: radii and rotation from the handles; the
  // sweep flag flips when m mirrors.
  void UpdateArcFromHandles(const CKMatrix3x3& m);
  CKPoint GetArcCenter() const;
  // The node at quadrant boundary nQuadrant * 90 degrees of the arc's unit circle, with control
  // points for travel towards increasing angle, mapped through the arc matrix and then pMatrix.
  void GetArcQuadrantNode(int nQuadrant, CDPolylineNode& out, const CKMatrix3x3* pMatrix) const;

  // The cached centre form; a node that never had one answers the identity form.
  const SNodeArcForm& GetArcForm() const;
  // The same for writing: made on first use.
  SNodeArcForm& ArcForm();

  // The arc parameters: 0 on a node that never had them.
  double RadiusX() const { return m_pArc ? m_pArc->dRadiusX : 0.0; }
  double RadiusY() const { return m_pArc ? m_pArc->dRadiusY : 0.0; }
  double Rotation() const { return m_pArc ? m_pArc->dRotation : 0.0; }  // degrees
  std::uint8_t Sweep() const { return m_pArc ? m_pArc->bSweep : 0; }
  std::uint8_t LargeArc() const { return m_pArc ? m_pArc->bLargeArc : 0; }
  // The centre form is current.
  std::uint8_t ArcValid() const { return m_pArc ? m_pArc->bArcValid : 0; }
  // Setting a parameter to 0 on a node without arc data keeps it without.
  void SetRadiusX(double d);
  void SetRadiusY(double d);
  void SetRotation(double d);
  void SetSweep(bool b);
  void SetLargeArc(bool b);
  void SetArcValid(bool b);
  void SetArc(double dRadiusX, double dRadiusY, double dRotation, bool bLargeArc, bool bSweep);

  CKPoint m_ptAnchor;
  CKPoint m_ptIncoming;  // second control of the cubic ending here; quadratic control; radius x handle
  CKPoint m_ptOutgoing;  // first control of the cubic leaving here; radius y handle
  std::uint32_t m_nFlags = kNodeHandlesDrawn;
  std::int32_t m_nType = kNodeTypeCurve;

 private:
  SNodeArcRecord& Arc();

  // Only arc nodes carry arc data: the curves of a path (millions of them) do without.
  std::unique_ptr<SNodeArcRecord> m_pArc;
};
