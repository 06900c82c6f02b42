#pragma once
// The points value (type 81) of polyline and polygon: the points as a node list of straight
// segments, edited, iterated and transformed like path data.

#include <vector>

#include "svgdecode/nodes/SNodeSegment.h"
#include "svgdecode/values/TVectorValueBase.h"
#include "svgdecode/values/VVectorValueConstructor.h"

class CDPolylineNode;
class CKMatrix3x3;
class CVectorNodeCollection;

class VIVectorPointsValue : public virtual VIVectorUnknown {
 public:
  static constexpr VectorInterfaceId kInterfaceId = 86;
  virtual CVectorNodeCollection* GetNodes() const = 0;
  // Takes the list over; a list already held is not freed.
  virtual void SetNodes(CVectorNodeCollection* pNodes) = 0;
  // One node per point, control points on the anchor; the first of each call starts a
  // subpath. Nothing without a list. 0, or 102 when a node cannot be added.
  virtual int AddPoints(const std::vector<CKPoint>& points) = 0;
  // Appends every anchor to out.
  virtual void GetPoints(std::vector<CKPoint>& out) const = 0;
  virtual int BuildSegment(SNodeSegment& seg, const CDPolylineNode* pPrevious, const CDPolylineNode& node) = 0;
  virtual bool BeginSegments(SNodeSegmentCursor& cursor) = 0;
  virtual bool NextSegment(SNodeSegmentCursor& cursor, SNodeSegment& seg) = 0;
  virtual int Transform(const CKMatrix3x3& m) = 0;
};

class CVectorPointsValue final : public TVectorValueBase<CVectorPointsValue, VIVectorPointsValue> {
 public:
  static constexpr VectorValueType kTypeId = 81;
  CVectorPointsValue() = default;
  ~CVectorPointsValue() override;

  CVectorNodeCollection* GetNodes() const override { return m_pNodes; }
  void SetNodes(CVectorNodeCollection* pNodes) override { m_pNodes = pNodes; }
  int AddPoints(const std::vector<CKPoint>& points) override;
  void GetPoints(std::vector<CKPoint>& out) const override;
  int BuildSegment(SNodeSegment& seg, const CDPolylineNode* pPrevious, const CDPolylineNode& node) override;
  bool BeginSegments(SNodeSegmentCursor& cursor) override;
  bool NextSegment(SNodeSegmentCursor& cursor, SNodeSegment& seg) override;
  int Transform(const CKMatrix3x3& m) override;

  void CopyValue(const VIVectorUnknown* pSource) override;
  // -1 for another kind; both without a list 0, one without -1; then as the node lists.
  int Compare(VIVectorUnknown* pOther) override;

 private:
  CVectorNodeCollection* m_pNodes = nullptr;  // owned
};

using CVectorPointsValueConstructor = TVectorValueConstructor<CVectorPointsValue>;
