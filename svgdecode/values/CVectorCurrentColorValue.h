#pragma once
// The currentColor value (type 38): the keyword "currentColor", standing for the value of the
// color property. A keyword kind whose one keyword is set from the start.

#include "svgdecode/values/KeywordTables.h"
#include "svgdecode/values/VVectorKeywordValue.h"
#include "svgdecode/values/VVectorValueConstructor.h"

class VIVectorCurrentColorValue : public virtual VIVectorUnknown {
 public:
  static constexpr VectorInterfaceId kInterfaceId = 42;
  virtual int GetValue() const = 0;
  virtual void SetValue(int nCode) = 0;
};

class CVectorCurrentColorValue final
    : public TVectorKeywordValue<CVectorCurrentColorValue, VIVectorCurrentColorValue> {
 public:
  static constexpr VectorValueType kTypeId = 38;
  CVectorCurrentColorValue() : TVectorKeywordValue(g_aCurrentColorKeywords, 1) {}
};

using CVectorCurrentColorValueConstructor = TVectorValueConstructor<CVectorCurrentColorValue>;
