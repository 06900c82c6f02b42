#pragma once
// The containers: g (type 52) draws all its children, a (type 4) is a group with link
// attributes that are kept as ordinary attributes, clipPath (type 13) keeps its content and
// attributes but its parent's walks pass it by (its content is never drawn, bounded or hit;
// nothing clips by it), and defs (type 17) is never drawn, bounded or hit:
// it has no render interface, so every parent's child walk passes it by. Their children are
// the child list; they keep no other state.

#include "svgdecode/base/ElementTypeIds.h"
#include "svgdecode/core/VVectorShape.h"
#include "svgdecode/elements/TVectorObjectConstructor.h"
#include "svgdecode/elements/VIVectorALink.h"

class CVectorGroup : public VVectorShape {
 public:
  static constexpr EVObjectType kTypeId = kTypeG;
  EVObjectType GetType() override { return kTypeId; }
  bool IsPrimitive() override { return false; }
  VIVectorUnknown* Clone() override { return KCloneElement(this); }
};

class CVectorALink final : public CVectorGroup, public virtual VIVectorALink {
 public:
  static constexpr EVObjectType kTypeId = kTypeA;
  EVObjectType GetType() override { return kTypeId; }
  // The group's interfaces, then VIVectorALink.
  HRESULT QueryInterface(REFIID riid, void** ppv) override;
  VIVectorUnknown* Clone() override { return KCloneElement(this); }
};

class CVectorClipPath final : public VVectorShape {
 public:
  static constexpr EVObjectType kTypeId = kTypeClipPath;
  EVObjectType GetType() override { return kTypeId; }
  VIVectorUnknown* Clone() override { return KCloneElement(this); }
};

class CVectorDefs final : public VVectorTransformableObject {
 public:
  static constexpr EVObjectType kTypeId = kTypeDefs;
  EVObjectType GetType() override { return kTypeId; }
  VIVectorUnknown* Clone() override { return KCloneElement(this); }
};

using CVectorGroupConstructor = TVectorObjectConstructor<CVectorGroup>;
using CVectorALinkConstructor = TVectorObjectConstructor<CVectorALink>;
using CVectorClipPathConstructor = TVectorObjectConstructor<CVectorClipPath>;
using CVectorDefsConstructor = TVectorObjectConstructor<CVectorDefs>;
