/*
 * Defines the list of lengths by joining an interface typed for length values to the shared
 * template TVectorLengthListValue. The template supplies the list behaviour and is told the
 * element kind by its type id.
 */
#pragma once
// The list of lengths value (type 71): length values held with one reference each.

#include "svgdecode/values/CVectorLengthValue.h"
#include "svgdecode/values/TVectorLengthListValue.h"
#include "svgdecode/values/VVectorValueConstructor.h"

class VIVectorListOfLengthsValue : public virtual VIVectorUnknown {
 public:
  static constexpr VectorInterfaceId kInterfaceId = 76;
  virtual int GetCount() const = 0;
  virtual void SetSize(int nCount) = 0;
  virtual VIVectorLengthValue* GetAt(int nIndex) const = 0;
  virtual void SetAt(int nIndex, VIVectorLengthValue* pElement) = 0;
  // Takes a plain CKLength, where Add takes a ready length value.
  virtual int AppendLength(const CKLength& length) = 0;
  virtual int Add(VIVectorLengthValue* pElement) = 0;
  virtual void RemoveAt(int nIndex) = 0;
};

class CVectorListOfLengthsValue final
    : public TVectorLengthListValue<CVectorListOfLengthsValue, VIVectorListOfLengthsValue, VIVectorLengthValue,
                                    CVectorLengthValue::kTypeId> {
 public:
  // The list's own id; the id passed to the template above is that of its elements.
  static constexpr VectorValueType kTypeId = 71;
};

using CVectorListOfLengthsValueConstructor = TVectorValueConstructor<CVectorListOfLengthsValue>;
