/*
 * Defines the list of coordinates as a thin instance of a shared list template. The interface
 * fixes the element type, so callers pass and receive coordinate values, and the class hands that
 * interface to TVectorLengthListValue, which supplies the list behaviour.
 */
#pragma once
// The list of coordinates value (type 69): coordinate values held with one reference each.

#include "svgdecode/values/CVectorCoordinateValue.h"
#include "svgdecode/values/TVectorLengthListValue.h"
#include "svgdecode/values/VVectorValueConstructor.h"

class VIVectorListOfCoordinatesValue : public virtual VIVectorUnknown {
 public:
  static constexpr VectorInterfaceId kInterfaceId = 75;
  virtual int GetCount() const = 0;
  virtual void SetSize(int nCount) = 0;
  virtual VIVectorCoordinateValue* GetAt(int nIndex) const = 0;
  virtual void SetAt(int nIndex, VIVectorCoordinateValue* pElement) = 0;
  virtual int AppendLength(const CKLength& length) = 0;
  virtual int Add(VIVectorCoordinateValue* pElement) = 0;
  virtual void RemoveAt(int nIndex) = 0;
};

// The last template argument is the type id of the elements, not of the list.
class CVectorListOfCoordinatesValue final
    : public TVectorLengthListValue<CVectorListOfCoordinatesValue, VIVectorListOfCoordinatesValue,
                                    VIVectorCoordinateValue, CVectorCoordinateValue::kTypeId> {
 public:
  // This is the only member the class adds to its base.
  static constexpr VectorValueType kTypeId = 69;
};

using CVectorListOfCoordinatesValueConstructor = TVectorValueConstructor<CVectorListOfCoordinatesValue>;
