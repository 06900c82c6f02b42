#pragma once
// The gradients and their stops: linearGradient (type 58), radialGradient (type 68) and stop
// (type 72). They keep the gradient's description in their attributes and stop children and
// hand it unchanged to the render engine, which builds the brush when a shape's fill or stroke
// refers to the gradient; a gradient is never drawn in place. xlink:href is kept and written
// back but not followed: a gradient has only its own attributes and stops.

#include "svgdecode/base/ElementTypeIds.h"
#include "svgdecode/core/VIVectorGradient.h"
#include "svgdecode/core/VVectorGradient.h"
#include "svgdecode/elements/TVectorObjectConstructor.h"
#include "svgdecode/elements/VIVectorLinearGradient.h"
#include "svgdecode/elements/VVectorNodeObject.h"

class CVectorLinearGradient final : public VVectorGradient, public virtual VIVectorLinearGradient {
 public:
  static constexpr EVObjectType kTypeId = kTypeLinearGradient;
  EVObjectType GetType() override { return kTypeId; }
  // The gradient's interfaces, then VIVectorLinearGradient.
  HRESULT QueryInterface(REFIID riid, void** ppv) override;
  VIVectorUnknown* Clone() override { return KCloneElement(this); }
};

class CVectorRadialGradient final : public VVectorGradient, public virtual VIVectorRadialGradient {
 public:
  static constexpr EVObjectType kTypeId = kTypeRadialGradient;
  EVObjectType GetType() override { return kTypeId; }
  // The gradient's interfaces, then VIVectorRadialGradient.
  HRESULT QueryInterface(REFIID riid, void** ppv) override;
  VIVectorUnknown* Clone() override { return KCloneElement(this); }
};

// A stop: offset, stop-color and stop-opacity in its attributes; no transform, never drawn.
class CVectorGradientStop final : public VVectorNodeObject, public virtual VIVectorGradientStop {
 public:
  static constexpr EVObjectType kTypeId = kTypeStop;
  EVObjectType GetType() override { return kTypeId; }
  // The element part, then VIVectorGradientStop.
  HRESULT QueryInterface(REFIID riid, void** ppv) override;
  VIVectorUnknown* Clone() override { return KCloneElement(this); }
};

using CVectorLinearGradientConstructor = TVectorObjectConstructor<CVectorLinearGradient>;
using CVectorRadialGradientConstructor = TVectorObjectConstructor<CVectorRadialGradient>;
using CVectorGradientStopConstructor = TVectorObjectConstructor<CVectorGradientStop>;
