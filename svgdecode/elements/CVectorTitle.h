#pragma once
// The title and desc elements (types 80 and 18): text about their parent, kept as source-text
// children and never drawn.

#include "svgdecode/core/TVectorObjectConstructor.h"
#include "svgdecode/elements/VVectorTextHolder.h"

class CVectorTitle final : public VVectorTextHolder {
 public:
  static constexpr EVObjectType kTypeId = kTypeTitle;
  EVObjectType GetType() override { return kTypeId; }
  HRESULT QueryInterface(REFIID riid, void** ppv) override;
  VIVectorUnknown* Clone() override { return KCloneElement(this); }
};

class CVectorDesc final : public VVectorTextHolder {
 public:
  static constexpr EVObjectType kTypeId = kTypeDesc;
  EVObjectType GetType() override { return kTypeId; }
  HRESULT QueryInterface(REFIID riid, void** ppv) override;
  VIVectorUnknown* Clone() override { return KCloneElement(this); }
};

using CVectorTitleConstructor = TVectorObjectConstructor<CVectorTitle>;
using CVectorDescConstructor = TVectorObjectConstructor<CVectorDesc>;
