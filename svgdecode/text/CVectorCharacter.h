#pragma once
// Two plain shape elements the object factory can make by id but no tag maps to: the
// character (type 89) and the text line (type 114). They have no tag name, draw nothing and
// convert into nothing; a transformation goes into their transform attribute.

#include "svgdecode/base/ElementTypeIds.h"
#include "svgdecode/core/VVectorShape.h"
#include "svgdecode/elements/TVectorObjectConstructor.h"

class CVectorCharacter final : public VVectorShape {
 public:
  static constexpr EVObjectType kTypeId = kTypeCharacter;
  EVObjectType GetType() override { return kTypeId; }
  int RenderChildren(VVectorRenderEngine*, bool) override { return 0; }
  VIVectorUnknown* Clone() override { return KCloneElement(this); }
};

class CVectorTextLine final : public VVectorShape {
 public:
  static constexpr EVObjectType kTypeId = kTypeTextLine;
  EVObjectType GetType() override { return kTypeId; }
  int RenderChildren(VVectorRenderEngine*, bool) override { return 0; }
  VIVectorUnknown* Clone() override { return KCloneElement(this); }
};

using CVectorCharacterConstructor = TVectorObjectConstructor<CVectorCharacter>;
using CVectorTextLineConstructor = TVectorObjectConstructor<CVectorTextLine>;
