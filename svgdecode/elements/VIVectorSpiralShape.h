#pragma once
// The parameters of the editor's spiral (interface id 144). The setters only store; SetParameters
// stores all and generates the outline.

#include "svgdecode/base/VIVectorUnknown.h"

class VIVectorObject;

class VIVectorSpiralShape : public virtual VIVectorUnknown {
 public:
  static constexpr VectorInterfaceId kInterfaceId = 144;

  virtual void SetCentre(const double centre[2]) = 0;
  virtual double* GetCentre(double out[2]) = 0;
  virtual void SetEdgeCount(int nEdges) = 0;
  virtual int GetEdgeCount() = 0;
  virtual void SetRevolutions(int nRevolutions) = 0;
  virtual int GetRevolutions() = 0;
  virtual void SetExpansion(double dExpansion) = 0;
  virtual double GetExpansion() = 0;
  virtual void GetStraightEdges(int& nOut) = 0;
  virtual void SetStraightEdges(int nStraight) = 0;
  virtual void GetExpansionType(int& nOut) = 0;
  virtual void SetExpansionType(int nType) = 0;
  virtual VIVectorObject* ConvertToPath() = 0;
  // Stores the parameters and generates a new "d"; returns 0.
  virtual int SetParameters(const double centre[2], int nRevolutions, int nEdges, int nStraight,
                            int nExpansionType, double dExpansion) = 0;
};
