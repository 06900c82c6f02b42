#pragma once
// The transfer-function elements: the base (type 92, fills nothing) and feFuncR, feFuncG,
// feFuncB, feFuncA (types 32, 31, 30, 29), which differ only in the channel they fill.

#include "svgdecode/elements/TVectorObjectConstructor.h"
#include "svgdecode/elements/VVectorNodeObject.h"
#include "svgdecode/filter/VIVectorCompTransferFunc.h"

class CVectorCompTransferFunc : public VVectorNodeObject, public virtual VIVectorCompTransferFunc {
 public:
  static constexpr EVObjectType kTypeId = kTypeCompTransferFunc;
  EVObjectType GetType() override { return kTypeId; }
  HRESULT QueryInterface(REFIID riid, void** ppv) override;
  VIVectorUnknown* Clone() override { return KCloneElement(this); }
  // The channel of the element's type takes "type" (absent: the channel stays as it was);
  // linear reads "slope" and "intercept" (1 and 0 when missing), gamma "amplitude",
  // "exponent" and "offset" (1, 1, 0), table and discrete "tableValues" (the count of numbers
  // and at most 256 of them; absent: count and values stay).
  void FillTransferFunction(CKComponentTransferRecord& record) override;
};

template <EVObjectType kType>
class TVectorFeFunc final : public CVectorCompTransferFunc {
 public:
  static constexpr EVObjectType kTypeId = kType;
  EVObjectType GetType() override { return kTypeId; }
  VIVectorUnknown* Clone() override { return KCloneElement(this); }
};

using CVectorFeFuncR = TVectorFeFunc<kTypeFeFuncR>;
using CVectorFeFuncG = TVectorFeFunc<kTypeFeFuncG>;
using CVectorFeFuncB = TVectorFeFunc<kTypeFeFuncB>;
using CVectorFeFuncA = TVectorFeFunc<kTypeFeFuncA>;

using CVectorCompTransferFuncConstructor = TVectorObjectConstructor<CVectorCompTransferFunc>;
using CVectorFeFuncRConstructor = TVectorObjectConstructor<CVectorFeFuncR>;
using CVectorFeFuncGConstructor = TVectorObjectConstructor<CVectorFeFuncG>;
using CVectorFeFuncBConstructor = TVectorObjectConstructor<CVectorFeFuncB>;
using CVectorFeFuncAConstructor = TVectorObjectConstructor<CVectorFeFuncA>;
