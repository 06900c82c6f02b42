/*
 * Puts the length logic of TVectorLengthValue behind a separate interface, so callers can tell a
 * coordinate from a plain length. The class adds just its type number; storage, units and
 * conversion come from the template.
 */
#pragma once
// The coordinate value (type 37): a length under its own interface, for the x and y of shapes.

#include "svgdecode/values/CVectorLengthValue.h"

class VIVectorCoordinateValue : public virtual VIVectorUnknown {
 public:
  // This equals the type number below, but the two are separate numberings: the bool value has 34
  // and 30.
  static constexpr VectorInterfaceId kInterfaceId = 37;
  virtual void GetLength(double& dValue, int& nUnit) const = 0;
  virtual CKLength& GetLength(CKLength& out) const = 0;
  virtual void SetLength(double dValue, int nUnit) = 0;
  virtual void SetLength(const CKLength& length) = 0;
  virtual double GetValue() const = 0;
  virtual void SetValue(double dValue) = 0;
  virtual int GetUnit() const = 0;
  virtual void SetUnit(int nUnit) = 0;
  virtual double GetUserValue(int nAxis, const CVectorUnitContext* pContext) const = 0;
  virtual void SetUserValue(double dValue, int nAxis, const CVectorUnitContext* pContext) = 0;
};

class CVectorCoordinateValue final
    : public TVectorLengthValue<CVectorCoordinateValue, VIVectorCoordinateValue> {
 public:
  static constexpr VectorValueType kTypeId = 37;
};

using CVectorCoordinateValueConstructor = TVectorValueConstructor<CVectorCoordinateValue>;
