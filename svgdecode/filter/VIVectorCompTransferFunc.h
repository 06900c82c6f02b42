#pragma once
// The interface of the transfer-function elements feFuncR, feFuncG, feFuncB and feFuncA (id
// 110): each writes its channel of a component-transfer record.

#include "svgdecode/base/VIVectorUnknown.h"

class CKComponentTransferRecord;

class VIVectorCompTransferFunc : public virtual VIVectorUnknown {
 public:
  static constexpr VectorInterfaceId kInterfaceId = 110;
  virtual void FillTransferFunction(CKComponentTransferRecord& record) = 0;
};
