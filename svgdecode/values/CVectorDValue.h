#pragma once
// The path data value (type 39): the path as an editable node list. Drawing operations append
// one node per path command; quadratic curves and arcs are stored as cubic nodes. The render
// engine reads the list through a segment iterator, node editing reaches the list itself.

#include "geometry/CKSize.h"
#include "svgdecode/nodes/SNodeSegment.h"
#include "svgdecode/values/TVectorValueBase.h"
#include "svgdecode/values/VVectorValueConstructor.h"

class CDPolylineNode;
class CKMatrix3x3;
class CVectorNodeCollection;
class CVectorNodePathIterator;
class CVectorNodePathReceiver;

// Drawing operations answer 0, or 101 when a relative point has no current point (the point
// is then used as given). Without a node list they do nothing and answer 0. Curve, arc and
// close operations need a last node: on an empty list they add nothing (curves answer 101).
class VIVectorDValue : public virtual VIVectorUnknown {
 public:
  static constexpr VectorInterfaceId kInterfaceId = 45;
  // The list, owned by the value; null when it has none.
  virtual CVectorNodeCollection* GetNodes() const = 0;
  // Takes the list over; a list already held is not freed.
  virtual void SetNodes(CVectorNodeCollection* pNodes) = 0;
  virtual int MoveTo(const CKPoint& pt, bool bRelative) = 0;
  virtual int LineTo(const CKPoint& pt, bool bRelative) = 0;
  virtual int HorizontalLineTo(double x, bool bRelative) = 0;
  virtual int VerticalLineTo(double y, bool bRelative) = 0;
  virtual int CurveTo(const CKPoint& end, const CKPoint& control1, const CKPoint& control2, bool bRelative) = 0;
  // bReflect: the first control point mirrors the last node's incoming one; else it lies on the
  // last node's anchor.
  virtual int SmoothCurveTo(const CKPoint& end, const CKPoint& control2, bool bReflect, bool bRelative) = 0;
  virtual int QuadraticCurveTo(const CKPoint& end, const CKPoint& control, bool bRelative) = 0;
  // bReflect: the control point mirrors the previous one about the last anchor (the previous
  // quadratic's own control point when bPreviousWasQuadratic, else the last incoming control
  // point); else it lies on the last anchor and the segment is straight.
  virtual int SmoothQuadraticCurveTo(const CKPoint& end, bool bReflect, bool bRelative,
                                     bool bPreviousWasQuadratic) = 0;
  virtual int ArcTo(const CKPoint& end, const CKSize& radii, double dRotation, bool bLargeArc, bool bSweep,
                    bool bRelative) = 0;
  virtual int ClosePath() = 0;
  virtual int BuildSegment(SNodeSegment& seg, const CDPolylineNode* pPrevious, const CDPolylineNode& node) = 0;
  virtual bool BeginSegments(SNodeSegmentCursor& cursor) = 0;
  virtual bool NextSegment(SNodeSegmentCursor& cursor, SNodeSegment& seg) = 0;
  virtual int Transform(const CKMatrix3x3& m) = 0;
  // A new iterator or receiver over the list, owned by the caller, which must not let it
  // outlive the value; null when out of memory.
  virtual CVectorNodePathIterator* CreatePathIterator() = 0;
  virtual CVectorNodePathReceiver* CreatePathReceiver() = 0;
};

class CVectorDValue final : public TVectorValueBase<CVectorDValue, VIVectorDValue> {
 public:
  static constexpr VectorValueType kTypeId = 39;
  CVectorDValue() = default;
  ~CVectorDValue() override;

  CVectorNodeCollection* GetNodes() const override { return m_pNodes; }
  void SetNodes(CVectorNodeCollection* pNodes) override {
    m_pNodes = pNodes;
    m_pKnownStart = nullptr;
  }
  int MoveTo(const CKPoint& pt, bool bRelative) override;
  int LineTo(const CKPoint& pt, bool bRelative) override;
  int HorizontalLineTo(double x, bool bRelative) override;
  int VerticalLineTo(double y, bool bRelative) override;
  int CurveTo(const CKPoint& end, const CKPoint& control1, const CKPoint& control2, bool bRelative) override;
  int SmoothCurveTo(const CKPoint& end, const CKPoint& control2, bool bReflect, bool bRelative) override;
  int QuadraticCurveTo(const CKPoint& end, const CKPoint& control, bool bRelative) override;
  int SmoothQuadraticCurveTo(const CKPoint& end, bool bReflect, bool bRelative, bool bPreviousWasQuadratic) override;
  int ArcTo(const CKPoint& end, const CKSize& radii, double dRotation, bool bLargeArc, bool bSweep,
            bool bRelative) override;
  int ClosePath() override;
  int BuildSegment(SNodeSegment& seg, const CDPolylineNode* pPrevious, const CDPolylineNode& node) override;
  bool BeginSegments(SNodeSegmentCursor& cursor) override;
  bool NextSegment(SNodeSegmentCursor& cursor, SNodeSegment& seg) override;
  int Transform(const CKMatrix3x3& m) override;
  CVectorNodePathIterator* CreatePathIterator() override;
  CVectorNodePathReceiver* CreatePathReceiver() override;

  // The source's nodes copied into a new list of this value (none when the source has none).
  void CopyValue(const VIVectorUnknown* pSource) override;
  // -1 for another kind; two values without a list are equal, and one without a list is
  // greater than one with a list; then the shorter list is smaller, then the first unequal
  // node decides.
  int Compare(VIVectorUnknown* pOther) override;

 private:
  bool AppendNode(const CKPoint& anchor, const CKPoint& incoming, int nType);
  int MakeAbsolute(CKPoint& pt) const;
  bool GetCurrentPoint(CKPoint& pt) const;
  int LastSubpathStart() const;

  CVectorNodeCollection* m_pNodes = nullptr;  // owned
  // The start of the last subpath as last found (index and node) and how many nodes the list
  // had then; a null node when nothing is known.
  mutable int m_nKnownStart = 0;
  mutable const CDPolylineNode* m_pKnownStart = nullptr;
  mutable int m_nSearched = 0;
};

using CVectorDValueConstructor = TVectorValueConstructor<CVectorDValue>;
