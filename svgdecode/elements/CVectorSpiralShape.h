#pragma once
// The editor's spiral (type 111, written as a path): an outline generated from a centre, the
// edges per revolution N, the revolutions T, straight edges or quarter-ellipse curves, and a
// spacing that is constant (10 per revolution) or grows by 10 G each revolution. The spiral is
// generated about its centre, then turned by 180 degrees about the origin. Its nodes are not
// hit-testable: the node tool edits it after converting it into a path. The parameters are not
// attributes: clones and saved documents carry only the outline.

#include "svgdecode/base/ElementTypeIds.h"
#include "svgdecode/elements/TVectorObjectConstructor.h"
#include "svgdecode/elements/VIVectorSpiralShape.h"
#include "svgdecode/elements/VVectorGeneratedShape.h"

class CVectorSpiralShape final : public VVectorGeneratedShape, public virtual VIVectorSpiralShape {
 public:
  static constexpr EVObjectType kTypeId = kTypeSpiral;

  EVObjectType GetType() override { return kTypeId; }
  void GetDisplayName(CString& out) override { out = "spiral"; }

  // VIVectorSpiralShape
  void SetCentre(const double centre[2]) override { m_centre = {centre[0], centre[1]}; }
  double* GetCentre(double out[2]) override;
  void SetEdgeCount(int nEdges) override { m_nEdges = nEdges; }
  int GetEdgeCount() override { return m_nEdges; }
  void SetRevolutions(int nRevolutions) override { m_nRevolutions = nRevolutions; }
  int GetRevolutions() override { return m_nRevolutions; }
  void SetExpansion(double dExpansion) override { m_dExpansion = dExpansion; }
  double GetExpansion() override { return m_dExpansion; }
  void GetStraightEdges(int& nOut) override { nOut = m_nStraight; }
  void SetStraightEdges(int nStraight) override { m_nStraight = nStraight; }
  void GetExpansionType(int& nOut) override { nOut = m_nExpansionType; }
  void SetExpansionType(int nType) override { m_nExpansionType = nType; }
  VIVectorObject* ConvertToPath() override { return VVectorGeneratedShape::ConvertToPath(); }
  // Fewer than one edge or revolution gives the single centre node.
  int SetParameters(const double centre[2], int nRevolutions, int nEdges, int nStraight, int nExpansionType,
                    double dExpansion) override;

  // The element part, VIVectorTransformableObject, VIVectorRender, VIVectorRenderPreview,
  // then VIVectorSpiralShape.
  HRESULT QueryInterface(REFIID riid, void** ppv) override;
  VIVectorUnknown* Clone() override { return KCloneElement(this); }

 protected:
  bool BakesIntoOverrides() const override { return true; }

 private:
  void Generate(CVectorNodeCollection& nodes) const;

  int m_nEdges = 0;
  int m_nRevolutions = 0;
  double m_dExpansion = 0;
  int m_nStraight = 0;
  int m_nExpansionType = 0;
};

using CVectorSpiralShapeConstructor = TVectorObjectConstructor<CVectorSpiralShape>;
