#pragma once
// Positions along a path, for text laid along a curve (CKWarpIterator).

#include <vector>

#include "kgdi/VPathIterator.h"

// Positions along a path. Reference-counted: a warping iterator holds a reference.
class VPathMeasure : public CKRefCounted {
 public:
  virtual double GetLength() = 0;
  // Sets the position to a distance from the path's start.
  virtual void SetPosition(double distance) = 0;
  virtual CKPoint GetPoint() = 0;
  // The unit offset direction at the position: the direction of travel turned a quarter
  // towards +y, so glyphs (above their baseline, at negative y) stand on the path's left.
  virtual CKPoint GetNormal() = 0;
  virtual bool IsClosed() = 0;
};

// A factor for the offset across the path at a distance along it.
class VOffsetScale {
 public:
  virtual ~VOffsetScale() = default;
  virtual double GetFactor(double distance) = 0;
};

// The measure of a flattened path. Moves jump without adding length. A path of one closed
// subpath is closed: positions wrap around it; on other paths positions before the start or
// past the end continue along the first or the last segment.
class CKPathMeasure : public VPathMeasure {
 public:
  // Flattens the source (the matrix only decides how finely); false when it cannot be read.
  bool Build(VPathIterator* pSource, const double* pMatrix);

  double GetLength() override { return m_dLength; }
  void SetPosition(double distance) override;
  CKPoint GetPoint() override { return m_ptPoint; }
  CKPoint GetNormal() override { return m_ptNormal; }
  bool IsClosed() override { return m_bClosed; }

 private:
  struct SPiece {
    CKPoint from;
    CKPoint unit;      // direction of travel
    double start;      // distance at from
    double length;
  };
  std::vector<SPiece> m_pieces;
  double m_dLength = 0;
  bool m_bClosed = false;
  CKPoint m_ptPoint{0, 0};
  CKPoint m_ptNormal{0, 1};
};

// The measure of the source's path (count 1); null when out of memory or when the source
// cannot be read.
CKPathMeasure* KNewPathMeasure(VPathIterator* pSource, const double* pMatrix);
